#include "pages/plotsview.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "data/lambdatype.h"
#include "diag/replayplayer.h"
#include "diag/samplecsv.h"
#include "ui/lpgdevdoc.h"

// Last: on Windows it brings windows.h (through QtGui), whose macros share their names with the
// serial line's enumerators.
#include <qcustomplot.h>

namespace {

constexpr int CHART_TITLES[CPlotsView::CHART_COUNT] = {
    CPlotTexts::ENGINE_SPEED, CPlotTexts::INJECTION, CPlotTexts::PRESSURES, CPlotTexts::LAMBDA,
    CPlotTexts::TEMPERATURES};

// Fixed scales where the quantity has natural bounds, so that the plots do not jump; the
// lambda axis follows the probe type.
constexpr double Y_MAX[CPlotsView::CHART_COUNT] = {8000, 0, 0, 0, 0};

constexpr int CONTROL_HEIGHT = 28;
constexpr double MIN_SPAN_S = 60;
constexpr int TICKS = 5;

// Eight hues apart from each other on a white background, one per cylinder.
constexpr QRgb CHANNEL_HUES[] = {0xd62728, 0x1f77b4, 0x2ca02c, 0xff7f0e,
                                 0x9467bd, 0x8c564b, 0xe377c2, 0x17becf};

// The smallest of 1, 2 and 5 times a power of ten that is at least x.
double roundStep(double x) {
    if (!(x > 0)) {
        return 1;
    }
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    for (const double mantissa : {1.0, 2.0, 5.0, 10.0}) {
        if (mantissa * power >= x * (1 - 1e-9)) {
            return mantissa * power;
        }
    }
    return 10 * power;
}

// Of 1, 2 and 5 times a power of ten the one nearest to x (on a logarithmic scale).
double nearestRoundStep(double x) {
    if (!(x > 0)) {
        return 1;
    }
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    double best = power;
    for (const double mantissa : {2.0, 5.0, 10.0}) {
        if (std::abs(std::log(mantissa * power / x)) < std::abs(std::log(best / x))) {
            best = mantissa * power;
        }
    }
    return best;
}

// Ticks at round values of a unit (seconds, minutes, volts...): steps of 1, 2 or 5 times a power
// of ten of the unit, labelled in the unit with as many decimals as the step needs.
class CRoundTicker : public QCPAxisTicker {
  public:
    explicit CRoundTicker(double unit = 1, double minStep = 0) : m_unit(unit), m_minStep(minStep) {
        setTickCount(TICKS);
    }

  protected:
    double getTickStep(const QCPRange& range) override {
        m_step = std::max(m_minStep, nearestRoundStep(range.size() / m_unit / tickCount()));
        return m_step * m_unit;
    }
    QString getTickLabel(double tick, const QLocale& locale, QChar /*formatChar*/,
                         int /*precision*/) override {
        const int decimals = m_step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(m_step)));
        return locale.toString(tick / m_unit, 'f', decimals);
    }

  private:
    double m_unit;
    double m_minStep;
    double m_step = 1;
};

}  // namespace

CPlotsView::CPlotsView(QWidget* parent) : CMainMenuView(parent) {}

CPlotsView::~CPlotsView() = default;

QString CPlotsView::text(int id) const {
    return QString::fromStdString(m_texts.text(id));
}

QPen CPlotsView::channelPen(unsigned channel, bool lpg) {
    const QRgb hue = CHANNEL_HUES[channel % std::size(CHANNEL_HUES)];
    // One pixel wide: a wider dashed line is stroked as a path, which costs the refresh more
    // than everything else together.
    QPen pen{QColor(hue), 1, lpg ? Qt::DashLine : Qt::SolidLine};
    pen.setCosmetic(true);
    return pen;
}

std::pair<double, double> CPlotsView::lambdaRange(int lambdaType) {
    switch (lambdaType) {
        case 1:
            return {0.0, 1.0};
        case 4:
            return {0.8, 1.6};
        default:
            return {0.0, 5.0};
    }
}

void CPlotsView::onInitialUpdate() {
    CLPGDevDoc* doc = document();
    const unsigned channels =
        CSampleCsv::channelCount(doc != nullptr ? doc->settings().m_devInfo.m_injCount : 0);
    m_history = std::make_unique<CPlotHistory>(channels);
    m_pause = new QPushButton(this);
    connect(m_pause, &QPushButton::clicked, this, [this] { setPaused(!m_paused); });
    m_cursorLabel = new QLabel(this);
    m_cursorLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    buildCharts(channels);
    m_clock.start();
    if (doc != nullptr) {
        m_nextSample = doc->diagData().count();
    }
    applyTexts();
    layoutCharts();
    m_pause->show();
    m_cursorLabel->show();
}

