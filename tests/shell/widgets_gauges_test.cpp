// The dial gauges and the lambda bar, on the instrument panel at the design screen size.
#include <QtTest>
#include <cmath>
#include <memory>

#include "data/lambdatype.h"
#include "multilang/translate.h"
#include "widgets/analogdisplay.h"
#include "widgets_paintspy.h"

namespace {

// The design-size panel: on a 1024 x 746 screen nothing is scaled, so the rectangles and pixel
// positions below are design values.
const QRect PANEL(0, 0, 1024, 580);

}  // namespace

// init builds a fresh page and panel for every test and cleanup destroys them; the lambda probe
// type is a global setting, so both put it back to type 1 to keep one test's choice out of the
// next.
class TestGauges : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void needle_followsTheOpenArcRule_data();
    void needle_followsTheOpenArcRule();
    void sameValue_repaintsNothing();
    void newValue_repaintsOnlyBothNeedlesAndTheValueBox();
    void needleRegion_coversTheDrawnNeedleTip();
    void valueOutsideTheScale_needleStopsAtItsEnd_boxPrintsTheValue_data();
    void valueOutsideTheScale_needleStopsAtItsEnd_boxPrintsTheValue();
    void gauges_carryTheirScales_data();
    void gauges_carryTheirScales();
    void lambdaSegment_followsTheProbeType_data();
    void lambdaSegment_followsTheProbeType();
    void lambdaBar_coloursLeanRichAndBetween();
    void lambdaBar_laysSegmentsOutWithGaps();
    void lambdaValue_comparedToOneDecimal_repaintsOldAndNewSegment();
    void lambdaType_repaintsTheBarWhenSet();
    void redrawAll_drawsTheLabelsInTheCurrentLanguage();

  private:
    std::unique_ptr<QWidget> m_page;
    CAnalogDisplay* m_panel = nullptr;
};

void TestGauges::init() {
    setLambdaDisplayType(1);
    m_page = std::make_unique<QWidget>();
    m_page->resize(PANEL.size());
    m_panel = new CAnalogDisplay(m_page.get(), CScreenInfo(1024, 746));
    // The 4 is the injector count the bars are laid out for.
    m_panel->create(PANEL, 4);
    m_page->show();
    // Pixel grabs and paint counts below need the page to be really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void TestGauges::cleanup() {
    m_page.reset();
    setLambdaDisplayType(1);
}

// Rows give each gauge's rectangle, needle length and top of scale, in the order rpm, temperature,
// pressure that the slots index into.
void TestGauges::needle_followsTheOpenArcRule_data() {
    QTest::addColumn<int>("gauge");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("maximum");
    // The needle is half the width minus its inset long; the arc opens 40 above the bottom.
    QTest::newRow("engine speed") << 0 << QRect(280, 0, 340, 340) << 90.0 << 8000.0;
    QTest::newRow("LPG temperature") << 1 << QRect(0, 0, 280, 280) << 80.0 << 80.0;
    QTest::newRow("pressure") << 2 << QRect(620, 0, 280, 280) << 80.0 << 160.0;
}

