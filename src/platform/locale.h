// The user's default language as a Windows language id (primary and sub-language together),
// taken from the POSIX locale variables or from Windows' user interface language, and the
// language the program starts in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The language id of a locale name such as "pl_PL.UTF-8" or "de_CH@euro": codeset and
// modifier are ignored. "C", "POSIX" and an empty name give English (USA) 0x0409; a language
// without a country gives its main country's id; a country that has no id of its own gives
// 0x1000, as Windows reports such locales; an unknown language gives 0x1000 too.
uint16_t langIdFromLocaleName(std::string_view name);

// POSIX: the first non-empty of LC_ALL, LC_MESSAGES and LANG; empty when none is set.
// Windows: the user's locale name ("pl-PL").
std::string userLocaleName();

// POSIX: langIdFromLocaleName(userLocaleName()); Windows: GetUserDefaultUILanguage.
uint16_t userDefaultLangId();

// The language index the program starts in: userDefaultLangId through languageFromLangId.
int startLanguage();
