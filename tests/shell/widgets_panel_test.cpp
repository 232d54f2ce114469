// The instrument panel: layout on the screen model and what a diagnostic sample shows.
#include <QtTest>
#include <memory>

#include "data/settings.h"
#include "data/units.h"
#include "diag/diag.h"
#include "widgets/analogdisplay.h"

namespace {

// The petrol and LPG times one bar channel shows, in milliseconds as the tests read them.
struct pair_t {
    double petrol;
    double lpg;
};

}  // namespace

// init gives every test default settings, an all-zero sample and a six-injector panel at the
// design size; makePanel swaps in a new page and panel when a test needs another screen or count.
class TestAnalogDisplay : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void layout_followsTheDesignScaledToTheScreen();
    void injectorCount_ofZeroOrLess_laysOutFourBars_data();
    void injectorCount_ofZeroOrLess_laysOutFourBars();
    void halfSequential_repeatsTheTwoMeasuredChannels();
    void nonSequential_repeatsTheFirstChannel();
    void sequential_showsEveryChannelOfItsOwn();
    void longerEntry_isShown_data();
    void longerEntry_isShown();
    void correctionWord_countsAsSignedTicks_data();
    void correctionWord_countsAsSignedTicks();
    void sample_setsSpeedPressureTemperatureAndLambda();
    void newInjectorCount_laysTheBarsOutAgain();

  private:
    void makePanel(const CScreenInfo& screen, int injCount);
    pair_t shown(int channel) const;

    std::unique_ptr<QWidget> m_page;
    CAnalogDisplay* m_panel = nullptr;
    settings_t m_settings;
    diag_t m_sample{};
};

void TestAnalogDisplay::init() {
    m_settings = settings_t{};
    m_sample = diag_t{};
    // The count in the settings matches the one the panel is built with;
    // newInjectorCount_laysTheBarsOutAgain shows that a differing count makes updateFromSample lay
    // the bars out again.
    m_settings.m_devInfo.m_injCount = 6;
    makePanel(CScreenInfo(1024, 746), 6);
}

void TestAnalogDisplay::cleanup() {
    m_page.reset();
}

void TestAnalogDisplay::makePanel(const CScreenInfo& screen, int injCount) {
    m_page = std::make_unique<QWidget>();
    // The page is the design's 580 high scaled to the screen: 580 on a 746-high screen, 443 on a
    // 570-high one.
    m_page->resize(screen.width(), screen.scaleY(580));
    m_panel = new CAnalogDisplay(m_page.get(), screen);
    m_panel->create(m_page->rect(), injCount);
    m_page->show();
}

pair_t TestAnalogDisplay::shown(int channel) const {
    const auto& c = m_panel->injTimesBars().channel(channel);
    return {c.petrol, c.lpg};
}

void TestAnalogDisplay::layout_followsTheDesignScaledToTheScreen() {
    makePanel(CScreenInfo(800, 570), 4);
    // On 800 x 570, x scales by 800 / 1024 = 0.78125 and y by 570 / 746 ≈ 0.764, and widths come
    // from scaled edges: the rpm gauge runs from 280 → 219 to 620 → 484, hence 265 wide, and its
    // 340 height becomes 260.
    QCOMPARE(m_panel->geometry(), QRect(0, 0, 800, 443));
    QCOMPARE(m_panel->temperatureClock().rect(), QRect(0, 0, 219, 214));
    QCOMPARE(m_panel->rpmClock().rect(), QRect(219, 0, 265, 260));
    QCOMPARE(m_panel->pressureClock().rect(), QRect(484, 0, 219, 214));
    // The bar's design top 505 becomes 386 and its bottom 575 becomes 439, so it is 53 high.
    QCOMPARE(m_panel->lambdaDisplay().rect(), QRect(2, 443 - 57, 798, 57 - 4));
    // The injection bars fill the gap between the rpm gauge's bottom at 260 and the lambda bar's
    // top at 386, 117 in from each side.
    QCOMPARE(m_panel->injTimesBars().geometry(), QRect(117, 260, 800 - 234, 386 - 260));
    QCOMPARE(m_panel->injTimesBars().maximum(), 30.0);
    // 265 / 2 is the integer 132, so the radius is 52.
    QCOMPARE(m_panel->rpmClock().needleRadius(), 265 / 2 - 80);  // the inset is not scaled
}

