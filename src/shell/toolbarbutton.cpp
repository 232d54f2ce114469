/*
 * Draws a toolbar button whose text is fitted by CTextFit into the button less a margin, starting
 * from a 12-pixel font. paintEvent lets the style draw the button without text and then draws the
 * fitted text itself. faceFont and faceFlags run the same fit, so callers see what is painted.
 */
#include "shell/toolbarbutton.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

#include "shell/textfit.h"

namespace {

constexpr int MAXIMUM_PIXELS = 12;

}  // namespace

CToolBarButton::CToolBarButton(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setFocusPolicy(Qt::NoFocus);
}

QSize CToolBarButton::sizeHint() const {
    return {WIDTH, HEIGHT};
}

QSize CToolBarButton::minimumSizeHint() const {
    return {WIDTH, HEIGHT};
}

QRect CToolBarButton::faceRect() const {
    // Removing 3 pixels from each side and 2 from top and bottom turns 82 x 30 into 76 x 26 for
    // the text.
    return rect().adjusted(3, 2, -3, -2);
}

QFont CToolBarButton::faceFont() const {
    // faceFont and faceFlags each run the full fit search again.
    return CTextFit::fit(baseFont(), faceRect(), Qt::AlignCenter, text()).font;
}

int CToolBarButton::faceFlags() const {
    return CTextFit::fit(baseFont(), faceRect(), Qt::AlignCenter, text()).flags;
}

QFont CToolBarButton::baseFont() const {
    QFont base = font();
    // The widget font's family and weight stay; only its size is set to the 12-pixel starting
    // point.
    base.setPixelSize(MAXIMUM_PIXELS);
    return base;
}

void CToolBarButton::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The text is cleared so that the style draws only the button, and the fitted text is drawn
    // afterwards.
    option.text.clear();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);

    const CTextFit::fit_t face = CTextFit::fit(baseFont(), faceRect(), Qt::AlignCenter, text());
    painter.setFont(face.font);
    const QPalette::ColorRole role = QPalette::ButtonText;
    QRect area = faceRect();
    if (isDown() || isChecked()) {
        // Pressed faces sink by a pixel, as the buttons' pictures did.
        area.translate(1, 1);
    }
    // isEnabled makes the style use the disabled text colour when the button is off.
    style()->drawItemText(&painter, area, face.flags, palette(), isEnabled(), text(), role);
}
