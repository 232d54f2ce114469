// The layout of the pages that show one read-only text above a row of two buttons (error codes,
// device information): the text fills the page, the buttons sit centred below it.
#pragma once

class QPlainTextEdit;
class QPushButton;
class QWidget;

class CTextPageLayout {
  public:
    // Design width of the buttons.
    static constexpr int BUTTON_WIDTH = 220;

    static void build(QWidget& page, QPlainTextEdit& text, QPushButton& first, QPushButton& second);
};
