// A dial gauge drawn in its owner window: an arc open at the bottom with scale numbers, a hub, a
// needle and the value printed in a box above the hub. The dial is static and drawn with the
// owner's background; the needle and the value are drawn on every paint. CRPMClock,
// CTemprLPGClock and CPressClock set the parameters.
#pragma once

#include <QFont>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QString>
#include <vector>

#include "widgets/screeninfo.h"

class QPainter;
class QWidget;

class CClock {
  public:
    // Lengths in the design coordinates of the screen model.
    struct params_t {
        const char* label;     // Polish, translated when drawn
        double maximum;        // the minimum is 0
        int markStep;          // value between two scale marks
        int markDivisor;       // a mark's text is its value divided by this
        int bottomGap;         // vertical
        int valueBoxHeight;    // vertical
        int needleInset;       // not scaled
        int labelInset;        // horizontal
        int numberFontHeight;  // logical, positive: cell height
    };

    struct scaleMark_t {
        double value;
        QString text;
    };

    // 6.28, not 2 pi: the scale stops a hair short of the full turn.
    static constexpr double FULL_TURN = 6.28;
    static constexpr int DIAL_INSET = 10;
    // The needle length by which every gauge invalidates its needle regions.
    static constexpr int REGION_NEEDLE_INSET = 80;

    virtual ~CClock() = default;
    CClock(const CClock&) = delete;
    CClock& operator=(const CClock&) = delete;

    // The owner draws the gauge; rect is its square in the owner's coordinates, already scaled.
    void create(QWidget* owner, const QRect& rect);

    // Equal value: nothing. Otherwise stores it and invalidates the old needle, the new needle
    // and the value box. The needle stops at the ends of the scale; the value box prints the
    // value itself, so that a pressure above the scale is not read as the scale's end.
    void setValue(double value);
    double value() const { return m_value; }
    // Where the needle points: the value within [minimum, maximum].
    double needleValue() const;
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }

    const QRect& rect() const { return m_rect; }
    QPoint centre() const;
    QRect dialRect() const;
    QRect valueBox() const;
    QString label() const { return QString::fromUtf8(m_label); }
    QString valueText() const;
    const std::vector<scaleMark_t>& marks() const { return m_marks; }
    const QFont& numberFont() const { return m_numberFont; }
    const QFont& valueFont() const { return m_valueFont; }
    int bottomGap() const { return m_bottomGap; }
    int needleRadius() const;
    int numberRadius() const;

    // Angle of a value on a circle of the radius (0 points down, growing clockwise).
    double angleOf(double value, double radius) const;
    QPointF pointAt(double theta, double radius) const;
    QPointF needleEnd(double value) const;
    // What a needle at the value may cover, for repainting.
    QRegion needleRegion(double value) const;
    // The last region invalidated by setValue (empty before the first change).
    const QRegion& lastInvalidated() const { return m_lastInvalidated; }

    // Arc, label, value box frame, hub and scale numbers.
    void paintDial(QPainter& painter) const;
    // Needle and value.
    void paintMoving(QPainter& painter) const;

  protected:
    CClock(const params_t& params, const CScreenInfo& screen);

  private:
    QRegion lineRegion(double value, double radius) const;
    QColor colour(const QColor& c) const;

    const CScreenInfo m_screen;
    QWidget* m_owner = nullptr;
    double m_value = 0;
    QRect m_rect;
    QFont m_numberFont;
    const char* m_label;
    std::vector<scaleMark_t> m_marks;
    int m_bottomGap;
    int m_valueBoxHeight;
    int m_needleInset;
    int m_labelInset;
    double m_minimum = 0;
    double m_maximum;
    QFont m_valueFont;
    QRegion m_lastInvalidated;
};
