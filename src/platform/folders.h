// The per-user folders of the program (XDG base directories).
#pragma once

#include <filesystem>

// $XDG_CONFIG_HOME/ORVEN (default ~/.config/ORVEN); not created here.
std::filesystem::path configFolder();
// $XDG_DATA_HOME/ORVEN/Settings/ (default ~/.local/share/ORVEN/Settings/), created when missing;
// creation failures are ignored.
std::filesystem::path settingsFolder();
// The folder of the running program's file, links resolved; empty when the system does not tell.
std::filesystem::path programFolder();
