#include <windows.h>

#include "platform/locale.h"
#include "platform/widetext.h"

std::string userLocaleName() {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    const int length = ::GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH);
    return length > 1 ? wideToUtf8(std::wstring_view(name, static_cast<size_t>(length - 1)))
                      : std::string();
}

uint16_t userDefaultLangId() {
    // The language the user reads Windows in, which may differ from the formats' locale.
    return ::GetUserDefaultUILanguage();
}
