/*
 * Checks that CLangError takes its message from its own text table by code, in the language that
 * is current when the error is built. A code outside the table falls back to entry zero.
 */
#include "multilang/langerror.h"

#include <gtest/gtest.h>

#include "multilang/translate.h"

namespace {

TEST(LangError, codeSelectsEntryAndOutOfRangeGivesEntryZero) {
    setCurrentLanguage(LANG_PL);
    const struct {
        int32_t code;
        const char* message;
    } cases[] = {{5, "Taki język nie jest obsługiwany."},
                 {6, "Nie można znaleźć żądanego tekstu."},
                 {-5, "Błąd z poza zdefiniowanego zakresu"}};
    for (const auto& c : cases) {
        const CLangError error(c.code, "where", 1, "multilang");
        EXPECT_STREQ(error.getClassName(), "CLangError");
        EXPECT_EQ(error.getMessage(), c.message) << c.code;
    }
}

TEST(LangError, ownTextsAreTranslatedWhenBuiltAndStayAfterLanguageChange) {
    setCurrentLanguage(LANG_EN);
    const CLangError english(6, "text", 1, "multilang");
    // The message was fixed when the error was built, so switching to Polish afterwards leaves the
    // English text.
    setCurrentLanguage(LANG_PL);
    EXPECT_EQ(english.getMessage(), "Can't find language text.");
}

}  // namespace
