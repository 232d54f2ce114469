/*
 * On POSIX, checks that the user's locale name is the first non-empty value of LC_ALL, LC_MESSAGES
 * and LANG, and that the language id and the start language follow from it. The fixture saves
 * those three variables before each test and puts them back afterwards, because setenv changes the
 * environment of the whole process.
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

// Sets the locale variables for one test and puts back what was there.
class LocaleVariables : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : NAMES) {
            const char* value = std::getenv(name);
            // nullopt marks a variable that was unset, so TearDown can unset it again instead of
            // leaving it empty.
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
    // LC_ALL is empty and LC_MESSAGES is unset, so LANG decides.
    EXPECT_EQ(startLanguage(), LANG_PL);

    ::unsetenv("LANG");
    // With all three unset the name is empty and the id falls back to 0x0409.
    EXPECT_EQ(userLocaleName(), "");
    EXPECT_EQ(userDefaultLangId(), 0x0409);
}

}  // namespace