void CPlotsView::buildCharts(unsigned channels) {
    for (int c = 0; c < CHART_COUNT; ++c) {
        auto* plot = new QCustomPlot(this);
        m_plots[c] = plot;
        // Thin lines without antialiasing, tick labels cached: a refresh redraws every plot.
        plot->setNotAntialiasedElements(QCP::aeAll);
        plot->setPlottingHints(QCP::phFastPolylines | QCP::phCacheLabels);
        QFont small = font();
        if (small.pointSizeF() > 0) {
            small.setPointSizeF(small.pointSizeF() * 0.8);
        } else {
            small.setPixelSize(std::max(8, small.pixelSize() * 4 / 5));
        }
        plot->setFont(small);
        plot->legend->setFont(small);
        plot->legend->setIconSize(18, 8);
        plot->legend->setBorderPen(Qt::NoPen);
        plot->legend->setBrush(Qt::NoBrush);
        plot->legend->setRowSpacing(0);
        plot->legend->setColumnSpacing(6);
        plot->legend->setFillOrder(QCPLayoutGrid::foColumnsFirst);
        for (QCPAxis* axis : {plot->xAxis, plot->yAxis}) {
            axis->setTickLabelFont(small);
            axis->setLabelFont(small);
            axis->setSubTicks(false);
            axis->setPadding(2);
            axis->setLabelPadding(1);
        }
        plot->xAxis->setTicker(QSharedPointer<CRoundTicker>::create());
        plot->yAxis->setTicker(QSharedPointer<CRoundTicker>::create());
        plot->axisRect()->setMinimumMargins(QMargins(2, 2, 2, 2));
        // The title and, where there are several lines, the legend in a row above the plot.
        QFont titleFont = small;
        titleFont.setBold(true);
        m_titles[c] = new QCPTextElement(plot, QString(), titleFont);
        auto* top = new QCPLayoutGrid;
        plot->plotLayout()->insertRow(0);
        plot->plotLayout()->addElement(0, 0, top);
        plot->plotLayout()->setRowSpacing(0);
        top->addElement(0, 0, m_titles[c]);
        plot->axisRect()->insetLayout()->take(plot->legend);
        top->addElement(0, 1, plot->legend);
        top->setColumnStretchFactor(0, 0.01);
        top->setMargins(QMargins(4, 2, 4, 0));
        // The lines on a layer of their own, so that a new sample repaints only them; the
        // topmost, so that a repaint lays one transparent buffer over the rest, not two. They
        // stay inside the axis rectangle, clear of the labels and the legend.
        plot->addLayer(QStringLiteral("lines"), plot->layer(QStringLiteral("overlay")),
                       QCustomPlot::limAbove);
        m_linesLayers[c] = plot->layer(QStringLiteral("lines"));
        m_linesLayers[c]->setMode(QCPLayer::lmBuffered);
        m_cursorLines[c] = new QCPItemStraightLine(plot);
        m_cursorLines[c]->setLayer(m_linesLayers[c]);
        m_cursorLines[c]->setPen(QPen(Qt::black, 1, Qt::DashLine));
        m_cursorLines[c]->setVisible(false);
        connect(plot, &QCustomPlot::mousePress, this, [this, plot](QMouseEvent* event) {
            setCursor(plot->xAxis->pixelToCoord(event->position().x()));
        });
        plot->show();
    }
    addSeries(ENGINE_SPEED, CPlotHistory::RPM, QPen(QColor(CHANNEL_HUES[1])));
    for (unsigned channel = 0; channel < channels; ++channel) {
        addSeries(INJECTION, CPlotHistory::petrolSeries(channel), channelPen(channel, false));
        addSeries(INJECTION, CPlotHistory::lpgSeries(channel), channelPen(channel, true));
    }
    addSeries(PRESSURES, CPlotHistory::PRESSURE, QPen(QColor(CHANNEL_HUES[1])));
    addSeries(PRESSURES, CPlotHistory::VACUUM, QPen(QColor(CHANNEL_HUES[3])));
    addSeries(LAMBDA, CPlotHistory::LAMBDA, QPen(QColor(CHANNEL_HUES[2])));
    addSeries(TEMPERATURES, CPlotHistory::REDUCER_C, QPen(QColor(CHANNEL_HUES[0])));
    addSeries(TEMPERATURES, CPlotHistory::LPG_C, QPen(QColor(CHANNEL_HUES[1])));
    for (int c = 0; c < CHART_COUNT; ++c) {
        // A single line needs no legend: the title names it.
        m_plots[c]->legend->setVisible(m_series[c].size() > 1);
        m_plots[c]->legend->setWrap(static_cast<int>(m_series[c].size()));
    }
}

