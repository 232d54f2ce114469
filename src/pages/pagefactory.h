// Creates the main window's pages by their toolbar command, and names them for the command line.
#pragma once

#include <optional>
#include <string>

#include "ui/commandids.h"

class CMainMenuView;

class CPageFactory {
  public:
    // A new page, owned by the caller (the splitter takes it); nullptr when it does not exist.
    static CMainMenuView* create(commands::toolCommand_t page);

    // The names of the pages on the command line (--page), in toolbar order.
    static std::optional<commands::toolCommand_t> byName(const std::string& name);
    static std::string names();
    static std::string nameOf(commands::toolCommand_t page);
};
