// The wait window of a long controller operation: shown with its text when made, closed however
// the operation ends.
#pragma once

#include "hooks/userhooks.h"

class CWaitWindow {
  public:
    // polishText is shown translated.
    CWaitWindow(IUserHooks& hooks, const char* polishText);
    ~CWaitWindow() { close(); }
    CWaitWindow(const CWaitWindow&) = delete;
    CWaitWindow& operator=(const CWaitWindow&) = delete;
    // Closes the window before the operation ends (an error box follows); later calls do nothing.
    void close();

  private:
    IUserHooks& m_hooks;
    bool m_open = true;
};
