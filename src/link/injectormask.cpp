/*
 * Static rules over an 8-bit injector mask in which bit i − 1 is injector i. injectorCount clamps
 * the record's count to 1–8, and allOn, offInjectors and fits derive from it. shown consults allOn
 * only for 4 or 6 injectors and otherwise returns the mask unchanged.
 */
#include "link/injectormask.h"

int CInjectorMask::injectorCount(uint32_t injCount) {
    // For example, 6 stays 6, while 0 or 12 become 8.
    if (injCount == 0 || injCount > static_cast<uint32_t>(MAX_INJECTORS)) {
        return MAX_INJECTORS;
    }
    return static_cast<int>(injCount);
}

uint8_t CInjectorMask::allOn(uint32_t injCount) {
    // 6 injectors give 0x3F, and 8 give 0xFF. The shift is done in unsigned arithmetic, so 1u << 8
    // is still defined.
    return static_cast<uint8_t>((1u << injectorCount(injCount)) - 1u);
}

std::vector<int> CInjectorMask::offInjectors(uint8_t mask, uint32_t injCount) {
    std::vector<int> off;
    // Example: mask 0x3B with 6 injectors has bit 2 clear, so the result is {3}.
    for (int injector = 1; injector <= injectorCount(injCount); ++injector) {
        if ((mask & (1u << (injector - 1))) == 0) {
            off.push_back(injector);
        }
    }
    return off;
}

bool CInjectorMask::fits(uint8_t mask, uint32_t injCount) {
    // With 4 injectors, 0x1F does not fit because bit 4 is beyond them.
    return (mask & ~allOn(injCount)) == 0;
}

uint8_t CInjectorMask::shown(uint8_t mask, uint32_t injCount) {
    // Only counts 4 and 6 strip extra bits, so 4 with 0xF3 shows 0x03. Any other count, including
    // 0 or above 8, shows the mask unchanged.
    if (injCount == 4 || injCount == 6) {
        return mask & allOn(injCount);
    }
    return mask;
}
