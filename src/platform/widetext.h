// UTF-8 inside the program, UTF-16 at the Windows interface.
#pragma once

#include <string>
#include <string_view>

std::wstring utf8ToWide(std::string_view text);
std::string wideToUtf8(std::wstring_view text);
