/*
 * Checks translate, which turns a Polish text into the current language. Polish and out-of-range
 * languages return the argument. Otherwise the message dictionary is asked first and the catalogs
 * after it, and an unknown text comes back unchanged. The dictionary keeps the first row of a
 * repeated key and stores four columns, English to German, with no Polish one. The fixture resets
 * the language to Polish after each test.
 */
#include "multilang/translate.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

namespace {

class Translate : public ::testing::Test {
  protected:
    void TearDown() override { setCurrentLanguage(LANG_PL); }
};

TEST_F(Translate, dictionaryHas156RowsAnd141KeysEachTranslatedIntoFourLanguages) {
    // There are 156 rows but 141 keys, because the 15 rows that repeat an earlier key are dropped.
    EXPECT_EQ(messageDictionaryRowCount(), 156);
    const CMessageDictionary& dictionary = messageDictionary();
    ASSERT_EQ(dictionary.size(), 141u);
    // Only names and units read the same in every language.
    const std::set<std::string> neutral{"AEB1050", "90 ohm", "min"};
    for (const std::string& key : dictionary.keys()) {
        for (int language = LANG_EN; language < LANGUAGE_COUNT; ++language) {
            const std::string* text = dictionary.find(key, language);
            ASSERT_NE(text, nullptr) << key << " language " << language;
            EXPECT_FALSE(text->empty()) << key << " language " << language;
            // Only the English column is compared with the key, and the few neutral keys are
            // exempt.
            if (language == LANG_EN && !neutral.contains(key)) {
                EXPECT_NE(*text, key) << "untranslated: " << key;
            }
        }
    }
}

TEST_F(Translate, catalogsTranslateTheProgramsOtherTextsAfterTheDictionary) {
    setCurrentLanguage(LANG_DE);
    EXPECT_EQ(translate("Błąd krytyczny."), "Kritischer Fehler.");
    // The dictionary's key, the catalogs' entry of the same Polish text under a msgctxt.
    EXPECT_EQ(translate("Data montażu"), "Date of mount");
    EXPECT_EQ(translate("Benzyna"), "Benzin");
    setCurrentLanguage(LANG_EN);
    EXPECT_EQ(translate("Benzyna"), "Gasoline");
    setCurrentLanguage(LANG_PL);
    // In Polish the argument comes back as it is, whatever the catalogs hold.
    EXPECT_EQ(translate("Błąd krytyczny."), "Błąd krytyczny.");
}

struct translateCase_t {
    const char* polish;
    int language;
    const char* expected;
};

// Names a failing row by its Polish text and language.
void PrintTo(const translateCase_t& c, std::ostream* os) {
    *os << '"' << c.polish << "\" language " << c.language;
}

class TranslateCases : public Translate, public ::testing::WithParamInterface<translateCase_t> {};

// Each row sets its own language, and the fixture resets it to Polish.
TEST_P(TranslateCases, firstRowOfAKeyWinsAndColumnsKeepTheirLanguage) {
    const auto& c = GetParam();
    setCurrentLanguage(c.language);
    EXPECT_EQ(translate(c.polish), c.expected);
}

// The expected strings are the stored texts exactly, including the doubled spaces in the German "
// Konfiguracja " and the extra quoted word in one English text.
INSTANTIATE_TEST_SUITE_P(
    Dictionary, TranslateCases,
    ::testing::Values(
        // The key is held twice; the first row's text wins.
        translateCase_t{"Data montażu", LANG_EN, "Date of mount"},
        // With and without spaces are two keys.
        translateCase_t{" Konfiguracja ", LANG_EN, " Configuration "},
        translateCase_t{"Konfiguracja", LANG_EN, "Settings"},
        translateCase_t{" Konfiguracja ", LANG_DE, "  Konfiguration  "},
        translateCase_t{"Konfiguracja", LANG_RU, "Установки"},
        // A repeated key with its own texts still gives the first row's.
        translateCase_t{"Wyświetlenie", LANG_RU, "Показания"},
        translateCase_t{"Wyświetlenie", LANG_IT, "Letture"},
        translateCase_t{"Wyświetlenie", LANG_DE, "Werte"},
        translateCase_t{"Ręczna modyfikacja mieszanki", LANG_DE, "Korrekturren"},
        // Fragments joined with numbers keep their spaces.
        translateCase_t{"Wyliczona poprawka: ", LANG_EN, "Calculated correction: "},
        translateCase_t{" ms jest za duża.", LANG_IT, " ms, è troppo grande."},
        translateCase_t{", kod błędu: ", LANG_DE, " , Fehlerkode: "},
        translateCase_t{"1 cewka na 2 cylindry", LANG_EN, "1 coil per 2 cylinders \"DIS\""},
        translateCase_t{"Nie można otworzyć portu RS.", LANG_EN, "Can't open port Rs232"},
        translateCase_t{"Brak sygnału RPM", LANG_EN, "No RPM signal"},
        translateCase_t{"Błąd wtryskiwacza LPG 8 - Przekroczenie prądu", LANG_EN,
                        "LPG Injector 8 error"},
        translateCase_t{"Czujniki", LANG_EN, "Sensors"},
        // Polish returns its argument, also for a key of the dictionary.
        translateCase_t{"Data montażu", LANG_PL, "Data montażu"},
        // A language outside 0..4 shows the Polish text.
        translateCase_t{"Data montażu", 5, "Data montażu"},
        translateCase_t{"Data montażu", -1, "Data montażu"}));

TEST_F(Translate, unknownTextReturnsItselfInEveryLanguage) {
    for (int language = LANG_PL; language < LANGUAGE_COUNT; ++language) {
        setCurrentLanguage(language);
        EXPECT_EQ(translate("Tekst spoza słownika"), "Tekst spoza słownika");
        // The empty string is no key and comes back empty in every language.
        EXPECT_EQ(translate(""), "");
    }
}

TEST_F(Translate, laterRowWithTheSameKeyChangesNothing) {
    CMessageDictionary dictionary;
    // The columns after the key are English, Russian, Italian and German; there is no Polish
    // column.
    dictionary.addTranslation("Klucz", "first", "первый", "primo", "erste");
    // The second row of the same key is ignored, not merged.
    dictionary.addTranslation("Klucz", "second", "второй", "secondo", "zweite");
    EXPECT_EQ(dictionary.size(), 1u);
    ASSERT_NE(dictionary.find("Klucz", LANG_DE), nullptr);
    EXPECT_EQ(*dictionary.find("Klucz", LANG_DE), "erste");
    // No Polish text is stored, so find returns nullptr for LANG_PL.
    EXPECT_EQ(dictionary.find("Klucz", LANG_PL), nullptr);
}

}  // namespace
