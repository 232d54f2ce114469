/*
 * Takes the locale from the environment, LC_ALL before LC_MESSAGES before LANG, and maps it to a
 * language id.
 */
#include <cstdlib>

#include "platform/locale.h"

std::string userLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value && *value) {
            return value;
        }
    }
    return {};
}

uint16_t userDefaultLangId() {
    return langIdFromLocaleName(userLocaleName());
}
