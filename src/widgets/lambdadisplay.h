// The lambda probe bar drawn in its owner window: a row of segments from lean (left) to rich
// (right), of which the one for the current voltage is lit in its colour, over the texts
// "Mieszanka uboga" and "Mieszanka bogata".
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QRegion>
#include <vector>

#include "widgets/screeninfo.h"

class QPainter;
class QWidget;

class CLambdaDisplay {
  public:
    struct segment_t {
        QRect rect;
        QColor colour;
    };

    static constexpr int GAP = 5;

    explicit CLambdaDisplay(const CScreenInfo& screen = CScreenInfo::instance());
    virtual ~CLambdaDisplay();
    CLambdaDisplay(const CLambdaDisplay&) = delete;
    CLambdaDisplay& operator=(const CLambdaDisplay&) = delete;

    // The owner draws the bar; rect is in the owner's coordinates, already scaled.
    void create(QWidget* owner, const QRect& rect, int segmentCount);

    // Compares old and new value rounded to one decimal; when they differ, stores the new one
    // and invalidates the old and the new lit segment.
    void setValue(double volts);
    double value() const { return m_value; }

    // The lit segment of a voltage for a probe type (1 "0 - 1 Volt", 2 "0 - 5 Volt",
    // 3 "5 - 0 Volt", 4 "0.8 - 1.6 Volt"; any other lights segment 0).
    static int segmentOf(double volts, int lambdaType, int segmentCount);
    int litSegment() const;

    // The process-wide probe type; setting it repaints every lambda bar.
    static void setLambdaDisplayType(int type);
    static int lambdaDisplayType();

    const QRect& rect() const { return m_rect; }
    QRect segmentArea() const;
    QRect textStrip() const;
    int segmentCount() const { return static_cast<int>(m_segments.size()); }
    const segment_t& segment(int i) const { return m_segments.at(static_cast<size_t>(i)); }
    const QFont& textFont() const { return m_font; }
    const QRegion& lastInvalidated() const { return m_lastInvalidated; }

    // Frames, unlit segments and texts.
    void paintStatic(QPainter& painter) const;
    // The lit segment.
    void paintMoving(QPainter& painter) const;
    // Repaints the whole bar in the owner.
    void invalidate();

  protected:
    // Yellow on the lean quarter, red on the rich quarter, green between.
    virtual QColor colourOf(int index, int count) const;

  private:
    QRect segmentRect(int i) const;

    const CScreenInfo m_screen;
    QWidget* m_owner = nullptr;
    double m_value = 0;
    QRect m_rect;
    std::vector<segment_t> m_segments;
    QFont m_font;
    QRegion m_lastInvalidated;
};
