// Why a settings file could not be read or written, in the five languages. The message
// dictionary has no rows for these causes, so they have a small table of their own.
#pragma once

#include <string>
#include <string_view>

#include "multilang/translate.h"

const CMessageDictionary& settingsFileDictionary();

// Never throws; falls back to the Polish text.
std::string settingsFileTranslate(std::string_view pl);
