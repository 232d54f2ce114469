/*
 * Shows centred text in colours of its own; each colour passes through the screen's nearest colour
 * before it becomes part of the label's palette.
 */
#include "widgets/colourfield.h"

#include <QPalette>

#include "widgets/screeninfo.h"

CColourField::CColourField(QWidget* parent) : QLabel(parent) {
    // Lets the palette's Window colour fill the field.
    setAutoFillBackground(true);
    setAlignment(Qt::AlignCenter);
}

void CColourField::setColours(const QColor& text, const QColor& background) {
    const CScreenInfo& screen = CScreenInfo::instance();
    const QColor shownText = screen.nearestColor(text);
    const QColor shownBackground = screen.nearestColor(background);
    // Skips the update only when the field already has its own palette with the same colours; the
    // first call always sets one, so the field stops following its parent's palette.
    if (testAttribute(Qt::WA_SetPalette) && shownText == textColour() &&
        shownBackground == backgroundColour()) {
        return;
    }
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, shownText);
    colours.setColor(QPalette::Window, shownBackground);
    setPalette(colours);
    update();
}

QColor CColourField::textColour() const {
    return palette().color(QPalette::WindowText);
}

QColor CColourField::backgroundColour() const {
    return palette().color(QPalette::Window);
}
