/*
 * Looks a Polish text up in the catalogs under the differences context, falling back to translate
 * when no entry exists or the lookup throws.
 */
#include "data/settingsdifftexts.h"

#include "multilang/textcatalog.h"
#include "multilang/translate.h"

std::string settingsDiffTranslate(std::string_view pl) {
    try {
        if (const auto own = catalogText(pl, getLanguage(), SETTINGS_DIFF_CONTEXT)) {
            return std::string(*own);
        }
    } catch (...) {
        // translate below never fails
    }
    return translate(pl);
}
