// The texts of orven-cli: every message is written as its Polish text. cliTranslate gives it in
// the current language: the program's message dictionary first (so that a text the desktop
// program shows reads the same here), then the command-line tool's own dictionary, falling back
// to the Polish text.
#pragma once

#include <string>
#include <string_view>

#include "multilang/translate.h"

// The tool's own dictionary: the texts that only the command-line tool shows.
const CMessageDictionary& cliDictionary();

// Never throws; falls back to the Polish text.
std::string cliTranslate(std::string_view pl);