// Zero or negative counts fall back to four bars, and the count is held to eight channels, the
// most a sample carries.
void TestAnalogDisplay::injectorCount_ofZeroOrLess_laysOutFourBars_data() {
    QTest::addColumn<int>("injCount");
    QTest::addColumn<int>("bars");
    QTest::newRow("none") << 0 << 4;
    QTest::newRow("negative") << -3 << 4;
    QTest::newRow("six") << 6 << 6;
    QTest::newRow("more than a sample carries") << 12 << 8;
}

void TestAnalogDisplay::injectorCount_ofZeroOrLess_laysOutFourBars() {
    QFETCH(int, injCount);
    makePanel(CScreenInfo(1024, 746), injCount);
    QTEST(m_panel->injTimesBars().channelCount(), "bars");
}

void TestAnalogDisplay::halfSequential_repeatsTheTwoMeasuredChannels() {
    m_settings.m_engineSignalBehavior = ENGINE_SIGNAL_CONTROL_TYPE1;
    // Sample entries come in pairs per channel, 2k and 2k + 1. A time unit is 0.025 ms (100 → 2.5
    // ms) and each correction tick adds 0.025 ms to the LPG time (40 → +1 ms).
    m_sample.inj[0] = {100, 40};   // channel 0: 2.50 ms, LPG 3.50 ms
    m_sample.inj[2] = {200, 0};    // channel 1: 5.00 ms, LPG 5.00 ms
    m_sample.inj[4] = {400, 400};  // not measured on this engine
    m_panel->updateFromSample(m_sample, m_settings);
    // With only channels 0 and 1 measured, even channels repeat channel 0 and odd ones channel 1;
    // channel 2's own entry of 400 is ignored.
    for (int i : {0, 2, 4}) {
        QCOMPARE(shown(i).petrol, 2.5);
        QCOMPARE(shown(i).lpg, 3.5);
    }
    for (int i : {1, 3, 5}) {
        QCOMPARE(shown(i).petrol, 5.0);
        QCOMPARE(shown(i).lpg, 5.0);
    }
}

void TestAnalogDisplay::nonSequential_repeatsTheFirstChannel() {
    m_settings.m_engineSignalBehavior = ENGINE_SIGNAL_CONTROL_TYPE2;
    m_sample.inj[0] = {100, 40};
    m_sample.inj[2] = {200, 0};
    m_panel->updateFromSample(m_sample, m_settings);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(shown(i).petrol, 2.5);
        QCOMPARE(shown(i).lpg, 3.5);
    }
}

void TestAnalogDisplay::sequential_showsEveryChannelOfItsOwn() {
    for (int i = 0; i < 6; ++i) {
        // Channel i gets 40 x (i + 1) units, that is i + 1 ms.
        m_sample.inj[2 * i] = {static_cast<uint16_t>(40 * (i + 1)), 0};
    }
    m_panel->updateFromSample(m_sample, m_settings);
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(shown(i).petrol, 1.0 * (i + 1));
    }

    // More injectors than the sample carries: the extra ones are never read.
    m_settings.m_devInfo.m_injCount = 12;
    m_panel->updateFromSample(m_sample, m_settings);
    // A count that differs from the panel's lays the bars out again, held to eight.
    QCOMPARE(m_panel->injTimesBars().channelCount(), 8);
    QCOMPARE(shown(5).petrol, 6.0);
    // Channel 7 shows 0 because its entries in the sample were left at zero.
    QCOMPARE(shown(7).petrol, 0.0);
}

// Entries 2 and 3 both belong to channel 1; the one with the longer petrol time is shown with its
// own correction: 120 → 3.0 ms with none, 100 → 2.5 ms plus 40 ticks = 3.5 ms on a tie, and after
// an empty first entry 80 → 2.0 ms plus 20 ticks = 2.5 ms.
void TestAnalogDisplay::longerEntry_isShown_data() {
    QTest::addColumn<int>("timeA");
    QTest::addColumn<int>("correctionA");
    QTest::addColumn<int>("timeB");
    QTest::addColumn<int>("correctionB");
    QTest::addColumn<double>("petrol");
    QTest::addColumn<double>("lpg");
    QTest::newRow("second longer") << 100 << 40 << 120 << 0 << 3.0 << 3.0;
    QTest::newRow("first longer") << 120 << 0 << 100 << 40 << 3.0 << 3.0;
    QTest::newRow("tie takes the first") << 100 << 40 << 100 << 0 << 2.5 << 3.5;
    QTest::newRow("second when the first is empty") << 0 << 0 << 80 << 20 << 2.0 << 2.5;
}

