// The live panel of the autocalibration page: the engine-speed gauge, a lambda bar of nine
// segments and the injection-time bars of every cylinder, showing the newest diagnostic sample.
#pragma once

#include <QPixmap>

#include "widgets/compctrl.h"
#include "widgets/injtimesbardisplay.h"
#include "widgets/lambdadisplay.h"
#include "widgets/rpmclock.h"
#include "widgets/screeninfo.h"

#include <utility>
#include <vector>

struct diag_t;

class CAutoSetupDisplay : public CCompCtrl {
    Q_OBJECT

  public:
    static constexpr int LAMBDA_SEGMENTS = 9;
    static constexpr double BAR_MAXIMUM_MS = 30;

    explicit CAutoSetupDisplay(QWidget* owner = nullptr,
                               const CScreenInfo& screen = CScreenInfo::instance());

    // Places the panel at the rectangle of its owner with one pair of bars per cylinder (4 when
    // the count is 0 or less).
    void create(const QRect& rect, int injCount);

    // The newest sample: engine speed, lambda, and the cylinders' petrol and LPG times in ms as
    // the calibration reads them (one pair per cylinder; the bars are laid out again when the
    // number of cylinders changed).
    void showSample(const diag_t& sample, const std::vector<std::pair<double, double>>& times);

    void redrawAll();

    const CRPMClock& rpmClock() const { return m_rpm; }
    const CLambdaDisplay& lambdaDisplay() const { return m_lambda; }
    const CInjTimesBarDisplay& injTimesBars() const { return m_bars; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void layOut(int injCount);

    const CScreenInfo m_screen;
    CRPMClock m_rpm;
    CLambdaDisplay m_lambda;
    CInjTimesBarDisplay m_bars;
    int m_injCount = 0;
    QPixmap m_background;
};
