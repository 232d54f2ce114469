/*
 * Draws a grey panel of four LEDs stacked from 1/4 at the bottom to 1/1 at the top, each labelled
 * to its right. resizeEvent sizes and places the LEDs from rowRect. paintEvent positions the
 * labels from the LEDs' geometry, so the labels follow the last layout.
 */
#include "widgets/console.h"

#include <QPainter>
#include <algorithm>

#include "widgets/screeninfo.h"

namespace {

constexpr const char* LABELS[CConsole::LED_COUNT] = {"1/4", "1/2", "3/4", "1/1"};

}  // namespace

CConsole::CConsole(QWidget* owner) : CCompCtrl(owner) {
    for (auto& led : m_leds) {
        // The LEDs are children of the console, so Qt deletes them with it.
        led = new CLed(this);
    }
}

void CConsole::setLeds(const std::array<bool, LED_COUNT>& on) {
    for (int i = 0; i < LED_COUNT; ++i) {
        led(i).setOn(on[static_cast<size_t>(i)]);
    }
}

QRect CConsole::rowRect(int index) const {
    const int margin = height() / 16;
    const int rowHeight = (height() - 2 * margin) / LED_COUNT;
    // Index 0 is the bottom row. Example at a height of 160: the margin is 10, rows are 35 high,
    // and index 0 starts at 10 + 3 × 35 = 115.
    const int fromTop = LED_COUNT - 1 - index;
    return QRect(0, margin + fromTop * rowHeight, width(), rowHeight);
}

void CConsole::resizeEvent(QResizeEvent* event) {
    CCompCtrl::resizeEvent(event);
    for (int i = 0; i < LED_COUNT; ++i) {
        const QRect row = rowRect(i);
        // Each LED is a square at most three fifths of its row high and a third of the width wide,
        // set in by width/8 from the left and centred on the row.
        const int side = std::min(row.height() * 3 / 5, width() / 3);
        led(i).setGeometry(width() / 8, row.center().y() - side / 2, side, side);
    }
}

void CConsole::paintEvent(QPaintEvent* /*event*/) {
    const CScreenInfo& screen = CScreenInfo::instance();
    QPainter painter(this);
    painter.fillRect(rect(), screen.nearestColor(QColor(140, 140, 140)));
    painter.setPen(screen.nearestColor(Qt::white));
    QFont labels = font();
    labels.setBold(true);
    labels.setPixelSize(std::max(8, rowRect(0).height() / 4));
    painter.setFont(labels);
    for (int i = 0; i < LED_COUNT; ++i) {
        const QRect row = rowRect(i);
        const int textLeft = led(i).geometry().right() + width() / 10;
        painter.drawText(QRect(textLeft, row.top(), width() - textLeft, row.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(LABELS[i]));
    }
}
