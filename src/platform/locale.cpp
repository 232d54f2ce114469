/*
 * Maps a POSIX-style locale name to a Windows language id by a lookup in a fixed table, and picks
 * the start language by passing the user's default id to languageFromLangId. Codeset and modifier
 * are cut off first, then the language part is lowercased and the country part uppercased, so
 * "PL_pl" and "pl_PL" give the same id.
 */
#include "platform/locale.h"

#include <array>
#include <cctype>

#include "multilang/translate.h"

namespace {

// What Windows reports for a locale that has no language id of its own.
constexpr uint16_t LANG_ID_CUSTOM_UNSPECIFIED = 0x1000;
constexpr uint16_t LANG_ID_ENGLISH_US = 0x0409;

// One row of the lookup table: a lowercase language code, an uppercase country code and the id
// they map to.
struct localeLangId_t {
    std::string_view language;
    std::string_view country;
    uint16_t id;
};

// The first row of a language is its main country, used when a locale names no country.
constexpr std::array<localeLangId_t, 61> LOCALE_LANG_IDS{{
    {"pl", "PL", 0x0415}, {"en", "US", 0x0409}, {"en", "GB", 0x0809}, {"en", "AU", 0x0C09},
    {"en", "CA", 0x1009}, {"en", "NZ", 0x1409}, {"en", "IE", 0x1809}, {"en", "ZA", 0x1C09},
    {"en", "JM", 0x2009}, {"en", "BZ", 0x2809}, {"en", "TT", 0x2C09}, {"en", "ZW", 0x3009},
    {"en", "PH", 0x3409}, {"en", "IN", 0x4009}, {"en", "MY", 0x4409}, {"en", "SG", 0x4809},
    {"de", "DE", 0x0407}, {"de", "CH", 0x0807}, {"de", "AT", 0x0C07}, {"de", "LU", 0x1007},
    {"de", "LI", 0x1407}, {"it", "IT", 0x0410}, {"it", "CH", 0x0810}, {"ru", "RU", 0x0419},
    {"ru", "MD", 0x0819}, {"fr", "FR", 0x040C}, {"fr", "BE", 0x080C}, {"fr", "CA", 0x0C0C},
    {"fr", "CH", 0x100C}, {"fr", "LU", 0x140C}, {"fr", "MC", 0x180C}, {"es", "ES", 0x0C0A},
    {"es", "MX", 0x080A}, {"es", "AR", 0x2C0A}, {"pt", "PT", 0x0816}, {"pt", "BR", 0x0416},
    {"nl", "NL", 0x0413}, {"nl", "BE", 0x0813}, {"cs", "CZ", 0x0405}, {"sk", "SK", 0x041B},
    {"hu", "HU", 0x040E}, {"uk", "UA", 0x0422}, {"be", "BY", 0x0423}, {"lt", "LT", 0x0427},
    {"lv", "LV", 0x0426}, {"et", "EE", 0x0425}, {"ro", "RO", 0x0418}, {"bg", "BG", 0x0402},
    {"hr", "HR", 0x041A}, {"sl", "SI", 0x0424}, {"sv", "SE", 0x041D}, {"sv", "FI", 0x081D},
    {"fi", "FI", 0x040B}, {"da", "DK", 0x0406}, {"nb", "NO", 0x0414}, {"no", "NO", 0x0414},
    {"el", "GR", 0x0408}, {"tr", "TR", 0x041F}, {"ja", "JP", 0x0411}, {"zh", "CN", 0x0804},
    {"zh", "TW", 0x0404},
}};

// Folds each byte through fold, passing it as unsigned char so bytes above 127 stay in the range
// the ctype functions accept.
std::string caseFolded(std::string_view text, int (*fold)(int)) {
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        result.push_back(static_cast<char>(fold(static_cast<unsigned char>(c))));
    }
    return result;
}

}  // namespace

uint16_t langIdFromLocaleName(std::string_view name) {
    // "language[_COUNTRY][.codeset][@modifier]"
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") {
        return LANG_ID_ENGLISH_US;
    }
    // Both '_' and '-' separate the country, so the Windows form "pl-PL" matches as well as
    // "pl_PL".
    const size_t separator = name.find_first_of("_-");
    const std::string language = caseFolded(name.substr(0, separator), ::tolower);
    const std::string country = separator == std::string_view::npos
                                    ? std::string()
                                    : caseFolded(name.substr(separator + 1), ::toupper);
    for (const auto& row : LOCALE_LANG_IDS) {
        // An empty country takes the first row of its language: "de" gives 0x0407, "de_AT" goes on
        // to 0x0C07, and "de_XX" matches no row and falls through to 0x1000.
        if (row.language == language && (country.empty() || row.country == country)) {
            return row.id;
        }
    }
    return LANG_ID_CUSTOM_UNSPECIFIED;
}

int startLanguage() {
    return languageFromLangId(userDefaultLangId());
}
