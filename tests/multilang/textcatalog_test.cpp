/*
 * Checks the compiled text catalogs as a whole and through their lookups. catalogText finds one
 * text by Polish msgid, language and msgctxt, and returns no value when it has none.
 * catalogTranslate does the same in the current language and returns the Polish text instead of
 * nothing. Further tests show how the catalogs sit beside the message dictionary in translate and
 * settingsDiffTranslate. The fixture sets Polish back after each test, because the current
 * language is shared by the whole process.
 */
#include "multilang/textcatalog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "data/settingsdifftexts.h"
#include "multilang/translate.h"

namespace {

class TextCatalog : public ::testing::Test {
  protected:
    void TearDown() override { setCurrentLanguage(LANG_PL); }
};

TEST_F(TextCatalog, everyCompiledTextHasAllLanguagesAndNoneHidesBehindTheDictionary) {
    const auto texts = catalogTexts();
    // More than 300 entries shows the catalogs were really compiled in. Each (msgctxt, Polish) key
    // may occur once, and every translation slot must hold a non-empty text.
    ASSERT_GT(texts.size(), 300u);
    std::set<std::tuple<std::string, std::string>> keys;
    for (const catalogText_t& entry : texts) {
        const std::string context = entry.context;
        const std::string polish = entry.polish;
        EXPECT_FALSE(polish.empty());
        EXPECT_TRUE(keys.emplace(context, polish).second) << "twice: " << polish;
        for (int language = LANG_EN; language < LANGUAGE_COUNT; ++language) {
            const char* text = entry.texts[language - 1];
            ASSERT_NE(text, nullptr) << polish << " language " << language;
            EXPECT_NE(std::string(text), "") << polish << " language " << language;
        }
        // translate asks the dictionary first: an entry without msgctxt that the dictionary
        // also holds would never be shown, and its translator's work would be lost.
        if (context.empty()) {
            EXPECT_EQ(messageDictionary().find(polish, LANG_EN), nullptr) << polish;
        }
    }
}

struct catalogCase_t {
    const char* context;
    const char* polish;
    int language;
    const char* expected;
};

// Names a failing row by its Polish text, context and language.
void PrintTo(const catalogCase_t& c, std::ostream* os) {
    *os << '"' << c.polish << "\" [" << c.context << "] language " << c.language;
}

// Inherits TextCatalog so that the language set by a row is reset to Polish afterwards.
class CatalogCases : public TextCatalog, public ::testing::WithParamInterface<catalogCase_t> {};

TEST_P(CatalogCases, theCatalogsGiveTheTextByteForByte) {
    const auto& c = GetParam();
    // Checks the direct lookup first, then the same text through the current language, so the two
    // paths must agree byte for byte.
    const auto text = catalogText(c.polish, c.language, c.context);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, c.expected);
    setCurrentLanguage(c.language);
    EXPECT_EQ(catalogTranslate(c.polish, c.context), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CatalogCases,
    ::testing::Values(
        // Lines, brackets, semicolons and a trailing space survive the build.
        catalogCase_t{"", "Błąd dodatkowy:\n", LANG_RU, "Дополнительная ошибка:\n"},
        catalogCase_t{"", "Nieznany typ ramki | ", LANG_IT, "Tipo di frame sconosciuto | "},
        catalogCase_t{"", "Settings file (*.ssf)|*.ssf|", LANG_DE,
                      "Einstellungsdatei (*.ssf)|*.ssf|"},
        catalogCase_t{"", "Brak odpowiedzi; użyj --yes", LANG_EN, "No answer; use --yes"},
        catalogCase_t{"", "Dodatek [ms]", LANG_DE, "Hauptkorrektur [ms]"},
        catalogCase_t{"",
                      "Program orven potrzebuje sesji graficznej (zmienne DISPLAY i "
                      "WAYLAND_DISPLAY są puste).\nBez niej spróbuj: ",
                      LANG_DE,
                      "orven braucht eine grafische Sitzung (DISPLAY und WAYLAND_DISPLAY sind "
                      "leer).\nOhne sie versuchen: "},
        // The soft hyphen of a toolbar face.
        catalogCase_t{"toolbar button", "Ustawienia fabryczne", LANG_DE,
                      "Werks\u00ADeinstellungen"},
        catalogCase_t{"sample words", "LPG", LANG_IT, "GPL"},
        // One Polish text, two translations: the msgctxt tells them apart.
        catalogCase_t{"", "Próbki", LANG_DE, "Messwerte"},
        catalogCase_t{"map panel", "Próbki", LANG_DE, "Proben"},
        catalogCase_t{"plots", "Benzyna", LANG_EN, "Petrol"},
        catalogCase_t{"toolbar tip", "Ręczna modyfikacja mieszanki", LANG_EN,
                      "Manual mixture correction"},
        catalogCase_t{"settings differences", "Data montażu", LANG_RU, "Дата монтажа"},
        catalogCase_t{"settings differences", "Normalna", LANG_IT, "Normale"},
        // Polish is the msgid itself.
        catalogCase_t{"", "Cykl", LANG_PL, "Cykl"}));

TEST_F(TextCatalog, aTextTheCatalogsLackFallsBackToPolish) {
    EXPECT_FALSE(catalogText("Tekst spoza katalogów", LANG_DE).has_value());
    // A msgctxt is part of the key.
    EXPECT_FALSE(catalogText("Próbki", LANG_DE, "no such context").has_value());
    // Called without a context, catalogText does not look under other contexts, and this text
    // exists only under "settings differences".
    EXPECT_FALSE(catalogText("Data montażu", LANG_RU).has_value());
    // The status bar shows translate("LPG"), which no text without msgctxt may change.
    EXPECT_FALSE(catalogText("LPG", LANG_IT).has_value());
    // Languages outside the valid range give no value.
    EXPECT_FALSE(catalogText("Cykl", LANGUAGE_COUNT).has_value());
    EXPECT_FALSE(catalogText("Cykl", -1).has_value());
    setCurrentLanguage(LANG_DE);
    // catalogTranslate falls back to the Polish argument both for an unknown text and for an
    // out-of-range language.
    EXPECT_EQ(catalogTranslate("Tekst spoza katalogów"), "Tekst spoza katalogów");
    setCurrentLanguage(LANGUAGE_COUNT);
    EXPECT_EQ(catalogTranslate("Cykl"), "Cykl");
}

TEST_F(TextCatalog, theDifferencesListNamesComeFromTheirContextBeforeTheDictionary) {
    setCurrentLanguage(LANG_DE);
    // settingsDiffTranslate tries the "settings differences" context first and finds German there.
    // Plain translate gives the dictionary's text for the same key.
    EXPECT_EQ(settingsDiffTranslate("Data montażu"), "Einbaudatum");
    EXPECT_EQ(translate("Data montażu"), "Date of mount");
    EXPECT_EQ(settingsDiffTranslate("Rozszerzona"), "Erweitert");
    // A name outside the context is translated as everywhere else.
    EXPECT_EQ(settingsDiffTranslate("Dodatek [ms]"), "Hauptkorrektur [ms]");
    EXPECT_EQ(settingsDiffTranslate("Benzyna"), "Benzin");
}

}  // namespace
