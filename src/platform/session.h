// What a program learns from the session it was started in: its arguments in UTF-8, whether
// windows can be shown, and a console for the texts of --help and --version.
#pragma once

#include <string>
#include <vector>

// The arguments without the program's name, in UTF-8. POSIX: argv as given; Windows: the UTF-16
// command line, since the narrow arguments come in the ANSI code page, which cannot hold every
// file name.
std::vector<std::string> programArguments(int argc, char** argv);

// POSIX: a display server is named (DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM or -platform);
// Windows: always, a window program runs on the user's desktop.
bool desktopSessionPresent(const std::vector<std::string>& arguments);

// A window program has no console of its own: on Windows its standard output and error go to
// the console of the command prompt that started it, if any, in UTF-8. Nothing on POSIX.
void useParentConsole();
