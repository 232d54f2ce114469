/*
 * Keeps each table as a map from id to (language, text) pairs and answers text() for the current
 * language, throwing CLangError with this file's name when the language or the pair is missing.
 * Rows arrive through addText or addCatalogText, both ending in insertTexts. The apply methods
 * walk a window's ids or a menu bar's entries and write the texts through the window interfaces.
 */
#include "multilang/multilang.h"

#include <algorithm>

#include "multilang/textcatalog.h"
#include "multilang/translate.h"

namespace {
const char* const FILE_NAME = "multilang";
}

std::string CMultiLangText::text(int32_t id) const {
    // The language is read once, so the check and the search below use the same value.
    const int language = getLanguage();
    checkLang(language);
    const auto row = m_texts.find(id);
    if (row == m_texts.end()) {
        throwError(6, "CMultiLangText::text()", __LINE__, FILE_NAME);
    }
    const auto& entries = row->second;
    // This is a linear search by language value over the few pairs of a row, so the order of the
    // pairs does not matter.
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [language](const auto& e) { return e.first == language; });
    if (entry == entries.end()) {
        throwError(6, "CMultiLangText::text()", __LINE__, FILE_NAME);
    }
    return entry->second;
}

std::vector<int32_t> CMultiLangText::ids() const {
    std::vector<int32_t> result;
    result.reserve(m_texts.size());
    for (const auto& row : m_texts) {
        result.push_back(row.first);
    }
    return result;
}

void CMultiLangText::checkLang(int language) const {
    if (language < LANG_PL || language >= LANGUAGE_COUNT) {
        throwError(5, "CMultiLangText::checkLang()", __LINE__, FILE_NAME);
    }
}

void CMultiLangText::insertTexts(int32_t id, entries_t entries) {
    m_texts.try_emplace(id, std::move(entries));
}

void CMultiLangRes::addText(int32_t id, std::string pl, std::string en, std::string ru,
                            std::string it, std::string de) {
    insertTexts(id, entries_t{{LANG_PL, std::move(pl)},
                              {LANG_EN, std::move(en)},
                              {LANG_RU, std::move(ru)},
                              {LANG_IT, std::move(it)},
                              {LANG_DE, std::move(de)}});
}

void CMultiLangRes::addCatalogText(int32_t id, std::string_view pl, std::string_view context) {
    entries_t entries{{LANG_PL, std::string(pl)}};
    for (int language = LANG_PL + 1; language < LANGUAGE_COUNT; ++language) {
        const auto text = catalogText(pl, language, context);
        // A language the catalogs do not translate gets the Polish text, so a catalog row holds
        // every language, and text() cannot fail with code 6 on it.
        entries.emplace_back(language, std::string(text ? *text : pl));
    }
    insertTexts(id, std::move(entries));
}

void CMultiLangWnd::applyTexts(ITextWindow& window) const {
    for (const int32_t id : ids()) {
        if (window.hasControl(id)) {
            window.setControlText(id, text(id));
        }
    }
    window.repaint();
}

void CMultiLangDlgWnd::applyTexts(ITextWindow& window) const {
    CMultiLangWnd::applyTexts(window);
    // The caption is set after the controls and the repaint. A dialog table without a row -1
    // throws code 6 here.
    window.setCaption(text(CAPTION_ID));
}

void CMultiLangMenu::applyMenuTexts(ITextMenuBar& menu) const {
    const int entries = menu.entryCount();
    for (int entry = 0; entry < entries; ++entry) {
        // The entry's position doubles as its id, so the table needs rows 0 up to entryCount()-1;
        // a missing one throws code 6. Item ids above 0 likewise need rows.
        menu.setEntryText(entry, text(entry));
        const int items = menu.itemCount(entry);
        for (int item = 0; item < items; ++item) {
            // Separators (0) and submenus (-1) have no text of their own in the table.
            const int32_t id = menu.itemId(entry, item);
            if (id > 0) {
                menu.setItemText(entry, item, text(id));
            }
        }
    }
    menu.redraw();
}