void TestGauges::needle_followsTheOpenArcRule() {
    QFETCH(int, gauge);
    QFETCH(QRect, rect);
    QFETCH(double, radius);
    QFETCH(double, maximum);
    const CClock* clocks[] = {&m_panel->rpmClock(), &m_panel->temperatureClock(),
                              &m_panel->pressureClock()};
    const CClock& clock = *clocks[gauge];
    QCOMPARE(clock.rect(), rect);
    QCOMPARE(clock.needleRadius(), static_cast<int>(radius));
    QCOMPARE(clock.maximum(), maximum);

    // a0 is the angle from straight down where the scale starts; the needle sweeps from a0 to 6.28
    // - a0, leaving 2 x a0 open around the bottom. For r = 90 it is acos(50 / 90) ≈ 0.982 rad, for
    // r = 80 acos(0.5) ≈ 1.047.
    const double a0 = std::acos((radius - 40) / radius);
    QCOMPARE(clock.angleOf(0, radius), a0);
    QCOMPARE(clock.angleOf(maximum, radius), 6.28 - a0);
    // Integer halves: the rpm rectangle gives a centre of (280 + 170, 0 + 170) = (450, 170).
    const QPointF c(rect.left() + rect.width() / 2, rect.top() + rect.height() / 2);
    // A quarter of the way along the sweep; the expected end is the centre plus (-r sin θ, r cos
    // θ), so θ = 0 points straight down and a growing θ swings the needle left, then up.
    const double theta = a0 + 0.25 * (6.28 - 2 * a0);
    const QPointF quarter = clock.needleEnd(maximum / 4);
    QVERIFY(std::abs(quarter.x() - (c.x() - radius * std::sin(theta))) < 1e-9);
    QVERIFY(std::abs(quarter.y() - (c.y() + radius * std::cos(theta))) < 1e-9);
    // Zero lies at the lower left, the maximum at the lower right.
    QVERIFY(clock.needleEnd(0).x() < c.x() && clock.needleEnd(0).y() > c.y());
    QVERIFY(clock.needleEnd(maximum).x() > c.x() && clock.needleEnd(maximum).y() > c.y());
}

void TestGauges::sameValue_repaintsNothing() {
    // The spy is reset after the first 2000 so that only the calls that follow count; each hands
    // the panel what it already shows, and the not-a-number readings are expected to leave the
    // gauges as they were, rpm staying 2000.
    CPaintSpy spy(*m_panel);
    m_panel->setEngineSpeed(2000);
    spy.settle();
    m_panel->setEngineSpeed(2000);
    m_panel->setTemperature(0);
    m_panel->setPressure(0);
    m_panel->setLambdaVolts(0.01);  // 0.0 to one decimal, as before
    m_panel->setEngineSpeed(qQNaN());
    m_panel->setLambdaVolts(qQNaN());
    spy.flush();
    QCOMPARE(spy.count(), 0);
    QCOMPARE(m_panel->rpmClock().value(), 2000.0);
}

void TestGauges::newValue_repaintsOnlyBothNeedlesAndTheValueBox() {
    const CClock& rpm = m_panel->rpmClock();
    CPaintSpy spy(*m_panel);
    spy.settle();
    m_panel->setEngineSpeed(6000);
    spy.flush();
    // The expected region may arrive split over several paint events, so only at least one is
    // required; their union is checked next.
    QVERIFY(spy.count() >= 1);
    // Moving from 0 to 6000 must repaint exactly the old needle, the new needle and the printed
    // value, and nothing of the other gauges or the lambda bar.
    const QRegion expected = rpm.needleRegion(0) | rpm.needleRegion(6000) | rpm.valueBox();
    QCOMPARE(rpm.lastInvalidated(), expected);
    QCOMPARE(spy.region(), expected);
    QVERIFY(!spy.region().intersects(m_panel->temperatureClock().valueBox()));
    QVERIFY(!spy.region().intersects(m_panel->pressureClock().valueBox()));
    QVERIFY(!spy.region().intersects(m_panel->lambdaDisplay().rect()));
}

void TestGauges::needleRegion_coversTheDrawnNeedleTip() {
    const CClock& temperature = m_panel->temperatureClock();
    m_panel->setTemperature(65);
    const QRegion& region = temperature.lastInvalidated();
    // The drawn needle (80 long) and the length every gauge invalidates by (60).
    QVERIFY(region.contains(temperature.needleEnd(65).toPoint()));
    QVERIFY(region.contains(temperature.needleEnd(0).toPoint()));
    // The opening depends on the radius, so the 60-long tip has its own angle: acos(20 / 60) ≈
    // 1.231 rad against acos(40 / 80) ≈ 1.047 for the drawn needle.
    const QPointF shortTip = temperature.pointAt(temperature.angleOf(65, 60), 60);
    QVERIFY(region.contains(shortTip.toPoint()));
}

