// The colours of the program's own windows (pages, the status bar, dialogs): light grey
// background, and the control colours of CCtrlColorManager, so that static texts sit on the
// window's own grey.
#pragma once

#include <QColor>

class QWidget;

class CPageColours {
  public:
    static QColor background();
    // Colours the window and its controls.
    static void apply(QWidget& window);
};
