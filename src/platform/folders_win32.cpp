#include "platform/folders.h"

#include <windows.h>

#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>

#include <memory>
#include <system_error>

namespace {

// A known folder of the current user; the temporary folder when the system has none.
std::filesystem::path knownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    const HRESULT result = ::SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &path);
    const std::unique_ptr<wchar_t, decltype(&::CoTaskMemFree)> owned(path, &::CoTaskMemFree);
    if (FAILED(result) || path == nullptr) {
        std::error_code ec;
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
