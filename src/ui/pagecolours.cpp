/*
 * Gives a window a light grey background and black text, each mapped to the screen's nearest
 * colour, then hands its controls to the control colour manager.
 */
#include "ui/pagecolours.h"

#include <QPalette>
#include <QWidget>

#include "widgets/ctrlcolormanager.h"
#include "widgets/screeninfo.h"

QColor CPageColours::background() {
    return CScreenInfo::instance().nearestColor(QColor(192, 192, 192));
}

void CPageColours::apply(QWidget& window) {
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, background());
    palette.setColor(QPalette::WindowText, CScreenInfo::instance().nearestColor(Qt::black));
    window.setPalette(palette);
    // Without auto-fill the Window colour would not be painted behind the widget.
    window.setAutoFillBackground(true);
    CCtrlColorManager::applyColours(window);
}
