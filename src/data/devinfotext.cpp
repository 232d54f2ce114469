/*
 * Formats the controller's version word and its working-time counter as display texts, the time
 * with translated unit names.
 */
#include "data/devinfotext.h"

#include <cstdio>

#include "multilang/translate.h"

std::string deviceVersionText(uint32_t version) {
    char text[16];
    // 0x0103 gives "1.3"; the minor number is not padded, so 0x010C gives "1.12".
    std::snprintf(text, sizeof text, "%d.%01d", static_cast<int>((version >> 8) & 0xFF),
                  static_cast<int>(version & 0xFF));
    return text;
}

std::string workingTimeText(uint32_t halfSeconds) {
    // Seconds are not shown.
    const uint32_t seconds = halfSeconds / 2;
    const uint32_t hours = seconds / 60 / 60;
    const uint32_t minutes = seconds / 60 % 60;
    char text[64];
    std::snprintf(text, sizeof text, "%d %s : %02d %s", static_cast<int>(hours),
                  translate("godz").c_str(), static_cast<int>(minutes), translate("min").c_str());
    return text;
}
