/*
 * Draws the dashboard panel: temperature, engine speed and pressure dials across the top, a lambda
 * bar along the bottom and per-injector petrol and LPG time bars in the gap between them.
 * Positions come from design rectangles scaled by the screen, while the bars' height is whatever
 * the dials and the lambda bar leave. Each sample sets the dials and the bars, repeating the
 * measured channels over the remaining injectors when the engine signal mode measures fewer.
 * Static faces are rendered into a cached pixmap, rebuilt when cleared or when the size changes;
 * every paint copies it and draws the moving parts on top.
 */
#include "widgets/analogdisplay.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <array>
#include <vector>

#include "data/settings.h"
#include "diag/diag.h"

namespace {

// The panel's fill, mapped through the screen's nearest colour when the cache is rendered.
const QColor GREY(192, 192, 192);

// Design rectangles (left, top, right, bottom) of the gauges.
constexpr int RPM_RECT[] = {280, 0, 620, 340};
constexpr int TEMPERATURE_RECT[] = {0, 0, 280, 280};
constexpr int PRESSURE_RECT[] = {620, 0, 900, 280};
// The lambda bar runs from this far above the panel's bottom ...
constexpr int LAMBDA_TOP_ABOVE_BOTTOM = 75;
// ... to this far above it.
constexpr int LAMBDA_BOTTOM_ABOVE_BOTTOM = 5;
constexpr int LAMBDA_LEFT = 2;
// The bars keep this far from both sides of the panel.
constexpr int BARS_SIDE = 150;

// Engine signal mode bits that limit how many channels carry their own times: HALF_SEQUENTIAL
// leaves two, NON_SEQUENTIAL one.
constexpr uint8_t HALF_SEQUENTIAL = ENGINE_SIGNAL_CONTROL_TYPE1;
constexpr uint8_t NON_SEQUENTIAL = ENGINE_SIGNAL_CONTROL_TYPE2;

struct channelTimes_t {
    double petrol;
    double lpg;
};

// Turns one channel's raw entry into milliseconds: petrol from its time field, LPG from the whole
// entry.
channelTimes_t channelTimes(const diag_t& sample, int channel) {
    const injEntry_t& used = sample.channelEntry(static_cast<size_t>(channel));
    return {injectionTimeMs(used.time), lpgTimeMs(used)};
}

}  // namespace

CAnalogDisplay::CAnalogDisplay(QWidget* owner, const CScreenInfo& screen)
    : CCompCtrl(owner),
      m_screen(screen),
      m_rpm(screen),
      m_temperature(screen),
      m_pressure(screen),
      m_lambda(screen),
      m_bars(screen) {
    // The background pixmap covers the whole widget, so the toolkit need not clear it before
    // painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int CAnalogDisplay::barCount(int injCount) {
    // A count of zero or less shows four bars; any other count is capped at the sample's channel
    // count.
    return injCount <= 0 ? 4 : std::min(injCount, SAMPLE_CHANNELS);
}

void CAnalogDisplay::create(const QRect& rect, int injCount) {
    // Placed first, because layOut reads width() and height().
    place(rect);
    layOut(injCount);
}

void CAnalogDisplay::layOut(int injCount) {
    // Turns a design rectangle given as left, top, right, bottom into a QRect, scaling each edge
    // on its own so that neighbouring dials share their scaled edges: RPM_RECT's 280 to 620
    // becomes scaleX(280) to scaleX(620).
    const auto scaled = [this](const int(&r)[4]) {
        const int left = m_screen.scaleX(r[0]);
        const int top = m_screen.scaleY(r[1]);
        return QRect(left, top, m_screen.scaleX(r[2]) - left, m_screen.scaleY(r[3]) - top);
    };
    m_injCount = injCount;
    m_rpm.create(this, scaled(RPM_RECT));
    m_temperature.create(this, scaled(TEMPERATURE_RECT));
    m_pressure.create(this, scaled(PRESSURE_RECT));

    // Measured up from the bottom, so the lambda bar stays at the bottom at any panel height.
    const int lambdaTop = height() - m_screen.scaleY(LAMBDA_TOP_ABOVE_BOTTOM);
    const int lambdaBottom = height() - m_screen.scaleY(LAMBDA_BOTTOM_ABOVE_BOTTOM);
    m_lambda.create(this,
                    QRect(LAMBDA_LEFT, lambdaTop, width() - LAMBDA_LEFT, lambdaBottom - lambdaTop),
                    LAMBDA_SEGMENTS);

    const int barsLeft = m_screen.scaleX(BARS_SIDE);
    const int barsRight = width() - m_screen.scaleX(BARS_SIDE);
    // The bars start under the engine speed dial and end at the lambda bar's top.
    const int barsTop = m_rpm.rect().top() + m_rpm.rect().height();
    m_bars.create(this, QRect(barsLeft, barsTop, barsRight - barsLeft, lambdaTop - barsTop),
                  barCount(injCount), 0, BAR_MAXIMUM_MS);
    // Dropping the cache makes the next paint render the dials at their new places.
    m_background = QPixmap();
    update();
}

void CAnalogDisplay::setEngineSpeed(double rpm) {
    m_rpm.setValue(rpm);
}

void CAnalogDisplay::setTemperature(double celsius) {
    m_temperature.setValue(celsius);
}

void CAnalogDisplay::setPressure(double kPa) {
    m_pressure.setValue(kPa);
}