// The printed value is never limited, even a 4800000 glitch, while the needle is held to the scale
// at both ends: 95 °C stops at 80, -20 °C at 0, and 120 kPa inside the scale passes unchanged.
void TestGauges::valueOutsideTheScale_needleStopsAtItsEnd_boxPrintsTheValue_data() {
    QTest::addColumn<int>("gauge");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("needle");
    QTest::addColumn<QString>("text");
    QTest::newRow("engine speed 9000") << 0 << 9000.0 << 8000.0 << "9000";
    QTest::newRow("engine speed glitch") << 0 << 4800000.0 << 8000.0 << "4800000";
    QTest::newRow("LPG temperature 95") << 1 << 95.0 << 80.0 << "95";
    QTest::newRow("LPG temperature -20") << 1 << -20.0 << 0.0 << "-20";
    QTest::newRow("pressure 194") << 2 << 194.0 << 160.0 << "194";
    QTest::newRow("pressure within the scale") << 2 << 120.0 << 120.0 << "120";
}

void TestGauges::valueOutsideTheScale_needleStopsAtItsEnd_boxPrintsTheValue() {
    QFETCH(int, gauge);
    QFETCH(double, value);
    QFETCH(double, needle);
    QFETCH(QString, text);
    const CClock* clocks[] = {&m_panel->rpmClock(), &m_panel->temperatureClock(),
                              &m_panel->pressureClock()};
    const CClock& clock = *clocks[gauge];
    // The gauges not under test get in-scale values, so only the chosen gauge holds an
    // out-of-scale one when the page is grabbed.
    m_panel->setEngineSpeed(gauge == 0 ? value : 1000);
    m_panel->setTemperature(gauge == 1 ? value : 40);
    m_panel->setPressure(gauge == 2 ? value : 100);
    QCOMPARE(clock.value(), value);
    QCOMPARE(clock.needleValue(), needle);
    QCOMPARE(clock.valueText(), text);

    // The needle is drawn at the end of the scale: dark red most of the way out to its end.
    const QImage image = m_page->grab().toImage();
    const QPointF c = clock.centre();
    const QPointF end = clock.needleEnd(needle);
    // The pixel 85 % of the way from the centre towards the clamped end must carry the needle
    // colour, which places the drawn needle along the clamped direction.
    const QPoint probe = (c + (end - c) * 0.85).toPoint();
    QCOMPARE(image.pixelColor(probe), QColor(160, 0, 0));
    // The printed value stays inside its box, which is all a new value repaints.
    const QRect box = clock.valueBox();
    // Eight pixels beyond either side of the box, level with its centre, the background grey must
    // show, so even the seven digits of 4800000 stay inside the box.
    for (const int x : {box.left() - 8, box.right() + 8}) {
        QCOMPARE(image.pixelColor(x, box.center().y()), QColor(192, 192, 192));
    }
}

// Each row gives the label in the starting language, the mark texts in order, and the value of the
// last mark.
void TestGauges::gauges_carryTheirScales_data() {
    QTest::addColumn<int>("gauge");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<double>("lastMark");
    QTest::newRow("engine speed") << 0 << QStringLiteral("RPM x 1000")
                                  << QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8"}
                                  << 8000.0;
    QTest::newRow("LPG temperature")
        << 1 << QStringLiteral("T. LPG [°C]")
        << QStringList{"0", "10", "20", "30", "40", "50", "60", "70", "80"} << 80.0;
    QTest::newRow("pressure") << 2 << QStringLiteral("Ciśnienie [kPa]")
                              << QStringList{"0",   "20",  "40",  "60", "80",
                                             "100", "120", "140", "160"}
                              << 160.0;
}

