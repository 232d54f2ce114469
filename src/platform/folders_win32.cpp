/*
 * Resolves the per-user folders through the shell's known-folder lookup, each with the program's
 * subfolder appended, and finds the program's folder from the module file name. The known folders
 * themselves are asked for with KF_FLAG_CREATE, while settingsFolder creates only its own
 * subfolder.
 */
#include "platform/folders.h"

#include <windows.h>

#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>

#include <memory>
#include <string>
#include <system_error>

namespace {

// A known folder of the current user; the temporary folder when the system has none.
std::filesystem::path knownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    const HRESULT result = ::SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &path);
    // Taking ownership before any early return frees the shell's buffer on every way out of the
    // function.
    const std::unique_ptr<wchar_t, decltype(&::CoTaskMemFree)> owned(path, &::CoTaskMemFree);
    if (FAILED(result) || path == nullptr) {
        std::error_code ec;
        // With ec the lookup does not throw; when it fails too, the result is an empty path.
        return std::filesystem::temp_directory_path(ec);
    }
    return std::filesystem::path(path);
}

}  // namespace

std::filesystem::path configFolder() {
    return knownFolder(FOLDERID_RoamingAppData) / "ORVEN";
}

std::filesystem::path dataFolder() {
    return knownFolder(FOLDERID_LocalAppData) / "ORVEN";
}

std::filesystem::path userFilesFolder() {
    return knownFolder(FOLDERID_Documents) / "ORVEN";
}

std::filesystem::path settingsFolder() {
    const auto folder = userFilesFolder() / "Settings";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder / "";
}

std::filesystem::path programFolder() {
    // The module's path may be longer than MAX_PATH: grow the buffer until it fits.
    std::wstring path(MAX_PATH, L'\0');
    for (int attempt = 0; attempt < 6; ++attempt) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        // A length equal to the buffer size means the name was cut short, so the buffer doubles,
        // 260 then 520 then 1040, for up to six tries before giving up with an empty path.
        if (length < path.size()) {
            path.resize(length);
            return std::filesystem::path(path).parent_path();
        }
        path.resize(path.size() * 2);
    }
    return {};
}
