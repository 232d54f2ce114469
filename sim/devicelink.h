// A symbolic link to the simulator's device, for scripts and settings that want a fixed path.
// It is made only where nothing is, or over a dangling link into /dev/pts that an earlier run
// left behind; anything else is refused. It is removed on destruction, and only while it still
// points to this device, so that nobody else's file is ever taken away.
#pragma once

#include <string>

class CDeviceLink {
  public:
    CDeviceLink() = default;
    ~CDeviceLink();
    CDeviceLink(const CDeviceLink&) = delete;
    CDeviceLink& operator=(const CDeviceLink&) = delete;

    // false with the reason in error when the link cannot be made.
    bool create(const std::string& path, const std::string& target, std::string& error);
    void remove();
    const std::string& path() const { return m_path; }

  private:
    std::string m_path;
    std::string m_target;
};
