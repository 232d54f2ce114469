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

// Sets the locale variables for one test and puts back what was there.
class LocaleVariables : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : NAMES) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : m_saved) {
            if (value) {
                ::setenv(name, value->c_str(), 1);
            } else {
                ::unsetenv(name);
            }
        }
    }
    static void set(const char* name, const char* value) { ::setenv(name, value, 1); }

    static constexpr const char* NAMES[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

  private:
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

TEST_F(LocaleVariables, firstNonEmptyOfLcAllLcMessagesAndLangDecides) {
    set("LC_ALL", "");
    set("LC_MESSAGES", "ru_RU.UTF-8");
    set("LANG", "pl_PL.UTF-8");
    EXPECT_EQ(userLocaleName(), "ru_RU.UTF-8");
    EXPECT_EQ(startLanguage(), LANG_RU);

    set("LC_ALL", "it_IT.UTF-8");
    EXPECT_EQ(userDefaultLangId(), 0x0410);
    EXPECT_EQ(startLanguage(), LANG_IT);

    set("LC_ALL", "");
    ::unsetenv("LC_MESSAGES");
    EXPECT_EQ(startLanguage(), LANG_PL);

    ::unsetenv("LANG");
    EXPECT_EQ(userLocaleName(), "");
    EXPECT_EQ(userDefaultLangId(), 0x0409);
}

}  // namespace
