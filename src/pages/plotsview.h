// The live plots: engine speed, injection times per channel, pressure and vacuum, lambda and
// temperatures over the last minutes of the diagnostic stream, or of a recording being played.
// The plots can be paused (the history goes on filling); a click on a plot puts a cursor on
// every plot at that time and reads the values there.
//
// The plots cost little at line speed with ten minutes of history: each refresh appends only the
// samples that arrived since the last one and repaints once; the plot library draws at most a few
// points per pixel of width (adaptive sampling), however many samples the history holds.
#pragma once

#include <QElapsedTimer>
#include <QPen>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "diag/plothistory.h"
#include "pages/plottexts.h"
#include "ui/mainmenuview.h"

class QCPGraph;
class QCPItemStraightLine;
class QCPLayer;
class QCPTextElement;
class QCustomPlot;
class QLabel;
class QPushButton;

class CPlotsView : public CMainMenuView {
    Q_OBJECT

  public:
    enum chart_t { ENGINE_SPEED = 0, INJECTION, PRESSURES, LAMBDA, TEMPERATURES, CHART_COUNT };
    // Above this span the time axis counts minutes instead of seconds.
    static constexpr double MINUTES_FROM_S = 300;

    explicit CPlotsView(QWidget* parent = nullptr);
    ~CPlotsView() override;

    void updateView() override;
    void activateView() override;

    const CPlotHistory* history() const { return m_history.get(); }
    bool paused() const { return m_paused; }
    void setPaused(bool paused);
    // Puts the cursor at time t (seconds) and reads the values there.
    void setCursor(double t);
    QString cursorText() const;
    QCPGraph* series(chart_t chart, int index) const;
    QCustomPlot* chartView(chart_t chart) const { return m_plots[chart]; }
    // Milliseconds the last update of the plots took (the data and axes, not the painting).
    qint64 lastRedrawMs() const { return m_lastRedrawMs; }
    // Takes new samples from the document and redraws unless paused.
    void redraw();
    // Adds a sample at time t as the reader would (for the measuring of the repaint cost).
    void addSample(double t, const diag_t& sample);

    // A cylinder's line: one hue per cylinder, petrol solid and LPG dashed.
    static QPen channelPen(unsigned channel, bool lpg);
    // The lambda axis for a probe type (1 "0 - 1 Volt", 2 "0 - 5 Volt", 3 "5 - 0 Volt",
    // 4 "0.8 - 1.6 Volt"; an unknown type gets the widest).
    static std::pair<double, double> lambdaRange(int lambdaType);
    // The time axis's range (seconds) for the history's first and last sample times.
    static std::pair<double, double> timeRange(double first, double last);

  protected:
    void onInitialUpdate() override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct chartSeries_t {
        QCPGraph* graph;
        size_t source;  // series of the history
    };
    void buildCharts(unsigned channels);
    void addSeries(chart_t chart, size_t source, const QPen& pen);
    void collect();
    void appendFreshRows();
    // Each says whether the axis moved.
    bool updateTimeAxes();
    // dataChanged: the lines may have new extremes (the scale of a fixed axis is set anyway).
    bool updateValueAxis(chart_t chart, bool dataChanged);
    void updateCursorLines();
    void layoutCharts();
    void applyTexts();
    void restart();
    QString text(int id) const;

    CPlotTexts m_texts;
    std::unique_ptr<CPlotHistory> m_history;
    QPushButton* m_pause = nullptr;
    QLabel* m_cursorLabel = nullptr;
    std::array<QCustomPlot*, CHART_COUNT> m_plots{};
    std::array<QCPTextElement*, CHART_COUNT> m_titles{};
    std::array<QCPItemStraightLine*, CHART_COUNT> m_cursorLines{};
    std::array<QCPLayer*, CHART_COUNT> m_linesLayers{};
    // The pixel column of the newest sample at each plot's last repaint.
    std::array<int, CHART_COUNT> m_lastColumn{};
    std::array<std::vector<chartSeries_t>, CHART_COUNT> m_series;
    bool m_paused = false;
    bool m_minutes = false;
    double m_cursor = -1;
    size_t m_nextSample = 0;
    double m_lastTime = 0;
    // Rows appended to the history since it last started afresh, and of those the ones the
    // plots hold; a fresh start empties the plots.
    size_t m_appended = 0;
    size_t m_drawn = 0;
    bool m_restarted = false;
    QElapsedTimer m_clock;
    qint64 m_lastRedrawMs = 0;
};
