#include <windows.h>

#include <gtest/gtest.h>

#include "multilang/translate.h"
#include "platform/locale.h"

namespace {

// The language comes from the user interface language; the locale name Windows gives for the
// user ("pl-PL") reads as the same language through the table.
TEST(WindowsLanguage, uiLanguageDecidesAndTheLocaleNameReadsAsTheSameLanguage) {
    EXPECT_EQ(userDefaultLangId(), ::GetUserDefaultUILanguage());
    EXPECT_EQ(startLanguage(), languageFromLangId(::GetUserDefaultUILanguage()));
    const std::string name = userLocaleName();
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(langIdFromLocaleName(name) & 0x3FF, ::GetUserDefaultLangID() & 0x3FF) << name;
}

}  // namespace
