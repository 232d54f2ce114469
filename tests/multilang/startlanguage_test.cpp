/*
 * Checks the mapping from locale names to 16-bit language ids, and from those ids to the program's
 * five languages. Each parameter row runs a name through both steps.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "multilang/translate.h"
#include "platform/locale.h"

namespace {

// The whole id must match. 0x0807 and 0x0810 share their low bits with 0x0407 and 0x0410, yet they
// start in English, as does 0x1000.
TEST(StartLanguage, wholeLanguageIdDecidesAndOtherVariantsStartInEnglish) {
    EXPECT_EQ(languageFromLangId(0x0415), LANG_PL);
    EXPECT_EQ(languageFromLangId(0x0409), LANG_EN);
    EXPECT_EQ(languageFromLangId(0x0419), LANG_RU);
    EXPECT_EQ(languageFromLangId(0x0410), LANG_IT);
    EXPECT_EQ(languageFromLangId(0x0407), LANG_DE);
    // Only the main country of a language counts.
    EXPECT_EQ(languageFromLangId(0x0807), LANG_EN);
    EXPECT_EQ(languageFromLangId(0x0810), LANG_EN);
    EXPECT_EQ(languageFromLangId(0x1000), LANG_EN);
}

struct localeCase_t {
    const char* name;
    uint16_t langId;
    int language;
};

// Lets gtest name a failing row by its locale string.
void PrintTo(const localeCase_t& c, std::ostream* os) {
    *os << '"' << c.name << '"';
}

class LocaleNames : public ::testing::TestWithParam<localeCase_t> {};

TEST_P(LocaleNames, mapToWindowsLanguageIdsAndStartLanguage) {
    const auto& c = GetParam();
    const uint16_t id = langIdFromLocaleName(c.name);
    EXPECT_EQ(id, c.langId) << c.name;
    EXPECT_EQ(languageFromLangId(id), c.language) << c.name;
}

// The codeset and any @ modifier are ignored, in either spelling of UTF-8. "C", "POSIX" and the
// empty name give 0x0409. An unknown language, or a language and country pair without an id, gives
// 0x1000.
INSTANTIATE_TEST_SUITE_P(
    Table, LocaleNames,
    ::testing::Values(
        localeCase_t{"pl_PL.UTF-8", 0x0415, LANG_PL}, localeCase_t{"ru_RU.UTF-8", 0x0419, LANG_RU},
        localeCase_t{"de_DE.UTF-8@euro", 0x0407, LANG_DE},
        localeCase_t{"de_CH.UTF-8", 0x0807, LANG_EN}, localeCase_t{"de_AT", 0x0C07, LANG_EN},
        localeCase_t{"it_IT.utf8", 0x0410, LANG_IT}, localeCase_t{"it_CH.UTF-8", 0x0810, LANG_EN},
        localeCase_t{"en_US.UTF-8", 0x0409, LANG_EN}, localeCase_t{"en_GB.UTF-8", 0x0809, LANG_EN},
        // A language alone means its main country.
        localeCase_t{"pl", 0x0415, LANG_PL}, localeCase_t{"de", 0x0407, LANG_DE},
        localeCase_t{"C", 0x0409, LANG_EN}, localeCase_t{"C.UTF-8", 0x0409, LANG_EN},
        localeCase_t{"POSIX", 0x0409, LANG_EN}, localeCase_t{"", 0x0409, LANG_EN},
        // A country without an id of its own, and an unknown language.
        localeCase_t{"pl_DE.UTF-8", 0x1000, LANG_EN}, localeCase_t{"xx_YY", 0x1000, LANG_EN}));

}  // namespace
