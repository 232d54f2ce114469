/*
 * POSIX side of the session queries: arguments pass through unchanged, a display is judged from
 * the environment and the command line, and the console needs nothing.
 */
#include <algorithm>
#include <cstdlib>

#include "platform/session.h"

std::vector<std::string> programArguments(int argc, char** argv) {
    // std::min(argc, 1) skips the program's name, and with argc of zero it gives an empty list.
    return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

bool desktopSessionPresent(const std::vector<std::string>& arguments) {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && value[0] != '\0';
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM") ||
           std::find(arguments.begin(), arguments.end(), "-platform") != arguments.end();
}

void useParentConsole() {}
