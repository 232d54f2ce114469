// The texts of the calibration procedures that the message dictionary has no row for, in the
// five languages. calibrationTranslate looks in the program's dictionaries first, then here, and
// falls back to the Polish text.
#pragma once

#include <string>
#include <string_view>

#include "multilang/translate.h"

const CMessageDictionary& calibrationDictionary();

// Never throws; falls back to the Polish text.
std::string calibrationTranslate(std::string_view pl);
