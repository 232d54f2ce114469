// Text tables: every window has one table that maps the id of each of its controls (or a menu
// command id, a menu position, or -1 for the caption) to the control's text in the five
// languages, and writes the texts of the current language into the window on request.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "errors/ierror.h"
#include "multilang/textwindow.h"

class CMultiLangText : public IErrorHelper<CLangError> {
  public:
    // Entries of one id: (language index, text), in language order.
    using entries_t = std::vector<std::pair<int, std::string>>;

    CMultiLangText() = default;
    ~CMultiLangText() override = default;

    // The text of `id` in the current language. Throws CLangError code 5 when the current
    // language is not 0..4, and code 6 when the table lacks the id or its text in that language.
    virtual std::string text(int32_t id) const;

    // The ids of the table in ascending order.
    std::vector<int32_t> ids() const;

  protected:
    // A table class adds its rows here and calls it from its own constructor.
    virtual void fillTexts() {}
    void checkLang(int language) const;
    // Inserts the entries under `id` unless the table already holds it.
    void insertTexts(int32_t id, entries_t entries);

  private:
    std::map<int32_t, entries_t> m_texts;
};

class CMultiLangRes : public CMultiLangText {
  public:
    // The first row with a given id wins; a later one changes nothing.
    void addText(int32_t id, std::string pl, std::string en, std::string ru, std::string it,
                 std::string de);
    // The same for one of our own texts: the translations come from the catalogs (msgid `pl`
    // under msgctxt `context`); a language they do not translate shows the Polish text.
    void addCatalogText(int32_t id, std::string_view pl, std::string_view context = {});
};

// The table of a view: sets the texts of the window's controls.
class CMultiLangWnd : public CMultiLangRes {
  public:
    // For every id in ascending order sets the text of the control with that id; ids without a
    // control are skipped. Then repaints the window.
    virtual void applyTexts(ITextWindow& window) const;
};

// The table of a dialog: id -1 is the dialog's caption.
class CMultiLangDlgWnd : public CMultiLangWnd {
  public:
    static constexpr int32_t CAPTION_ID = -1;

    void applyTexts(ITextWindow& window) const override;
};

// The table of the main menu: ids 0, 1, ... are the positions of the top-level entries, the
// others are command ids of drop-down items.
class CMultiLangMenu : public CMultiLangRes {
  public:
    // Separators and items that open a submenu keep their texts.
    void applyMenuTexts(ITextMenuBar& menu) const;
};