void TestGauges::gauges_carryTheirScales() {
    QFETCH(int, gauge);
    QFETCH(QStringList, texts);
    const CClock* clocks[] = {&m_panel->rpmClock(), &m_panel->temperatureClock(),
                              &m_panel->pressureClock()};
    const CClock& clock = *clocks[gauge];
    QTEST(clock.label(), "label");
    QStringList shown;
    for (const CClock::scaleMark_t& mark : clock.marks()) {
        shown << mark.text;
    }
    QCOMPARE(shown, texts);
    // The last mark is in gauge units, so the rpm scale ends at 8000 while its text reads 8.
    QTEST(clock.marks().back().value, "lastMark");
}

// The segment is the reading's place in the probe's range times 14, rounded half away and held to
// 0 to 14: 0.5 V on 0-1 V gives 7, 0.25 V gives 3.5 → 4, 1.2 V on 0.8-1.6 V gives 0.5 x 14 = 7;
// type 3 runs the other way, and types 0 and 7 and NaN give 0.
void TestGauges::lambdaSegment_followsTheProbeType_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("volts");
    QTest::addColumn<int>("segment");
    QTest::newRow("0-1 V, 0.5 V") << 1 << 0.5 << 7;
    QTest::newRow("0-1 V, 0 V") << 1 << 0.0 << 0;
    QTest::newRow("0-1 V, 1 V") << 1 << 1.0 << 14;
    QTest::newRow("0-1 V, above clamps") << 1 << 4.0 << 14;
    QTest::newRow("0-1 V, half rounds away") << 1 << 0.25 << 4;  // 3.5
    QTest::newRow("0-5 V, 2.5 V") << 2 << 2.5 << 7;
    QTest::newRow("0-5 V, 5 V") << 2 << 5.0 << 14;
    QTest::newRow("5-0 V, 0 V") << 3 << 0.0 << 14;
    QTest::newRow("5-0 V, 5 V") << 3 << 5.0 << 0;
    QTest::newRow("0.8-1.6 V, 0.8 V") << 4 << 0.8 << 0;
    QTest::newRow("0.8-1.6 V, 1.6 V") << 4 << 1.6 << 14;
    QTest::newRow("0.8-1.6 V, below clamps") << 4 << 0.5 << 0;
    QTest::newRow("0.8-1.6 V, 1.2 V") << 4 << 1.2 << 7;
    QTest::newRow("other type") << 0 << 0.7 << 0;
    QTest::newRow("unknown type") << 7 << 4.0 << 0;
    QTest::newRow("not a number") << 1 << qQNaN() << 0;
}

void TestGauges::lambdaSegment_followsTheProbeType() {
    QFETCH(int, type);
    QFETCH(double, volts);
    QTEST(CLambdaDisplay::segmentOf(volts, type, 15), "segment");
}

void TestGauges::lambdaBar_coloursLeanRichAndBetween() {
    const CLambdaDisplay& bar = m_panel->lambdaDisplay();
    QCOMPARE(bar.segmentCount(), 15);
    for (int i = 0; i < 15; ++i) {
        const QColor expected = i <= 2    ? QColor(255, 255, 0)
                                : i >= 13 ? QColor(255, 0, 0)
                                          : QColor(0, 255, 0);
        QCOMPARE(bar.segment(i).colour, expected);
    }
}

void TestGauges::lambdaBar_laysSegmentsOutWithGaps() {
    const CLambdaDisplay& bar = m_panel->lambdaDisplay();
    // From 75 to 5 above the panel's bottom, from the left edge + 2 across.
    QCOMPARE(bar.rect(), QRect(2, 505, 1022, 70));
    QCOMPARE(bar.segmentArea(), QRect(2, 505, 1022, 46));
    // (1022 - 16 x 5) / 15 = 62.8 -> 63
    QCOMPARE(bar.segment(0).rect, QRect(7, 510, 63, 36));
    // Each segment is inset 5 from the area, so the first starts at (2 + 5, 505 + 5) = (7, 510)
    // and is 46 - 10 = 36 high; the step is 63 + 5 = 68, putting segment 14 at 959.
    QCOMPARE(bar.segment(14).rect.left(), 7 + 14 * 68);
}

