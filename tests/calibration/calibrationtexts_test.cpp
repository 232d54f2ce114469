#include "calibration/calibrationtexts.h"

#include <gtest/gtest.h>

TEST(CalibrationTextsTest, everyOwnTextHasAllFiveLanguagesAndTheProgramsDictionaryComesFirst) {
    const CMessageDictionary& own = calibrationDictionary();
    ASSERT_GT(own.size(), 0u);
    for (const std::string& key : own.keys()) {
        for (int language = LANG_EN; language < LANGUAGE_COUNT; ++language) {
            const std::string* text = own.find(key, language);
            ASSERT_NE(text, nullptr) << key << " " << language;
            EXPECT_FALSE(text->empty()) << key << " " << language;
        }
        // A row here must not shadow the program's own translation of the same text.
        EXPECT_EQ(messageDictionary().find(key, LANG_EN), nullptr) << key;
        EXPECT_EQ(messageSupplement().find(key, LANG_EN), nullptr) << key;
    }
    setCurrentLanguage(LANG_DE);
    EXPECT_EQ(calibrationTranslate("Jazda na LPG"), "Fahrt mit LPG");
    EXPECT_EQ(calibrationTranslate("Ustal stabilne obroty"), translate("Ustal stabilne obroty"));
    EXPECT_EQ(calibrationTranslate("no such text"), "no such text");
    setCurrentLanguage(LANG_PL);
    EXPECT_EQ(calibrationTranslate("Jazda na LPG"), "Jazda na LPG");
}
