// The names of the differences list where the program's own tables leave them in English for
// some languages (the level of the configuration page, the mounting data, the buzzer modes): a
// mechanic comparing two records reads every name in his language. Other names pass through
// translate unchanged.
#pragma once

#include <string>
#include <string_view>

#include "multilang/translate.h"

const CMessageDictionary& settingsDiffDictionary();

// This table first, then translate; never throws, falls back to the Polish text.
std::string settingsDiffTranslate(std::string_view pl);
