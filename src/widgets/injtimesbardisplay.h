// Injection times as pairs of vertical bars, one pair per injector channel: petrol on the left
// in red, LPG on the right in blue, with both values printed under the bars. Only the parts that
// change are repainted.
#pragma once

#include <QFont>
#include <QRect>
#include <vector>

#include "widgets/compctrl.h"
#include "widgets/screeninfo.h"

class CInjTimesBarDisplay : public CCompCtrl {
    Q_OBJECT

  public:
    struct channel_t {
        QRect bar;    // both half-bars
        QRect label;  // the two value texts
        double petrol = 0;
        double lpg = 0;
    };

    explicit CInjTimesBarDisplay(const CScreenInfo& screen = CScreenInfo::instance());

    // Places the bars on the owner at the rectangle (owner coordinates) with n channels for
    // values from minimum to maximum ms; every value starts at 0. Channel geometry is in the
    // control's own coordinates.
    void create(QWidget* owner, const QRect& rect, int n, double minimum, double maximum);

    // Ignored unless 0 <= i < n and both values lie within the range.
    void setValues(int i, double petrol, double lpg);

    int channelCount() const { return static_cast<int>(m_channels.size()); }
    const channel_t& channel(int i) const { return m_channels.at(static_cast<size_t>(i)); }
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    const QFont& valueFont() const { return m_valueFont; }

    // The y of a value's top in a bar.
    int heightOf(double value, const QRect& bar) const;
    // The petrol (left) and LPG (right) halves of a bar.
    static QRect petrolHalf(const QRect& bar);
    static QRect lpgHalf(const QRect& bar);
    // The upper (petrol) and lower (LPG) text rectangles of a label area.
    static QRect petrolText(const QRect& label);
    static QRect lpgText(const QRect& label);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // Stores a changed value and repaints the strip between its old and new height.
    bool storeValue(double& stored, double value, const QRect& half);
    QColor colour(int r, int g, int b) const;

    const CScreenInfo m_screen;
    std::vector<channel_t> m_channels;
    double m_minimum = 0;
    double m_maximum = 0;
    QFont m_valueFont;
    int m_gap;
    int m_topMargin;
    int m_labelHeight;
};
