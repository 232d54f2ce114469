// Colours of the child controls of a page, a dialog or the status bar: static texts on the page
// grey, edit fields and list boxes on a faint snow white, all with black text. Buttons, scroll
// bars, the window itself and controls that set their own palette keep their colours.
#pragma once

#include <QColor>

class QWidget;
class CScreenInfo;

class CCtrlColorManager {
  public:
    enum class ctrlKind_t { staticText, edit, listBox, other };

    struct colours_t {
        QColor text;
        QColor background;
    };

    static ctrlKind_t kindOf(const QWidget& control);
    // The colours of a kind, as the screen shows them; `other` has none (invalid colours).
    static colours_t coloursOf(ctrlKind_t kind, const CScreenInfo& screen);

    // Colours every descendant control of the window by its kind.
    static void applyColours(QWidget& window);
    static void applyColours(QWidget& window, const CScreenInfo& screen);

  private:
    static void colourControl(QWidget& control, const CScreenInfo& screen);
};
