/*
 * Paints a round lamp centred in the widget, in its chosen colour when on and in a much darker
 * shade of that colour when off; both colours pass through the screen's nearest-colour mapping.
 */
#include "widgets/led.h"

#include <QPainter>
#include <algorithm>

#include "widgets/screeninfo.h"

CLed::CLed(QWidget* parent) : QWidget(parent) {}

void CLed::setOn(bool on) {
    if (on != m_on) {
        m_on = on;
        update();
    }
}

void CLed::setColour(const QColor& lit) {
    m_lit = lit;
    update();
}

void CLed::paintEvent(QPaintEvent* /*event*/) {
    const CScreenInfo& screen = CScreenInfo::instance();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The side is the shorter edge less 2, which keeps the outline inside the widget. Example: 20
    // by 30 gives side 18, placed at (1, 6).
    const int side = std::min(width(), height()) - 2;
    const QRect lamp((width() - side) / 2, (height() - side) / 2, side, side);
    // Off, the lamp keeps a trace of its colour, as an unlit LED does.
    const QColor face = m_on ? m_lit : m_lit.darker(400);
    painter.setPen(QPen(screen.nearestColor(QColor(40, 40, 40)), 1));
    painter.setBrush(screen.nearestColor(face));
    painter.drawEllipse(lamp);
}
