// The status bar's own texts where the message dictionary has none: the meaning of the state
// fields in their quiet state, so that no field is a bare colour, and what the settings
// commands report when they have succeeded.
#pragma once

#include "multilang/multilang.h"

class CStatusTexts : public CMultiLangRes {
  public:
    static constexpr int CONNECTED = 1;
    static constexpr int NO_ERRORS = 2;
    static constexpr int FACTORY_RESTORED = 3;
    static constexpr int SETTINGS_SAVED = 4;
    static constexpr int SETTINGS_LOADED = 5;
    static constexpr int REPORT_SAVED = 6;

    CStatusTexts();

  protected:
    void fillTexts() override;
};
