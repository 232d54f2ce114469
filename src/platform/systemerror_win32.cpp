/*
 * Asks FormatMessageW for the system's text for a Windows error code, falls back to a numbered
 * text, and trims the trailing line break and full stop.
 */
#include "platform/systemerror.h"

#include <windows.h>

#include <memory>

#include "platform/widetext.h"

std::string systemErrorText(uint32_t code) {
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // Owns the system-allocated buffer so that every return frees it; unique_ptr never passes a
    // null pointer to LocalFree.
    const std::unique_ptr<wchar_t, decltype(&::LocalFree)> owned(buffer, &::LocalFree);
    if (length == 0 || buffer == nullptr) {
        return "Windows error " + std::to_string(code);
    }
    // Example: a text ending in ".\r\n" loses all three characters before conversion.
    std::wstring_view text(buffer, length);
    // The system's messages end with a line break (and sometimes a full stop before it).
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' ||
                             text.back() == L'.')) {
        text.remove_suffix(1);
    }
    return wideToUtf8(text);
}