void CPlotsView::addSeries(chart_t chart, size_t source, const QPen& pen) {
    QCPGraph* graph = m_plots[chart]->addGraph();
    graph->setLayer(m_linesLayers[chart]);
    graph->setPen(pen);
    graph->setAdaptiveSampling(true);
    m_series[chart].push_back({graph, source});
}

void CPlotsView::applyTexts() {
    m_pause->setText(text(m_paused ? CPlotTexts::RESUME : CPlotTexts::PAUSE));
    for (int c = 0; c < CHART_COUNT; ++c) {
        m_titles[c]->setText(text(CHART_TITLES[c]));
        m_plots[c]->xAxis->setLabel(text(m_minutes ? CPlotTexts::TIME_MINUTES : CPlotTexts::TIME));
        for (const chartSeries_t& entry : m_series[c]) {
            QString name;
            const size_t source = entry.source;
            if (source >= CPlotHistory::FIXED_COUNT) {
                const size_t channel = (source - CPlotHistory::FIXED_COUNT) / 2;
                const bool lpg = (source - CPlotHistory::FIXED_COUNT) % 2 == 1;
                name = text(lpg ? CPlotTexts::LPG : CPlotTexts::PETROL) + QStringLiteral(" ") +
                       QString::number(channel + 1);
            } else {
                static constexpr int NAMES[CPlotHistory::FIXED_COUNT] = {
                    CPlotTexts::ENGINE_SPEED, CPlotTexts::PRESSURE, CPlotTexts::VACUUM,
                    CPlotTexts::LAMBDA,       CPlotTexts::REDUCER,  CPlotTexts::LPG_TEMPERATURE};
                name = text(NAMES[source]);
            }
            entry.graph->setName(name);
        }
        m_plots[c]->replot(QCustomPlot::rpQueuedReplot);
    }
    m_cursorLabel->setText(m_cursor < 0 ? text(CPlotTexts::CURSOR_HINT) : cursorText());
}

void CPlotsView::activateView() {
    if (CLPGDevDoc* doc = document()) {
        doc->setTitle(text(CPlotTexts::TITLE));
    }
    if (m_pause) {
        applyTexts();
    }
}

void CPlotsView::resizeEvent(QResizeEvent* event) {
    CMainMenuView::resizeEvent(event);
    layoutCharts();
}

// Engine speed and lambda side by side, the injection times across the whole width, then
// pressures and temperatures.
void CPlotsView::layoutCharts() {
    if (!m_pause) {
        return;
    }
    const int w = width();
    const int control = std::min(CONTROL_HEIGHT, height() / 10 + 8);
    m_pause->setGeometry(4, 2, std::max(90, m_pause->sizeHint().width()), control - 4);
    m_cursorLabel->setGeometry(m_pause->geometry().right() + 10, 2,
                               w - m_pause->geometry().right() - 14, control - 4);
    const int rowHeight = (height() - control) / 3;
    const int half = w / 2;
    const int top = control;
    m_plots[ENGINE_SPEED]->setGeometry(0, top, half, rowHeight);
    m_plots[LAMBDA]->setGeometry(half, top, w - half, rowHeight);
    m_plots[INJECTION]->setGeometry(0, top + rowHeight, w, rowHeight);
    m_plots[PRESSURES]->setGeometry(0, top + 2 * rowHeight, half, height() - top - 2 * rowHeight);
    m_plots[TEMPERATURES]->setGeometry(half, top + 2 * rowHeight, w - half,
                                       height() - top - 2 * rowHeight);
}

void CPlotsView::updateView() {
    redraw();
}

void CPlotsView::restart() {
    m_history->clear();
    m_appended = 0;
    m_restarted = true;
}

