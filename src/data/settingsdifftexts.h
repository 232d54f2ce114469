// The names of the differences list where the program's own tables leave them in English for
// some languages (the level of the configuration page, the mounting data, the buzzer modes): a
// mechanic comparing two records reads every name in his language. These names are the catalogs'
// entries under the msgctxt SETTINGS_DIFF_CONTEXT; other names pass through translate.
#pragma once

#include <string>
#include <string_view>

inline constexpr std::string_view SETTINGS_DIFF_CONTEXT = "settings differences";

// The catalogs' entry under SETTINGS_DIFF_CONTEXT first, then translate; never throws, falls
// back to the Polish text.
std::string settingsDiffTranslate(std::string_view pl);
