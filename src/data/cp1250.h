// UTF-8 <-> Windows-1250, the 8-bit code page of the controller's texts and of settings files
// written on Windows. Inside the program every text is UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

bool isValidUtf8(std::string_view text);

// Bytes without a character in the code page (0x81, 0x83, 0x88, 0x90, 0x98) become U+FFFD.
std::string cp1250ToUtf8(std::string_view bytes);

// At most maxChars characters of a UTF-8 text, one byte each. Characters the code page lacks and
// bytes that are not valid UTF-8 become '?'.
std::string utf8ToCp1250(std::string_view text, size_t maxChars = std::string_view::npos);
