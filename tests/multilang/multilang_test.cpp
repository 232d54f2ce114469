/*
 * Exercises the multi-language text tables in three ways: looking up a row's text in the current
 * language, the CLangError codes thrown when a language or row is missing, and how a table pushes
 * its texts into a window or a menu bar. CFakeWindow and CFakeMenuBar implement ITextWindow and
 * ITextMenuBar in memory. They keep what was set and in which order, so tests can check both the
 * content and the call sequence. The current language is process-wide state, so the fixture sets
 * it back to Polish after every test.
 */
#include "multilang/multilang.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "multilang/texttables.h"
#include "multilang/translate.h"

namespace {

// A window with a fixed set of controls that records what the table does to it.
class CFakeWindow : public ITextWindow {
  public:
    // Every control starts with the text "layout", so a control the table never touched still
    // reads "layout" afterwards.
    explicit CFakeWindow(const std::vector<int32_t>& controlIds) {
        for (const int32_t id : controlIds) {
            m_controls[id] = "layout";
        }
    }

    bool hasControl(int32_t id) const override { return m_controls.contains(id); }
    void setControlText(int32_t id, const std::string& text) override {
        // at() throws for an id the window lacks. A table that sets a control it did not first
        // find through hasControl therefore fails the test instead of adding a control.
        m_controls.at(id) = text;
        m_log.push_back("text " + std::to_string(id));
    }
    void setCaption(const std::string& text) override {
        m_caption = text;
        m_log.push_back("caption");
    }
    void repaint() override { m_log.push_back("repaint"); }

    std::map<int32_t, std::string> m_controls;
    std::string m_caption = "layout caption";
    std::vector<std::string> m_log;
};

struct fakeItem_t {
    int32_t id;
    std::string text;
};

struct fakeEntry_t {
    std::string text;
    std::vector<fakeItem_t> items;
};

class CFakeMenuBar : public ITextMenuBar {
  public:
    explicit CFakeMenuBar(std::vector<fakeEntry_t> entries) : m_entries(std::move(entries)) {}

    int entryCount() const override { return static_cast<int>(m_entries.size()); }
    void setEntryText(int entry, const std::string& text) override {
        m_entries.at(entry).text = text;
    }
    int itemCount(int entry) const override {
        return static_cast<int>(m_entries.at(entry).items.size());
    }
    // Separators and submenus are items too, told apart only by the SEPARATOR_ID and SUBMENU_ID
    // values in their id.
    int32_t itemId(int entry, int item) const override {
        return m_entries.at(entry).items.at(item).id;
    }
    void setItemText(int entry, int item, const std::string& text) override {
        m_entries.at(entry).items.at(item).text = text;
    }
    void redraw() override { ++m_redraws; }

