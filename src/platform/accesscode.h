// The access code that guards the clearing of mounting data. It lives in the per-user setting
// "Service/AccessCode", whose default is the code the controllers were delivered with; it is
// compared, never printed.
#pragma once

#include <string>

#include "platform/userstore.h"

class CAccessCode {
  public:
    static constexpr const char* SETTING = "Service/AccessCode";

    explicit CAccessCode(CUserStore store = CUserStore()) : m_store(std::move(store)) {}

    // Exactly the code, case-sensitive, compared byte by byte over the whole text.
    bool matches(const std::string& entered) const;

  private:
    CUserStore m_store;
};
