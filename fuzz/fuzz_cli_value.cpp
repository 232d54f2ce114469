// Any text as a value typed on the command line for every settable field.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cli/settingsfields.h"
#include "data/settingsfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    double value = 0;
    parseDecimal(text, value);
    parseSettingsNumber(text);
    parseSettingsNumberStrictly(text, value);
    for (const settingsField_t& field : CSettingsFields::all()) {
        if (field.settable) {
            CSettingsFields::checkValue(field, text, value);
        }
    }
    return 0;
}