    std::vector<fakeEntry_t> m_entries;
    int m_redraws = 0;
};

// A table whose one row lacks every language but Polish.
class CPolishOnlyTexts : public CMultiLangRes {
  public:
    CPolishOnlyTexts() {
        // The arguments after the id go Polish, English, Russian, Italian, German.
        addText(7, "siedem", "seven", "семь", "sette", "sieben");
        // Row 8 gets only a Polish text, so every other language must throw for it.
        insertTexts(8, {{LANG_PL, "osiem"}});
    }
};

class MultiLang : public ::testing::Test {
  protected:
    void TearDown() override { setCurrentLanguage(LANG_PL); }
};

// If text() returns, the test fails without stopping. Otherwise the check looks at the error's
// class name, its code, the method named as where, the "multilang" file and a positive line.
void expectLangError(const CMultiLangText& table, int32_t id, int32_t code, const char* where) {
    try {
        (void)table.text(id);
        ADD_FAILURE() << "no throw for id " << id;
    } catch (const IError& e) {
        EXPECT_STREQ(e.getClassName(), "CLangError");
        EXPECT_EQ(e.getCode(), code);
        EXPECT_EQ(e.getWhere(), where);
        EXPECT_EQ(e.getFile(), "multilang");
        EXPECT_GT(e.getLine(), 0);
    }
}

TEST_F(MultiLang, textGivesTheCurrentLanguageAndNeverFallsBackToAnother) {
    const CPolishOnlyTexts table;
    EXPECT_EQ(table.text(7), "siedem");
    EXPECT_EQ(table.text(8), "osiem");
    setCurrentLanguage(LANG_IT);
    EXPECT_EQ(table.text(7), "sette");
    // In Italian, row 8 has no text, so code 6 is thrown rather than the Polish "osiem". An id
    // with no row at all gives the same code.
    expectLangError(table, 8, 6, "CMultiLangText::text()");
    expectLangError(table, 9, 6, "CMultiLangText::text()");
}

TEST_F(MultiLang, languageOutsideTheFiveThrowsCode5BeforeTheIdIsLookedUp) {
    const CPolishOnlyTexts table;
    // LANGUAGE_COUNT is one past the last language and -1 is below the first. Both fail with code
    // 5 even for id 7, which exists, so the language is checked before the row.
    for (const int language : {LANGUAGE_COUNT, -1}) {
        setCurrentLanguage(language);
        expectLangError(table, 7, 5, "CMultiLangText::checkLang()");
        expectLangError(table, 9, 5, "CMultiLangText::checkLang()");
    }
}

TEST_F(MultiLang, firstRowOfAnIdWinsAndIdsAreAscending) {
    CMultiLangRes table;
    table.addText(5, "pięć", "five", "пять", "cinque", "fünf");
    table.addText(-1, "tytuł", "title", "заголовок", "titolo", "Titel");
    // The second row for id 5 is dropped, so German still gives "fünf". ids() puts -1 ahead of 5
    // whatever the order of adding.
    table.addText(5, "inne", "other", "другое", "altro", "andere");
    EXPECT_EQ(table.ids(), (std::vector<int32_t>{-1, 5}));
    setCurrentLanguage(LANG_DE);
    EXPECT_EQ(table.text(5), "fünf");
}

TEST_F(MultiLang, viewTableSetsPresentControlsInAscendingOrderThenRepaints) {
    setCurrentLanguage(LANG_EN);
    const CErrCodesTexts table;  // ids 1011 and 1048
    // 1011 is missing; 1099 is a control the table does not know.
    CFakeWindow window({1048, 1099});
    // Only 1048 is both in the table and in the window, so it alone is set. 1011 is skipped rather
    // than created, 1099 keeps its layout text, a view table leaves the caption alone, and repaint
    // comes last.
    table.applyTexts(window);
    EXPECT_EQ(window.m_controls.at(1048), "Read from device");
    EXPECT_EQ(window.m_controls.at(1099), "layout");
    EXPECT_FALSE(window.m_controls.contains(1011));
    EXPECT_EQ(window.m_caption, "layout caption");
    EXPECT_EQ(window.m_log, (std::vector<std::string>{"text 1048", "repaint"}));

    const CSettingsTexts settings;
    // The window lists its controls out of order, yet the log shows them set in ascending id
    // order. The table walks its own ids and asks the window about each one.
    CFakeWindow full({1041, 1019, 1025, 1039});
    settings.applyTexts(full);
    EXPECT_EQ(full.m_log, (std::vector<std::string>{"text 1019", "text 1025", "text 1039",
                                                    "text 1041", "repaint"}));
    EXPECT_EQ(full.m_controls.at(1019), "LPG injectors warming");
}

TEST_F(MultiLang, dialogTableAlsoSetsTheCaptionFromIdMinusOne) {
    setCurrentLanguage(LANG_DE);
    const CNoConnectionDlgTexts table;
    CFakeWindow dialog({1, 2, 1290});
    // The caption comes from row CAPTION_ID and is set last, after the controls and the repaint.
    table.applyTexts(dialog);
    EXPECT_EQ(dialog.m_caption, "Keine Verbindung mit dem Gerät");
    EXPECT_EQ(dialog.m_controls.at(1), "Im Demomodus starten");
    EXPECT_EQ(dialog.m_controls.at(2), "Ohne Verbindung starten");
    EXPECT_EQ(dialog.m_log.back(), "caption");

    // A dialog table without a caption row fails at the caption, after the controls.
    CMultiLangDlgWnd noCaption;
    CFakeWindow empty({});
    try {
        // With no rows there are no controls to set, so repaint is logged before the caption
        // lookup throws code 6.
        noCaption.applyTexts(empty);
        FAIL() << "no throw";
    } catch (const IError& e) {
        EXPECT_EQ(e.getCode(), 6);
    }
    EXPECT_EQ(empty.m_log, (std::vector<std::string>{"repaint"}));
}

TEST_F(MultiLang, menuTextsReplaceEntriesAndCommandsButNotSeparatorsOrSubmenus) {
    setCurrentLanguage(LANG_RU);
    const CMainMenuTexts table;
    // Top-level entries are matched by position and items by id. 32776 and 32775 sit in swapped
    // places, yet each gets its own text, while the separator and the submenu keep theirs.
    CFakeMenuBar menu({
        {"Plik", {{57665, "Wyjście"}}},
        {"Język",
         {{32772, "Polski"},
          {32773, "Angielski"},
          {ITextMenuBar::SEPARATOR_ID, ""},
          {32774, "Rosyjski"},
          {32776, "Włoski"},
          {32775, "Niemiecki"},
          {ITextMenuBar::SUBMENU_ID, "Więcej"}}},
        {"O programie", {{57664, "O programie ORVEN..."}}},
    });
    table.applyMenuTexts(menu);

    EXPECT_EQ(menu.m_entries[0].text, "Файл");
    EXPECT_EQ(menu.m_entries[1].text, "Язык");
    EXPECT_EQ(menu.m_entries[2].text, "Информация");
    EXPECT_EQ(menu.m_entries[0].items[0].text, "Выход");
    const auto& languages = menu.m_entries[1].items;
    ASSERT_EQ(languages.size(), 7u);
    EXPECT_EQ(languages[0].text, "Польский");
    EXPECT_EQ(languages[2].text, "");
    EXPECT_EQ(languages[2].id, ITextMenuBar::SEPARATOR_ID);
    EXPECT_EQ(languages[4].text, "Итальянский");  // 32776
    EXPECT_EQ(languages[5].text, "Германский");   // 32775
    EXPECT_EQ(languages[6].text, "Więcej");
    EXPECT_EQ(languages[6].id, ITextMenuBar::SUBMENU_ID);
    EXPECT_EQ(menu.m_entries[2].items[0].text, "О программе ORVEN...");
    // The bar is redrawn once, after all the texts are set.
    EXPECT_EQ(menu.m_redraws, 1);
}

}  // namespace