void CPlotsView::addSample(double t, const diag_t& sample) {
    if (!m_history) {
        return;
    }
    if (!m_history->append(t, sample)) {
        // The clock went back (a jump in a recording): the plots start afresh.
        restart();
        m_history->append(t, sample);
    }
    ++m_appended;
    m_lastTime = t;
}

void CPlotsView::collect() {
    CLPGDevDoc* doc = document();
    if (doc == nullptr || !m_history) {
        return;
    }
    CDiagData& data = doc->diagData();
    const size_t count = data.count();
    if (count < m_nextSample) {
        // The buffer dropped its oldest block, or the reader started afresh.
        m_nextSample = m_nextSample >= CDiagData::DROP_COUNT + count
                           ? count
                           : std::min(count, m_nextSample >= CDiagData::DROP_COUNT
                                                 ? m_nextSample - CDiagData::DROP_COUNT
                                                 : size_t{0});
    }
    std::vector<diag_t> fresh;
    data.copyRange(fresh, m_nextSample, count);
    m_nextSample = count;
    const CReplayPlayer* player = doc->replay();
    const double now = player != nullptr ? static_cast<double>(player->position()) / 1000.0
                                         : static_cast<double>(m_clock.elapsed()) / 1000.0;
    if (now < m_lastTime - 0.5) {
        restart();
        m_lastTime = now;
    }
    // Samples of one tick spread evenly over it.
    const double from = std::min(m_lastTime, now);
    for (size_t i = 0; i < fresh.size(); ++i) {
        const double t =
            from + (now - from) * static_cast<double>(i + 1) / static_cast<double>(fresh.size());
        addSample(t, fresh[i]);
    }
    m_lastTime = now;
}

void CPlotsView::redraw() {
    collect();
    if (m_paused || !m_history) {
        return;
    }
    QElapsedTimer timer;
    timer.start();
    appendFreshRows();
    const bool timeMoved = updateTimeAxes();
    const double newest = m_history->size() > 0 ? m_history->timeAt(m_history->size() - 1) : 0.0;
    for (int c = 0; c < CHART_COUNT; ++c) {
        QCustomPlot* plot = m_plots[c];
        // Nothing visible changes until the newest sample reaches another pixel column or the
        // time axis moves. Then the axes, labels and legend are repainted when a scale moved,
        // which the rounded ranges make seldom; otherwise only the lines' layer.
        const int column = static_cast<int>(plot->xAxis->coordToPixel(newest));
        const bool newColumn = column != m_lastColumn[c];
        const bool valuesMoved = updateValueAxis(static_cast<chart_t>(c), timeMoved || newColumn);
        if (timeMoved || valuesMoved) {
            plot->replot(QCustomPlot::rpQueuedReplot);
        } else if (newColumn) {
            m_linesLayers[c]->replot();
        }
        m_lastColumn[c] = column;
    }
    m_lastRedrawMs = timer.elapsed();
}

// The plots hold the history's rows: the new ones are appended, those the history has dropped
// are removed from the front.
void CPlotsView::appendFreshRows() {
    const CPlotHistory& history = *m_history;
    if (m_restarted) {
        for (const auto& chart : m_series) {
            for (const chartSeries_t& entry : chart) {
                entry.graph->data()->clear();
            }
        }
        m_drawn = 0;
        m_restarted = false;
    }
    const size_t rows = history.size();
    const size_t fresh = std::min(m_appended - m_drawn, rows);
    m_drawn = m_appended;
    if (rows == 0) {
        return;
    }
    const double oldest = history.timeAt(0);
    for (const auto& chart : m_series) {
        for (const chartSeries_t& entry : chart) {
            for (size_t row = rows - fresh; row < rows; ++row) {
                entry.graph->addData(history.timeAt(row), history.valueAt(row, entry.source));
            }
            entry.graph->data()->removeBefore(oldest);
        }
    }
}

// The time shown, rounded out to a step of about a fortieth of it, so that the axis moves in
// steps rather than at every refresh: at least a minute, so that the first seconds do not fill
// the whole width.
std::pair<double, double> CPlotsView::timeRange(double first, double last) {
    const double step = roundStep(std::max(MIN_SPAN_S, last - first) / 40);
    const double start = std::max(0.0, std::floor(first / step) * step);
    return {start, std::max(std::ceil(last / step) * step, start + MIN_SPAN_S)};
}

