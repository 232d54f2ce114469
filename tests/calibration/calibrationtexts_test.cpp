/*
 * Checks that procedure texts with no row in the message dictionary still get a non-empty text in
 * every language from the catalogs. It also checks that translate finds dictionary texts and
 * catalog texts, and returns unknown text unchanged.
 */
#include <gtest/gtest.h>

#include "multilang/textcatalog.h"
#include "multilang/translate.h"

TEST(CalibrationTextsTest, theProceduresTextsComeFromTheCatalogsAfterTheProgramsDictionary) {
    // Texts of the procedures that the message dictionary has no row for.
    for (const char* text : {"Jazda na LPG", "Dodatek obowiązujący w sterowniku", "Cykl",
                             "Samochód może pozostać na benzynie."}) {
        EXPECT_EQ(messageDictionary().find(text, LANG_EN), nullptr) << text;
        for (int language = LANG_EN; language < LANGUAGE_COUNT; ++language) {
            const auto own = catalogText(text, language);
            ASSERT_TRUE(own.has_value()) << text << " " << language;
            EXPECT_FALSE(own->empty()) << text << " " << language;
        }
    }
    setCurrentLanguage(LANG_DE);
    EXPECT_EQ(translate("Jazda na LPG"), "Fahrt mit LPG");
    EXPECT_EQ(translate("Ustal stabilne obroty"),
              *messageDictionary().find("Ustal stabilne obroty", LANG_DE));
    EXPECT_EQ(translate("no such text"), "no such text");
    // With Polish as the current language, the text comes back as written.
    setCurrentLanguage(LANG_PL);
    EXPECT_EQ(translate("Jazda na LPG"), "Jazda na LPG");
}
