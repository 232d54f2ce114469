// The system's own words for an error number, in the system's language and UTF-8: strerror for
// an errno value on POSIX, FormatMessageW for a Windows error code (GetLastError).
#pragma once

#include <cstdint>
#include <string>

std::string systemErrorText(uint32_t code);