void CAnalogDisplay::setLambdaVolts(double volts) {
    m_lambda.setValue(volts);
}

void CAnalogDisplay::setChannelTimes(int i, double petrolMs, double lpgMs) {
    m_bars.setValues(i, petrolMs, lpgMs);
}

void CAnalogDisplay::updateFromSample(const diag_t& sample, const settings_t& settings) {
    // Capped at 255 so the unsigned count fits the int comparisons below.
    const int injCount = static_cast<int>(std::min<uint32_t>(settings.m_devInfo.m_injCount, 255));
    // Bar counts are compared rather than injector counts: going from 0 to 4 injectors shows four
    // bars either way and is not laid out again.
    if (barCount(injCount) != barCount(m_injCount)) {
        // The controller changed under the open panel: lay the bars out for its injectors.
        layOut(injCount);
    }
    m_injCount = injCount;
    const uint8_t behaviour = settings.m_engineSignalBehavior;
    // With 6 injectors and HALF_SEQUENTIAL set, measured is 2 and repeats is true; bars 2 to 5
    // then copy channels 0, 1, 0, 1.
    int measured = injCount;
    if ((behaviour & HALF_SEQUENTIAL) != 0) {
        measured = 2;
    } else if ((behaviour & NON_SEQUENTIAL) != 0) {
        measured = 1;
    }
    const bool repeats = measured < injCount;
    // A count beyond the sample's channels would read past its entries.
    measured = std::min(measured, SAMPLE_CHANNELS);

    // Fifteen samples a second: no allocation on the way to the screen.
    std::array<channelTimes_t, SAMPLE_CHANNELS> times{};
    // The converted times are kept so the repeat loop copies them instead of converting again.
    for (int i = 0; i < measured; ++i) {
        times[static_cast<size_t>(i)] = channelTimes(sample, i);
        setChannelTimes(i, times[static_cast<size_t>(i)].petrol, times[static_cast<size_t>(i)].lpg);
    }
    // measured > 0 keeps the modulo below away from zero.
    if (repeats && measured > 0) {
        for (int i = measured; i < injCount; ++i) {
            const channelTimes_t& t = times[static_cast<size_t>(i % measured)];
            setChannelTimes(i, t.petrol, t.lpg);
        }
    }

    // Each converter turns a raw sample field into the unit its display shows.
    setEngineSpeed(engineRpm(sample.period));
    setPressure(pressureKpa(sample.pressure));
    setTemperature(temperatureC(sample.lpgTempr));
    setLambdaVolts(inputVolts(sample.lambda));
}

void CAnalogDisplay::redrawAll() {
    // The cache is dropped and the widget repainted at once; the bars get their own repaint, since
    // paintEvent does not draw them.
    m_background = QPixmap();
    repaint();
    m_bars.repaint();
}

void CAnalogDisplay::resizeEvent(QResizeEvent* event) {
    CCompCtrl::resizeEvent(event);
    // Laying the bars out again starts them at 0: keep what they showed.
    std::vector<CInjTimesBarDisplay::channel_t> shown;
    // Copies are taken for the channels of the old layout and restored by index, so a layout with
    // the same count keeps every value.
    for (int i = 0; i < m_bars.channelCount(); ++i) {
        shown.push_back(m_bars.channel(i));
    }
    layOut(m_injCount);
    for (size_t i = 0; i < shown.size(); ++i) {
        m_bars.setValues(static_cast<int>(i), shown[i].petrol, shown[i].lpg);
    }
}

void CAnalogDisplay::renderBackground() {
    // Sized in device pixels: a 400 x 300 widget at ratio 1.5 gets a 600 x 450 pixmap, and setting
    // the ratio lets the painter below work in widget coordinates.
    const qreal ratio = devicePixelRatioF();
    m_background = QPixmap(size() * ratio);
    m_background.setDevicePixelRatio(ratio);
    m_background.fill(m_screen.nearestColor(GREY));
    QPainter painter(&m_background);
    // The dial faces and the lambda bar's fixed part, drawn once per cache.
    m_temperature.paintDial(painter);
    m_rpm.paintDial(painter);
    m_pressure.paintDial(painter);
    m_lambda.paintStatic(painter);
}

void CAnalogDisplay::paintEvent(QPaintEvent* event) {
    // Rendered again when the cache was cleared by layOut or redrawAll, or when the device pixel
    // size differs, as after a move to a screen with another ratio.
    if (m_background.isNull() || m_background.size() != size() * devicePixelRatioF()) {
        renderBackground();
    }
    QPainter painter(this);
    // One rectangle at a time: under a clip of several rectangles the raster engine fills span
    // by span and hands the spans to worker threads; under one rectangle it copies lines.
    const qreal ratio = devicePixelRatioF();
    for (const QRect& r : event->region()) {
        painter.setClipRect(r);
        // The source rectangle is in device pixels: an update rectangle (10, 20, 100, 50) at ratio
        // 2 reads (20, 40, 200, 100) of the pixmap.
        painter.drawPixmap(
            r, m_background,
            QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio).toRect());
    }
    // The moving parts are clipped to the whole update region, so they draw only where the
    // background was just restored.
    painter.setClipRegion(event->region());
    m_temperature.paintMoving(painter);
    m_rpm.paintMoving(painter);
    m_pressure.paintMoving(painter);
    m_lambda.paintMoving(painter);
}
