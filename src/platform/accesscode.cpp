/*
 * Compares an entered code with the stored one, DEFAULT_CODE being the fallback passed to get,
 * folding a length mismatch and every byte difference into one value.
 */
#include "platform/accesscode.h"

namespace {
const char* const DEFAULT_CODE = "moKel";
}

bool CAccessCode::matches(const std::string& entered) const {
    const std::string code = m_store.get(SETTING, DEFAULT_CODE);
    // Time independent of where the texts differ.
    unsigned difference = code.size() == entered.size() ? 0 : 1;
    for (size_t i = 0; i < entered.size(); ++i) {
        // Positions past the stored code compare with 0; the length flag already makes such a case
        // fail.
        difference |= static_cast<unsigned char>(entered[i]) ^
                      static_cast<unsigned char>(i < code.size() ? code[i] : 0);
    }
    return difference == 0;
}
