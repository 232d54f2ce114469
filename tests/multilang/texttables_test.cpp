/*
 * Checks every fixed text table the program builds. Each TABLES row holds a factory for the table,
 * the number of rows it must have, and whether it is a dialog table, whose first id is the caption
 * row. The second test pins chosen cells, so a text placed in the wrong language column shows up.
 */
#include "multilang/texttables.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "multilang/translate.h"

namespace {

struct tableCase_t {
    const char* name;
    std::function<std::unique_ptr<CMultiLangText>()> make;
    size_t rows;
    bool dialog;
};

template <typename T>
tableCase_t tableCase(const char* name, size_t rows, bool dialog = false) {
    // The lambda captures nothing, so each make() builds a fresh table of type T.
    return {name, [] { return std::make_unique<T>(); }, rows, dialog};
}

const tableCase_t TABLES[] = {
    tableCase<CMainMenuTexts>("CMainMenuTexts", 14),
    tableCase<CLPGBarTexts>("CLPGBarTexts", 11),
    tableCase<CSettingsTexts>("CSettingsTexts", 15),
    tableCase<CAutoSetupTexts>("CAutoSetupTexts", 3),
    tableCase<CMapCreateTexts>("CMapCreateTexts", 4),
    tableCase<CFuelSensorTexts>("CFuelSensorTexts", 4),
    tableCase<CErrCodesTexts>("CErrCodesTexts", 2),
    tableCase<CDevInfoTexts>("CDevInfoTexts", 2),
    tableCase<CServiceToolsTexts>("CServiceToolsTexts", 1),
    tableCase<CNoConnectionDlgTexts>("CNoConnectionDlgTexts", 4, true),
    tableCase<CMountDataDlgTexts>("CMountDataDlgTexts", 5, true),
    tableCase<CPasswdDlgTexts>("CPasswdDlgTexts", 2, true),
};

class TextTables : public ::testing::Test {
  protected:
    void TearDown() override { setCurrentLanguage(LANG_PL); }
};

TEST_F(TextTables, everyTableIsFullOnConstructionWithFiveNonEmptyTextsPerRow) {
    for (const auto& table : TABLES) {
        const auto texts = table.make();
        const auto ids = texts->ids();
        EXPECT_EQ(ids.size(), table.rows) << table.name;
        // CAPTION_ID is -1 and so sorts first in the ascending ids(). That makes it the front id
        // only for a dialog table.
        EXPECT_EQ(ids.front() == CMultiLangDlgWnd::CAPTION_ID, table.dialog) << table.name;
        // All five languages, Polish included, must give a non-empty text for every row.
        for (int language = LANG_PL; language < LANGUAGE_COUNT; ++language) {
            setCurrentLanguage(language);
            for (const int32_t id : ids) {
                EXPECT_FALSE(texts->text(id).empty()) << table.name << " id " << id;
            }
        }
    }
}

struct textCase_t {
    // This is a reference, and the tables live in the test body, so a case must not outlive them.
    const CMultiLangText& table;
    int32_t id;
    int language;
    const char* expected;
};

TEST_F(TextTables, columnsLandInTheirLanguages) {
    const CMainMenuTexts menu;
    const CLPGBarTexts bar;
    const CSettingsTexts settings;
    const CMountDataDlgTexts mountData;
    const CPasswdDlgTexts password;
    // Reading 32775 in all five languages checks the column order of a whole row. The other cells
    // check single columns of other tables.
    const textCase_t cases[] = {
        {menu, 32775, LANG_PL, "Niemiecki"},
        {menu, 32775, LANG_EN, "German"},
        {menu, 32775, LANG_RU, "Германский"},
        {menu, 32775, LANG_IT, "German"},
        {menu, 32775, LANG_DE, "Deutsch"},
        {bar, 1112, LANG_IT, "Mancaza di collegamento"},
        {bar, 1112, LANG_DE, "Keine verbindung"},
        {bar, 1081, LANG_RU, "Бензин"},
        {settings, 1029, LANG_RU, "Усреднение давления[sec]"},
        {settings, 1039, LANG_DE, "Enable LPG injectors current overload control"},
        {mountData, CMultiLangDlgWnd::CAPTION_ID, LANG_EN, "Installation data"},
        {mountData, 1040, LANG_EN, "Set-up date"},
        {password, 1237, LANG_IT, "Per eseguire questa operazione è necessaria la password:"},
    };
    for (const auto& c : cases) {
        setCurrentLanguage(c.language);
        EXPECT_EQ(c.table.text(c.id), c.expected) << c.id << " language " << c.language;
    }
}

}  // namespace
