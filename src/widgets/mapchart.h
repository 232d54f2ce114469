// The scatter chart of the injection map: petrol injection time against intake vacuum, petrol
// samples in red and LPG samples in blue, each point on a 10-pixel row.
#pragma once

#include <QFont>
#include <QWidget>
#include <vector>

#include "widgets/chartscale.h"
#include "widgets/screeninfo.h"

class CMapChart : public QWidget {
    Q_OBJECT

  public:
    struct point_t {
        double x;
        double y;
        int series;  // 0 petrol, 1 LPG
    };

    // Points are drawn on rows this many pixels apart.
    static constexpr int ROW_PIXELS = 10;

    explicit CMapChart(QWidget* parent = nullptr,
                       const CScreenInfo& screen = CScreenInfo::instance());

    void setPoints(std::vector<point_t> points);
    void clearPoints();
    const std::vector<point_t>& points() const { return m_points; }

    // Where a point is drawn, in the control's pixels: its row rounded down to a multiple of
    // ROW_PIXELS.
    QPoint pointPosition(const point_t& point) const;
    const CChartScale& scale() const { return m_scale; }

    // Title and axis texts in the current language.
    void refreshTexts();
    const QString& title() const { return m_title; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QColor colour(int r, int g, int b) const;
    void paintGrid(QPainter& painter) const;

    const CScreenInfo m_screen;
    CChartScale m_scale;
    std::vector<point_t> m_points;
    QString m_title;
    QString m_xText;
    QString m_yText;
    QFont m_font;
};
