// The texts of the command line: its usage and its complaints.
#pragma once

#include "multilang/multilang.h"

class CCommandLineTexts : public CMultiLangRes {
  public:
    static constexpr int USAGE = 1;
    static constexpr int INVALID_ARGUMENT = 2;
    static constexpr int NO_SUCH_PORT = 3;
    static constexpr int NO_DESKTOP = 4;

    CCommandLineTexts();

  protected:
    void fillTexts() override;
};
