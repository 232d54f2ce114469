#include "pages/plotsview.h"

#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "diag/replayplayer.h"
#include "diag/samplecsv.h"
#include "shell/lpgdevdoc.h"

namespace {

constexpr int CHART_TITLES[CPlotsView::CHART_COUNT] = {
    CPlotTexts::ENGINE_SPEED, CPlotTexts::INJECTION, CPlotTexts::PRESSURES, CPlotTexts::LAMBDA,
    CPlotTexts::TEMPERATURES};

// Fixed scales where the quantity has natural bounds, so that the plots do not jump.
constexpr double Y_MAX[CPlotsView::CHART_COUNT] = {8000, 0, 0, 5, 0};

constexpr int CONTROL_HEIGHT = 28;
constexpr double MIN_SPAN_S = 60;

// Labels of the value axes: whole numbers where the quantity has no useful decimals.
constexpr const char* Y_FORMAT[CPlotsView::CHART_COUNT] = {"%.0f", "%.1f", "%.0f", "%.1f", "%.0f"};

}  // namespace

CPlotsView::CPlotsView(QWidget* parent) : CMainMenuView(parent) {}

CPlotsView::~CPlotsView() = default;

QString CPlotsView::text(int id) const {
    return QString::fromStdString(m_texts.text(id));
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
        auto* chart = new QChart();
        chart->setMargins(QMargins(2, 2, 2, 2));
        chart->setBackgroundRoundness(0);
        chart->legend()->setAlignment(Qt::AlignRight);
        QFont small = chart->legend()->font();
        small.setPointSizeF(small.pointSizeF() * 0.8);
        chart->legend()->setFont(small);
        QFont titleFont = small;
        titleFont.setBold(true);
        chart->setTitleFont(titleFont);
        m_xAxes[c] = new QValueAxis(chart);
        m_yAxes[c] = new QValueAxis(chart);
        for (QValueAxis* axis : {m_xAxes[c], m_yAxes[c]}) {
            axis->setLabelsFont(small);
            axis->setTickCount(5);
        }
        m_xAxes[c]->setLabelFormat(QStringLiteral("%.0f"));
        m_yAxes[c]->setLabelFormat(QString::fromLatin1(Y_FORMAT[c]));
        chart->addAxis(m_xAxes[c], Qt::AlignBottom);
        chart->addAxis(m_yAxes[c], Qt::AlignLeft);
        m_views[c] = new QChartView(chart, this);
        m_views[c]->setRenderHint(QPainter::Antialiasing, false);
        m_views[c]->viewport()->installEventFilter(this);
        m_views[c]->show();
    }
    addSeries(ENGINE_SPEED, CPlotHistory::RPM, CPlotTexts::ENGINE_SPEED);
    for (unsigned channel = 0; channel < channels; ++channel) {
        addSeries(INJECTION, CPlotHistory::petrolSeries(channel), CPlotTexts::PETROL,
                  static_cast<int>(channel + 1));
        addSeries(INJECTION, CPlotHistory::lpgSeries(channel), CPlotTexts::LPG,
                  static_cast<int>(channel + 1));
    }
    addSeries(PRESSURES, CPlotHistory::PRESSURE, CPlotTexts::PRESSURE);
    addSeries(PRESSURES, CPlotHistory::VACUUM, CPlotTexts::VACUUM);
    addSeries(LAMBDA, CPlotHistory::LAMBDA, CPlotTexts::LAMBDA);
    addSeries(TEMPERATURES, CPlotHistory::REDUCER_C, CPlotTexts::REDUCER);
    addSeries(TEMPERATURES, CPlotHistory::LPG_C, CPlotTexts::LPG_TEMPERATURE);
    for (int c = 0; c < CHART_COUNT; ++c) {
        QChart* chart = m_views[c]->chart();
        // A single series needs no legend: the title names it.
        chart->legend()->setVisible(m_series[c].size() > 1);
        // The channels' many entries fit in a row above the plot, not in a column beside it.
        if (c == INJECTION) {
            chart->legend()->setAlignment(Qt::AlignTop);
        }
        m_cursorLines[c] = new QLineSeries(chart);
        m_cursorLines[c]->setPen(QPen(Qt::black, 1, Qt::DashLine));
        chart->addSeries(m_cursorLines[c]);
        m_cursorLines[c]->attachAxis(m_xAxes[c]);
        m_cursorLines[c]->attachAxis(m_yAxes[c]);
        chart->legend()->markers(m_cursorLines[c]).constFirst()->setVisible(false);
    }
}

void CPlotsView::addSeries(chart_t chart, size_t source, int /*textId*/, int /*number*/) {
    auto* series = new QLineSeries(m_views[chart]->chart());
    m_views[chart]->chart()->addSeries(series);
    series->attachAxis(m_xAxes[chart]);
    series->attachAxis(m_yAxes[chart]);
    m_series[chart].push_back({series, source});
}

