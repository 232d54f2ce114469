// The per-user folders of the program: the XDG base directories on POSIX, the user's
// application-data folders (SHGetKnownFolderPath) on Windows.
#pragma once

#include <filesystem>

// Where the per-user store lives; not created here. POSIX: $XDG_CONFIG_HOME/ORVEN (default
// ~/.config/ORVEN); Windows: %APPDATA%\ORVEN (the roaming application data).
std::filesystem::path configFolder();
// The program's per-user data (the history of snapshots); not created here.
// POSIX: $XDG_DATA_HOME/ORVEN (default ~/.local/share/ORVEN); Windows: %LOCALAPPDATA%\ORVEN.
std::filesystem::path dataFolder();
// The files the mechanic keeps and hands on (settings files, reports, recordings), where he
// looks for them; not created here. POSIX: dataFolder(); Windows: Documents\ORVEN, since the
// application-data folders are hidden in Explorer.
std::filesystem::path userFilesFolder();
// userFilesFolder()/Settings/, created when missing; creation failures are ignored.
std::filesystem::path settingsFolder();
// The folder of the running program's file, links resolved; empty when the system does not tell.
std::filesystem::path programFolder();
