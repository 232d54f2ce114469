// Scales a window laid out for the 1024 x 746 design screen to the real screen: its font, and the
// geometry and font of its child controls. A base of the pages and dialogs.
#pragma once

#include "widgets/screeninfo.h"

class QWidget;

class CScaledForm {
  public:
    // Does nothing when the screen model does not scale.
    static void scaleForm(QWidget& window, const CScreenInfo& screen = CScreenInfo::instance());

    // The Windows logical height (negative pixel height) of a widget's font.
    static int logicalHeightOf(const QWidget& widget);

  private:
    static void scaleChildren(QWidget& parent, const CScreenInfo& screen);
};
