// The usage texts of orven-cli (--help, and <command> --help) in the current language.
#pragma once

#include <string>

#include "cli/commandline.h"

class CUsage {
  public:
    static std::string general();
    static std::string command(cliCommand_t command);
};