void CPlotsView::applyTexts() {
    m_pause->setText(text(m_paused ? CPlotTexts::RESUME : CPlotTexts::PAUSE));
    for (int c = 0; c < CHART_COUNT; ++c) {
        QChart* chart = m_views[c]->chart();
        chart->setTitle(text(CHART_TITLES[c]));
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
            entry.series->setName(name);
        }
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
    m_views[ENGINE_SPEED]->setGeometry(0, top, half, rowHeight);
    m_views[LAMBDA]->setGeometry(half, top, w - half, rowHeight);
    m_views[INJECTION]->setGeometry(0, top + rowHeight, w, rowHeight);
    m_views[PRESSURES]->setGeometry(0, top + 2 * rowHeight, half, height() - top - 2 * rowHeight);
    m_views[TEMPERATURES]->setGeometry(half, top + 2 * rowHeight, w - half,
                                       height() - top - 2 * rowHeight);
}

void CPlotsView::updateView() {
    redraw();
}

void CPlotsView::addSample(double t, const diag_t& sample) {
    if (m_history && !m_history->append(t, sample)) {
        // The clock went back (a jump in a recording): the plots start afresh.
        m_history->clear();
        m_history->append(t, sample);
    }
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
        m_history->clear();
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
    for (int c = 0; c < CHART_COUNT; ++c) {
        fillSeries(static_cast<chart_t>(c));
    }
    updateCursorLines();
    m_lastRedrawMs = timer.elapsed();
}

void CPlotsView::fillSeries(chart_t chart) {
    const CPlotHistory& history = *m_history;
    const size_t rows = history.size();
    const double last = rows > 0 ? history.timeAt(rows - 1) : 0.0;
    const double first = rows > 0 ? history.timeAt(0) : 0.0;
    // At least a minute on the axis, so that the first seconds do not fill the whole width.
    const double start = std::max(0.0, std::min(first, last - MIN_SPAN_S));
    m_xAxes[chart]->setRange(start, std::max(last, start + MIN_SPAN_S));
    // Rows per point so that a plot gets at most POINTS_PER_PIXEL points per pixel; each
    // bucket keeps its lowest and highest value so that no spike is lost.
    const int pixels = std::max(50, static_cast<int>(m_views[chart]->chart()->plotArea().width()));
    const size_t bucket =
        std::max<size_t>(1, rows / static_cast<size_t>(pixels * POINTS_PER_PIXEL / 2));
    double top = Y_MAX[chart];
    double bottom = 0;
    for (const chartSeries_t& entry : m_series[chart]) {
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(2 * rows / bucket + 2));
        for (size_t row = 0; row < rows; row += bucket) {
            const size_t end = std::min(rows, row + bucket);
            size_t low = row;
            size_t high = row;
            for (size_t r = row; r < end; ++r) {
                const double v = history.valueAt(r, entry.source);
                low = v < history.valueAt(low, entry.source) ? r : low;
                high = v > history.valueAt(high, entry.source) ? r : high;
            }
            for (const size_t r : {std::min(low, high), std::max(low, high)}) {
                points.append(QPointF(history.timeAt(r), history.valueAt(r, entry.source)));
                if (low == high) {
                    break;
                }
            }
            const double hi = history.valueAt(high, entry.source);
            const double lo = history.valueAt(low, entry.source);
            top = Y_MAX[chart] > 0 ? top : std::max(top, hi);
            bottom = std::min(bottom, lo);
        }
        entry.series->replace(points);
    }
    if (Y_MAX[chart] <= 0) {
        top = top <= 0 ? 1.0 : top * 1.1;
    }
    m_yAxes[chart]->setRange(bottom, top);
    if (Y_MAX[chart] <= 0) {
        m_yAxes[chart]->applyNiceNumbers();
    }
}

void CPlotsView::setPaused(bool paused) {
    m_paused = paused;
    applyTexts();
    if (!paused) {
        redraw();
    }
}

bool CPlotsView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (QChartView* view : m_views) {
            if (view != nullptr && view->viewport() == watched) {
                const auto* press = static_cast<QMouseEvent*>(event);
                const QPointF scene = view->mapToScene(press->position().toPoint());
                const QPointF value = view->chart()->mapToValue(view->chart()->mapFromScene(scene));
                setCursor(value.x());
                return true;
            }
        }
    }
    return CMainMenuView::eventFilter(watched, event);
}

void CPlotsView::setCursor(double t) {
    m_cursor = t;
    updateCursorLines();
    m_cursorLabel->setText(cursorText());
}

void CPlotsView::updateCursorLines() {
    for (int c = 0; c < CHART_COUNT; ++c) {
        if (m_cursor < 0) {
            m_cursorLines[c]->clear();
            continue;
        }
        m_cursorLines[c]->replace(QList<QPointF>{QPointF(m_cursor, m_yAxes[c]->min()),
                                                 QPointF(m_cursor, m_yAxes[c]->max())});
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

QLineSeries* CPlotsView::series(chart_t chart, int index) const {
    return m_series[chart][static_cast<size_t>(index)].series;
}
