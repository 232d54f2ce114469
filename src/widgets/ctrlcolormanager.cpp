/*
 * Sorts each descendant control of a window into a kind by its Qt class, then gives static texts,
 * edit fields and list controls a text colour and a background colour, each passed through the
 * screen's nearest-colour mapping. applyColours walks every descendant and hands it to
 * colourControl. colourControl skips kind other and any control whose palette was set somewhere
 * else, then writes the palette and marks the control with a property, so that a later pass may
 * colour it again.
 */
#include "widgets/ctrlcolormanager.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include "widgets/screeninfo.h"

namespace {

// Marks the controls coloured here, so that colouring again is harmless while controls that
// chose their own palette are left alone.
constexpr const char* COLOURED_PROPERTY = "orvenCtrlColoured";

}  // namespace

// Labels are tested first, so any QLabel is static text before the other casts are tried.
CCtrlColorManager::ctrlKind_t CCtrlColorManager::kindOf(const QWidget& control) {
    if (qobject_cast<const QLabel*>(&control) != nullptr) {
        return ctrlKind_t::staticText;
    }
    if (qobject_cast<const QLineEdit*>(&control) != nullptr ||
        qobject_cast<const QTextEdit*>(&control) != nullptr ||
        qobject_cast<const QPlainTextEdit*>(&control) != nullptr ||
        qobject_cast<const QAbstractSpinBox*>(&control) != nullptr) {
        return ctrlKind_t::edit;
    }
    // Combo boxes join the item views and get the same Text and Base colours as list boxes.
    if (qobject_cast<const QAbstractItemView*>(&control) != nullptr ||
        qobject_cast<const QComboBox*>(&control) != nullptr) {
        return ctrlKind_t::listBox;
    }
    return ctrlKind_t::other;
}

CCtrlColorManager::colours_t CCtrlColorManager::coloursOf(ctrlKind_t kind,
                                                          const CScreenInfo& screen) {
    switch (kind) {
        case ctrlKind_t::staticText:
            return {screen.nearestColor(Qt::black), screen.nearestColor(QColor(192, 192, 192))};
        case ctrlKind_t::edit:
        case ctrlKind_t::listBox:
            return {screen.nearestColor(Qt::black), screen.nearestColor(QColor(255, 250, 250))};
        case ctrlKind_t::other:
            break;
    }
    // Kind other leaves the switch and yields default-constructed, invalid colours.
    return {};
}

void CCtrlColorManager::applyColours(QWidget& window) {
    applyColours(window, CScreenInfo::instance());
}

void CCtrlColorManager::applyColours(QWidget& window, const CScreenInfo& screen) {
    // findChildren searches recursively, so controls inside group boxes or other containers are
    // reached too; the window itself is not in the list.
    const auto controls = window.findChildren<QWidget*>();
    for (QWidget* control : controls) {
        colourControl(*control, screen);
    }
}

void CCtrlColorManager::colourControl(QWidget& control, const CScreenInfo& screen) {
    const ctrlKind_t kind = kindOf(control);
    if (kind == ctrlKind_t::other) {
        return;
    }
    // This function's own setPalette also sets WA_SetPalette, so the property is what tells our
    // palette apart from one chosen elsewhere: a marked control is recoloured, an unmarked one
    // with an explicit palette is left alone.
    const bool colouredHere = control.property(COLOURED_PROPERTY).toBool();
    if (control.testAttribute(Qt::WA_SetPalette) && !colouredHere) {
        return;
    }
    const colours_t colours = coloursOf(kind, screen);
    QPalette palette = control.palette();
    // A label paints with WindowText and Window, and its Window colour shows only when auto-fill
    // is on.
    if (kind == ctrlKind_t::staticText) {
        palette.setColor(QPalette::WindowText, colours.text);
        palette.setColor(QPalette::Window, colours.background);
        control.setAutoFillBackground(true);
    } else {
        // Edits and lists draw their text and their field with the Text and Base roles.
        palette.setColor(QPalette::Text, colours.text);
        palette.setColor(QPalette::Base, colours.background);
    }
    control.setPalette(palette);
    control.setProperty(COLOURED_PROPERTY, true);
}