void TestAnalogDisplay::longerEntry_isShown() {
    QFETCH(int, timeA);
    QFETCH(int, correctionA);
    QFETCH(int, timeB);
    QFETCH(int, correctionB);
    m_sample.inj[2] = {static_cast<uint16_t>(timeA), static_cast<uint16_t>(correctionA)};
    m_sample.inj[3] = {static_cast<uint16_t>(timeB), static_cast<uint16_t>(correctionB)};
    m_panel->updateFromSample(m_sample, m_settings);
    QTEST(shown(1).petrol, "petrol");
    QTEST(shown(1).lpg, "lpg");
}

// Words above 60000 count down from 65535, so 65535 is 0 ticks and 65500 is -35; the expected
// 19.13 is 20 - 0.875 = 19.125 to two decimals.
void TestAnalogDisplay::correctionWord_countsAsSignedTicks_data() {
    QTest::addColumn<int>("correction");
    QTest::addColumn<double>("lpg");
    QTest::newRow("65535 is no correction") << 65535 << 20.0;
    QTest::newRow("65500 is 35 ticks less") << 65500 << 19.13;  // 20 - 0.875
    QTest::newRow("40 ticks more") << 40 << 21.0;
    // 60001 is -5534 ticks (-138.35 ms) and 60000 is +60000 ticks: both leave the bar's range,
    // so the bars keep what they showed.
    QTest::newRow("60001 out of range") << 60001 << 7.0;
    QTest::newRow("60000 out of range") << 60000 << 7.0;
}

void TestAnalogDisplay::correctionWord_countsAsSignedTicks() {
    QFETCH(int, correction);
    // The bars are preset to 6 and 7 ms so the out-of-range rows can show that these are kept.
    m_panel->setChannelTimes(0, 6.0, 7.0);
    m_sample.inj[0] = {800, static_cast<uint16_t>(correction)};  // 20 ms
    m_panel->updateFromSample(m_sample, m_settings);
    QTEST(shown(0).lpg, "lpg");
    QCOMPARE(signedCorrection(60001), -5534);
}

void TestAnalogDisplay::sample_setsSpeedPressureTemperatureAndLambda() {
    // Speed is 4800000 / period: 2000 gives 2400 rpm, and 60000 gives 80 rpm, which is expected to
    // show as 0.
    m_sample.period = 2000;
    m_sample.pressure = 140;
    m_sample.lpgTempr = 100;
    // The lambda byte counts 51 per volt.
    m_sample.lambda = 51;  // 1 V
    m_panel->updateFromSample(m_sample, m_settings);
    QCOMPARE(m_panel->rpmClock().value(), 2400.0);
    QCOMPARE(m_panel->pressureClock().value(), pressureOfByte(140));
    QCOMPARE(m_panel->temperatureClock().value(), double(temperatureOfByte(100)));
    QCOMPARE(m_panel->lambdaDisplay().value(), 1.0);

    m_sample.period = 60000;  // 80 rpm shows 0
    m_sample.pressure = 255;  // above the gauge
    m_panel->updateFromSample(m_sample, m_settings);
    QCOMPARE(m_panel->rpmClock().value(), 0.0);
    // The needle stops at the end of the scale; the box prints the sample's pressure.
    QCOMPARE(m_panel->pressureClock().needleValue(), 160.0);
    QCOMPARE(m_panel->pressureClock().value(), pressureOfByte(255));
    QCOMPARE(m_panel->pressureClock().valueText(), QString::asprintf("%.0f", pressureOfByte(255)));
    QVERIFY(pressureOfByte(255) > 190);
    m_sample.period = 0;  // engine standing
    // A period of 0 must give 0 rpm rather than a division by zero.
    m_panel->updateFromSample(m_sample, m_settings);
    QCOMPARE(m_panel->rpmClock().value(), 0.0);
}

void TestAnalogDisplay::newInjectorCount_laysTheBarsOutAgain() {
    makePanel(CScreenInfo(1024, 746), 0);
    QCOMPARE(m_panel->injTimesBars().channelCount(), 4);
    m_settings.m_devInfo.m_injCount = 6;
    // Entry 10 is the first of channel 5's pair; 120 units is 3.0 ms.
    m_sample.inj[10] = {120, 0};
    m_panel->updateFromSample(m_sample, m_settings);
    QCOMPARE(m_panel->injTimesBars().channelCount(), 6);
    QCOMPARE(shown(5).petrol, 3.0);

    // Resizing keeps what the bars show.
    m_page->resize(900, 500);
    m_panel->resize(900, 500);
    QCoreApplication::processEvents();
    QCOMPARE(shown(5).petrol, 3.0);
}

QTEST_MAIN(TestAnalogDisplay)
#include "widgets_panel_test.moc"
