// Our own texts: everything the program shows beyond the message dictionary and the window
// tables. They live in the translation catalogs po/<language>.po, with the Polish text as msgid,
// and the build compiles the catalogs into the program (cmake/textcatalog.cmake), so that
// nothing is read at run time.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "multilang/translate.h"

// The translated languages: every language but Polish, in the order of their index.
inline constexpr int CATALOG_LANGUAGE_COUNT = LANGUAGE_COUNT - 1;

// One entry of the catalogs: its msgctxt ("" when it has none), its msgid and the msgstr of
// languages 1, 2, ... (nullptr where a catalog has no translation).
struct catalogText_t {
    const char* context;
    const char* polish;
    std::array<const char*, CATALOG_LANGUAGE_COUNT> texts;
};

// Every entry, as the build compiled them from the catalogs.
std::span<const catalogText_t> catalogTexts();

// The text of `polish` under `context` in `language`: the Polish text itself for Polish,
// nothing when the catalogs lack the entry or its translation or the language is unknown.
std::optional<std::string_view> catalogText(std::string_view polish, int language,
                                            std::string_view context = {});

// catalogText in the current language, falling back to the Polish text; never throws.
std::string catalogTranslate(std::string_view polish, std::string_view context = {});
