// The instrument panel: engine speed, LPG temperature and pressure gauges, the lambda bar and
// the injection-time bars, laid out for the design screen and scaled to the real one. The static
// parts are drawn once into a background picture; only what changes is repainted.
#pragma once

#include <QPixmap>

#include "widgets/compctrl.h"
#include "widgets/injtimesbardisplay.h"
#include "widgets/lambdadisplay.h"
#include "widgets/pressclock.h"
#include "widgets/rpmclock.h"
#include "widgets/screeninfo.h"
#include "widgets/temprlpgclock.h"

struct diag_t;
struct settings_t;

class CAnalogDisplay : public CCompCtrl {
    Q_OBJECT

  public:
    static constexpr int LAMBDA_SEGMENTS = 15;
    static constexpr double BAR_MAXIMUM_MS = 30;
    // A sample carries two injection entries for each of this many channels.
    static constexpr int SAMPLE_CHANNELS = 8;

    explicit CAnalogDisplay(QWidget* owner = nullptr,
                            const CScreenInfo& screen = CScreenInfo::instance());

    // Places the panel at the rectangle of its owner and lays the gauges and bars out, with one
    // pair of bars per injector (4 when the count is 0 or less).
    void create(const QRect& rect, int injCount);

    void setEngineSpeed(double rpm);
    void setTemperature(double celsius);
    void setPressure(double kPa);
    void setLambdaVolts(double volts);
    void setChannelTimes(int i, double petrolMs, double lpgMs);

    // Shows a diagnostic sample: the injection times per channel (the longer of each channel's
    // two entries; half- and non-sequential engines measure 2 or 1 channels and repeat them),
    // engine speed, pressure, LPG temperature and lambda.
    void updateFromSample(const diag_t& sample, const settings_t& settings);

    // Draws the static parts again (their texts after a language change) and repaints.
    void redrawAll();

    // The number of bar pairs for an injector count.
    static int barCount(int injCount);

    const CRPMClock& rpmClock() const { return m_rpm; }
    const CTemprLPGClock& temperatureClock() const { return m_temperature; }
    const CPressClock& pressureClock() const { return m_pressure; }
    const CLambdaDisplay& lambdaDisplay() const { return m_lambda; }
    const CInjTimesBarDisplay& injTimesBars() const { return m_bars; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void layOut(int injCount);
    void renderBackground();

    const CScreenInfo m_screen;
    CRPMClock m_rpm;
    CTemprLPGClock m_temperature;
    CPressClock m_pressure;
    CLambdaDisplay m_lambda;
    CInjTimesBarDisplay m_bars;
    int m_injCount = 0;
    QPixmap m_background;
};
