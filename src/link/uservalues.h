// The device's values remembered per user between runs: the port the controller was last found
// on, the workshop name entered with the mounting data, and the key of the controller's serial
// number.
#pragma once

#include <string>

#include "platform/userstore.h"

class CUserValues {
  public:
    // 0 when none is remembered; only leading digits count.
    unsigned lastPortNumber() const;
    void setLastPortNumber(unsigned portNumber) const;
    std::string mountServiceName() const;
    void setMountServiceName(const std::string& name) const;
    // After mounting data went to the controller: the workshop name is remembered only when this
    // workshop entered it (entered: the name could be edited because the controller held none).
    // A name read from a controller, another workshop's car, is never remembered.
    void rememberMountService(const std::string& name, bool entered) const;
    // The key the controller's serial number is enciphered with; the built-in one unless set.
    std::string serialKey() const;

  private:
    CUserStore m_store;
};
