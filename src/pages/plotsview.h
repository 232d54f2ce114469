// The live plots: engine speed, injection times per channel, pressure and vacuum, lambda and
// temperatures over the last minutes of the diagnostic stream, or of a recording being played.
// The plots can be paused (the history goes on filling); a click on a plot puts a cursor on
// every plot at that time and reads the values there.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QPointF>
#include <array>
#include <memory>
#include <vector>

#include "diag/plothistory.h"
#include "pages/plottexts.h"
#include "shell/mainmenuview.h"

class QChart;
class QChartView;
class QLabel;
class QLineSeries;
class QPushButton;
class QValueAxis;

class CPlotsView : public CMainMenuView {
    Q_OBJECT

  public:
    enum chart_t { ENGINE_SPEED = 0, INJECTION, PRESSURES, LAMBDA, TEMPERATURES, CHART_COUNT };
    // Points drawn per pixel of plot width at most; the history keeps every sample.
    static constexpr int POINTS_PER_PIXEL = 2;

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
    QLineSeries* series(chart_t chart, int index) const;
    QChartView* chartView(chart_t chart) const { return m_views[chart]; }
    // Milliseconds the last redraw of the plots took (the series, not the painting).
    qint64 lastRedrawMs() const { return m_lastRedrawMs; }
    // Takes new samples from the document and redraws unless paused.
    void redraw();
    // Adds a sample at time t as the reader would (for the measuring of the repaint cost).
    void addSample(double t, const diag_t& sample);

  protected:
    void onInitialUpdate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct chartSeries_t {
        QLineSeries* series;
        size_t source;  // series of the history
    };
    void buildCharts(unsigned channels);
    void addSeries(chart_t chart, size_t source, int textId, int number = 0);
    void collect();
    void fillSeries(chart_t chart);
    void updateCursorLines();
    void layoutCharts();
    void applyTexts();
    QString text(int id) const;

    CPlotTexts m_texts;
    std::unique_ptr<CPlotHistory> m_history;
    QPushButton* m_pause = nullptr;
    QLabel* m_cursorLabel = nullptr;
    std::array<QChartView*, CHART_COUNT> m_views{};
    std::array<QValueAxis*, CHART_COUNT> m_xAxes{};
    std::array<QValueAxis*, CHART_COUNT> m_yAxes{};
    std::array<QLineSeries*, CHART_COUNT> m_cursorLines{};
    std::array<std::vector<chartSeries_t>, CHART_COUNT> m_series;
    bool m_paused = false;
    double m_cursor = -1;
    size_t m_nextSample = 0;
    double m_lastTime = 0;
    QElapsedTimer m_clock;
    qint64 m_lastRedrawMs = 0;
};
