/*
 * Builds the per-user folders from the XDG variables, falling back to fixed folders below the home
 * folder, and finds the program's folder through /proc/self/exe; only settingsFolder creates
 * anything.
 */
#include "platform/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

// HOME wins when set and non-empty, then the password database entry; /tmp is the last resort, so
// the result is never empty.
std::filesystem::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) {
        return home;
    }
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        return pw->pw_dir;
    }
    return "/tmp";
}

// An XDG variable counts only when it holds an absolute path.
std::filesystem::path xdgFolder(const char* variable, const char* fallbackBelowHome) {
    if (const char* value = std::getenv(variable); value && value[0] == '/') {
        return value;
    }
    return homeFolder() / fallbackBelowHome;
}

}  // namespace

std::filesystem::path configFolder() {
    return xdgFolder("XDG_CONFIG_HOME", ".config") / "ORVEN";
}

std::filesystem::path dataFolder() {
    return xdgFolder("XDG_DATA_HOME", ".local/share") / "ORVEN";
}

std::filesystem::path userFilesFolder() {
    return dataFolder();
}

std::filesystem::path settingsFolder() {
    const auto folder = userFilesFolder() / "Settings";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Appending an empty name leaves a trailing separator, so callers can put a file name straight
    // after it.
    return folder / "";
}

std::filesystem::path programFolder() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : program.parent_path();
}
