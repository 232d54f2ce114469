// The chart of the twenty percent corrections of the setup times: one draggable point per
// injection-time band, joined by a line. A press within 8 pixels of a point selects it and drags
// it; the arrow keys select a neighbour or step the selected value by one. Every change the user
// completes is announced with pointChanged.
#pragma once

#include <QFont>
#include <QPointF>
#include <QWidget>
#include <array>

#include "widgets/chartscale.h"
#include "widgets/screeninfo.h"

class CTimeCorrChart : public QWidget {
    Q_OBJECT

  public:
    static constexpr int POINT_COUNT = 20;
    static constexpr double LIMIT = 25;
    // How near to a point a press must be, in pixels, horizontally and vertically.
    static constexpr int HIT_DISTANCE = 8;

    explicit CTimeCorrChart(QWidget* parent = nullptr,
                            const CScreenInfo& screen = CScreenInfo::instance());

    void setValue(int index, double value);
    // The value of a point, truncated to a whole number.
    int value(int index) const;
    int selected() const { return m_selected; }
    bool isDragging() const { return m_dragging; }

    // The point's position in the control's pixels.
    QPointF pointPosition(int index) const;
    const CChartScale& scale() const { return m_scale; }

    // Title and axis texts in the current language.
    void refreshTexts();
    const QString& title() const { return m_title; }

  signals:
    // The user has finished changing a point.
    void pointChanged(int index, double value);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    void select(int index);
    void stepSelected(double delta);
    QRect selectionSquare(int index) const;
    QRect strip(int index) const;
    void paintGrid(QPainter& painter) const;
    void paintTexts(QPainter& painter) const;
    void paintPoints(QPainter& painter) const;
    QColor colour(int r, int g, int b) const;

    const CScreenInfo m_screen;
    CChartScale m_scale;
    std::array<double, POINT_COUNT> m_values{};
    int m_selected = 0;
    bool m_dragging = false;
    QString m_title;
    QString m_xText;
    QString m_yText;
    QFont m_font;
};