void TestGauges::lambdaValue_comparedToOneDecimal_repaintsOldAndNewSegment() {
    const CLambdaDisplay& bar = m_panel->lambdaDisplay();
    m_panel->setLambdaVolts(0.5);
    QCOMPARE(bar.litSegment(), 7);
    CPaintSpy spy(*m_panel);
    spy.settle();
    // 0.54 is 0.5 to one decimal, the value already held, so nothing is repainted and the stored
    // value stays 0.5 rather than 0.54.
    m_panel->setLambdaVolts(0.54);
    spy.flush();
    QCOMPARE(spy.count(), 0);
    QCOMPARE(bar.value(), 0.5);

    m_panel->setLambdaVolts(0.8);
    spy.flush();
    // 0.8 x 14 = 11.2 rounds to 11, and only the old segment 7 and the new segment 11 are
    // repainted.
    QCOMPARE(bar.litSegment(), 11);
    const QRegion expected = QRegion(bar.segment(7).rect) | bar.segment(11).rect;
    QCOMPARE(spy.region(), expected);

    const QImage image = m_page->grab().toImage();
    QCOMPARE(image.pixelColor(bar.segment(11).rect.center()), QColor(0, 255, 0));
    QCOMPARE(image.pixelColor(bar.segment(7).rect.center()), QColor(192, 192, 192));
}

void TestGauges::lambdaType_repaintsTheBarWhenSet() {
    const CLambdaDisplay& bar = m_panel->lambdaDisplay();
    CPaintSpy spy(*m_panel);
    spy.settle();
    // As the device object does after reading the settings.
    setLambdaDisplayType(3);
    spy.flush();
    // The free setter and CLambdaDisplay's static accessor share one setting, and the whole bar is
    // repainted when it changes.
    QCOMPARE(CLambdaDisplay::lambdaDisplayType(), 3);
    QVERIFY(spy.region().contains(bar.rect()));
    QCOMPARE(bar.litSegment(), 14);  // 0 V on a 5-0 V probe

    const QImage image = m_page->grab().toImage();
    QCOMPARE(image.pixelColor(bar.segment(14).rect.center()), QColor(255, 0, 0));
    QCOMPARE(image.pixelColor(bar.segment(0).rect.center()), QColor(192, 192, 192));

    // settle drops the first change's paint record, so the next check sees only what the switch
    // back to type 1 repaints, which moves the 0 V reading to segment 0.
    spy.settle();
    CLambdaDisplay::setLambdaDisplayType(1);
    spy.flush();
    QVERIFY(spy.region().contains(bar.rect()));
    QCOMPARE(bar.litSegment(), 0);
}

void TestGauges::redrawAll_drawsTheLabelsInTheCurrentLanguage() {
    const CClock& pressure = m_panel->pressureClock();
    const QPoint c = pressure.centre();
    // A strip 40 high starting 20 below the pressure gauge's centre, across its full width, where
    // its label is drawn.
    const QRect labelArea(pressure.rect().left(), c.y() + 20, pressure.rect().width(), 40);
    const QImage polish = m_page->grab(labelArea).toImage();
    setCurrentLanguage(LANG_EN);
    m_panel->redrawAll();
    const QImage english = m_page->grab(labelArea).toImage();
    setCurrentLanguage(LANG_PL);
    m_panel->redrawAll();
    QVERIFY(polish != english);
    // English must look different, and switching back to Polish must give the first image pixel
    // for pixel, so redrawAll draws the labels in the language current at that call.
    QCOMPARE(m_page->grab(labelArea).toImage(), polish);
}

QTEST_MAIN(TestGauges)
#include "widgets_gauges_test.moc"
