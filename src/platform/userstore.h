// The small per-user key/value store that keeps what the program remembers between runs
// ("Last RS nr", "Mount Service Name", port overrides, service settings). One "key=value" line
// per entry; a missing or unreadable file gives the defaults; writes replace the file atomically.
#pragma once

#include <filesystem>
#include <map>
#include <string>

class CUserStore {
  public:
    // The store of the current user: $XDG_CONFIG_HOME/ORVEN/ORVEN.conf (~/.config by default).
    CUserStore();
    explicit CUserStore(std::filesystem::path file);

    static std::filesystem::path defaultPath();

    std::string get(const std::string& key, const std::string& fallback = {}) const;
    // False when the file could not be written; the old file then stays as it was.
    bool set(const std::string& key, const std::string& value) const;

    const std::filesystem::path& path() const { return m_file; }

  private:
    std::map<std::string, std::string> load() const;

    std::filesystem::path m_file;
};
