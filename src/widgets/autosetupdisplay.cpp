/*
 * Shows the autocalibration page's live panel. create places the widget and lays out the
 * engine-speed gauge, a lambda strip along the bottom and the injection-time bars to the right of
 * the gauge; showSample then feeds each sample into them, laying the bars out again when the
 * number of cylinders changes. The gauge dial and the lambda bar's static parts are cached in a
 * background pixmap. layOut, redrawAll and a size change discard that pixmap, and paintEvent
 * rebuilds it on demand before drawing only the moving parts over it.
 */
#include "widgets/autosetupdisplay.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "diag/diag.h"
#include "widgets/analogdisplay.h"

namespace {

const QColor GREY(192, 192, 192);

// The gauge's square (design coordinates, from the panel's top-left corner).
constexpr int RPM_SIDE = 340;
constexpr int RPM_LEFT = 20;
// The lambda bar's strip above the panel's bottom, and the bars' distance from the gauge.
constexpr int LAMBDA_TOP_ABOVE_BOTTOM = 75;
constexpr int LAMBDA_BOTTOM_ABOVE_BOTTOM = 5;
constexpr int LAMBDA_LEFT = 2;
constexpr int BARS_GAP = 30;
constexpr int BARS_RIGHT = 20;

}  // namespace

CAutoSetupDisplay::CAutoSetupDisplay(QWidget* owner, const CScreenInfo& screen)
    : CCompCtrl(owner), m_screen(screen), m_rpm(screen), m_lambda(screen), m_bars(screen) {
    // The cached background covers every pixel, so Qt need not erase the widget before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CAutoSetupDisplay::create(const QRect& rect, int injCount) {
    place(rect);
    layOut(injCount);
}

void CAutoSetupDisplay::layOut(int injCount) {
    m_injCount = injCount;
    // Example at scale 1 and a height of 300: the lambda strip runs from row 225 to row 295, and
    // the gauge side is min(340, 225) = 225.
    const int lambdaTop = height() - m_screen.scaleY(LAMBDA_TOP_ABOVE_BOTTOM);
    const int lambdaBottom = height() - m_screen.scaleY(LAMBDA_BOTTOM_ABOVE_BOTTOM);
    // The gauge keeps square and fits above the lambda bar.
    const int side = std::min(m_screen.scaleY(RPM_SIDE), lambdaTop);
    m_rpm.create(this, QRect(m_screen.scaleX(RPM_LEFT), 0, side, side));
    m_lambda.create(this,
                    QRect(LAMBDA_LEFT, lambdaTop, width() - LAMBDA_LEFT, lambdaBottom - lambdaTop),
                    LAMBDA_SEGMENTS);
    const int barsLeft = m_rpm.rect().right() + m_screen.scaleX(BARS_GAP);
    const int barsRight = width() - m_screen.scaleX(BARS_RIGHT);
    m_bars.create(this, QRect(barsLeft, 0, barsRight - barsLeft, lambdaTop),
                  CAnalogDisplay::barCount(injCount), 0, BAR_MAXIMUM_MS);
    m_background = QPixmap();
    update();
}

void CAutoSetupDisplay::showSample(const diag_t& sample,
                                   const std::vector<std::pair<double, double>>& times) {
    const int count = static_cast<int>(times.size());
    // An empty vector gives barCount(0), which is 4 bars.
    if (CAnalogDisplay::barCount(count) != m_bars.channelCount()) {
        layOut(count);
    }
    for (int i = 0; i < count; ++i) {
        m_bars.setValues(i, times[static_cast<size_t>(i)].first,
                         times[static_cast<size_t>(i)].second);
    }
    m_rpm.setValue(engineRpm(sample.period));
    m_lambda.setValue(inputVolts(sample.lambda));
}

void CAutoSetupDisplay::redrawAll() {
    m_background = QPixmap();
    // The bars are not drawn by this panel's paintEvent, so they are repainted on their own.
    repaint();
    m_bars.repaint();
}

void CAutoSetupDisplay::resizeEvent(QResizeEvent* event) {
    CCompCtrl::resizeEvent(event);
    // Keeps the bar values shown across layOut, which creates the bars again.
    std::vector<CInjTimesBarDisplay::channel_t> shown;
    for (int i = 0; i < m_bars.channelCount(); ++i) {
        shown.push_back(m_bars.channel(i));
    }
    layOut(m_injCount);
    for (size_t i = 0; i < shown.size(); ++i) {
        m_bars.setValues(static_cast<int>(i), shown[i].petrol, shown[i].lpg);
    }
}

void CAutoSetupDisplay::paintEvent(QPaintEvent* event) {
    const qreal ratio = devicePixelRatioF();
    // Built at the device pixel ratio so it stays sharp on high-density screens; a changed size or
    // ratio makes the old pixmap unusable.
    if (m_background.isNull() || m_background.size() != size() * ratio) {
        m_background = QPixmap(size() * ratio);
        m_background.setDevicePixelRatio(ratio);
        m_background.fill(m_screen.nearestColor(GREY));
        QPainter painter(&m_background);
        m_rpm.paintDial(painter);
        m_lambda.paintStatic(painter);
    }
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawPixmap(0, 0, m_background);
    m_rpm.paintMoving(painter);
    m_lambda.paintMoving(painter);
}