bool CPlotsView::updateTimeAxes() {
    const CPlotHistory& history = *m_history;
    const size_t rows = history.size();
    const auto [start, end] =
        timeRange(rows > 0 ? history.timeAt(0) : 0.0, rows > 0 ? history.timeAt(rows - 1) : 0.0);
    const bool minutes = end - start > MINUTES_FROM_S;
    const bool unitChanged = minutes != m_minutes;
    if (unitChanged) {
        m_minutes = minutes;
        for (QCustomPlot* plot : m_plots) {
            plot->xAxis->setTicker(QSharedPointer<CRoundTicker>::create(minutes ? 60.0 : 1.0, 1));
            plot->xAxis->setLabel(text(minutes ? CPlotTexts::TIME_MINUTES : CPlotTexts::TIME));
        }
    }
    const QCPRange range(start, end);
    if (!unitChanged && m_plots[0]->xAxis->range() == range) {
        return false;
    }
    for (QCustomPlot* plot : m_plots) {
        plot->xAxis->setRange(range);
    }
    return true;
}

bool CPlotsView::updateValueAxis(chart_t chart, bool dataChanged) {
    QCPAxis* axis = m_plots[chart]->yAxis;
    const QCPRange before = axis->range();
    if (chart == LAMBDA) {
        const auto [low, high] = lambdaRange(lambdaDisplayType());
        axis->setRange(low, high);
        return axis->range() != before;
    }
    if (Y_MAX[chart] <= 0 && !dataChanged) {
        return false;
    }
    double top = Y_MAX[chart];
    double bottom = 0;
    if (Y_MAX[chart] <= 0) {
        // The lines' extremes over the time shown, rounded out to a tick so that the scale
        // changes seldom.
        for (const chartSeries_t& entry : m_series[chart]) {
            bool found = false;
            const QCPRange range = entry.graph->getValueRange(found);
            if (found) {
                top = std::max(top, range.upper);
                bottom = std::min(bottom, range.lower);
            }
        }
        top = top <= 0 ? 1.0 : top * 1.1;
        const double step = roundStep((top - bottom) / TICKS);
        top = std::ceil(top / step) * step;
        bottom = std::floor(bottom / step) * step;
    }
    axis->setRange(bottom, top);
    return axis->range() != before;
}

void CPlotsView::setPaused(bool paused) {
    m_paused = paused;
    applyTexts();
    if (!paused) {
        redraw();
    }
}

void CPlotsView::setCursor(double t) {
    m_cursor = t;
    updateCursorLines();
    for (QCustomPlot* plot : m_plots) {
        plot->replot(QCustomPlot::rpQueuedReplot);
    }
    m_cursorLabel->setText(cursorText());
}

void CPlotsView::updateCursorLines() {
    for (QCPItemStraightLine* line : m_cursorLines) {
        line->setVisible(m_cursor >= 0);
        line->point1->setCoords(m_cursor, 0);
        line->point2->setCoords(m_cursor, 1);
    }
}

QString CPlotsView::cursorText() const {
    if (!m_history || m_history->size() == 0 || m_cursor < 0) {
        return text(CPlotTexts::CURSOR_HINT);
    }
    const size_t row = m_history->nearest(m_cursor);
    QString line = QStringLiteral("%1 s").arg(m_history->timeAt(row), 0, 'f', 1);
    const auto value = [&](size_t series, int decimals) {
        return QString::number(m_history->valueAt(row, series), 'f', decimals);
    };
    line += QStringLiteral(": %1 %7, %2/%3 kPa, λ %4 V, %5/%6 °C")
                .arg(value(CPlotHistory::RPM, 0), value(CPlotHistory::PRESSURE, 1),
                     value(CPlotHistory::VACUUM, 1), value(CPlotHistory::LAMBDA, 2),
                     value(CPlotHistory::REDUCER_C, 0), value(CPlotHistory::LPG_C, 0),
                     text(CPlotTexts::RPM_UNIT));
    QStringList times;
    for (unsigned channel = 0; channel < m_history->channels(); ++channel) {
        times << value(CPlotHistory::petrolSeries(channel), 2) + QStringLiteral("/") +
                     value(CPlotHistory::lpgSeries(channel), 2);
    }
    return line + QStringLiteral(", ms: ") + times.join(QStringLiteral(" "));
}

QCPGraph* CPlotsView::series(chart_t chart, int index) const {
    return m_series[chart][static_cast<size_t>(index)].graph;
}
