// The autocalibration while driving against a simulated controller whose engine needs a longer
// petrol time on LPG: the vacuum sensor check, gathering on the refresh ticks, the chart and
// the data panel, and "Policz korekty" writing the table and moving to the correction page.
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <cmath>

#include "calibration/mapcreate.h"
#include "data/units.h"
#include "page_fixture.h"
#include "pages/corrview.h"
#include "pages/mapconfidenceview.h"
#include "pages/mapcreateview.h"
#include "widgets/mapchart.h"

using namespace commands;

namespace {

// Vacuum 41 kPa (bin 20); 3.0 ms on petrol and 3.3 ms on LPG, so the map finds +10 %.
constexpr double PRESSURE_KPA = 60;
// 132 / 120 = 1.10, the ratio behind the +10 that every table slot must hold after the corrections
// are written.
constexpr uint16_t PETROL_TICKS = 120;
constexpr uint16_t LPG_TICKS = 132;

// Sample source for the simulator: each sample follows the fuel the controller is in at that
// moment, so switching fuel in the program switches the injection time the page gathers.
class CDrivingSource : public ISampleSource {
  public:
    explicit CDrivingSource(uint8_t vacuumRaw) : m_vacuumRaw(vacuumRaw) {}
    diag_t nextSample(const controllerState_t& state) override {
        const bool petrol = state.fuelMode == controllerState_t::MODE_PETROL;
        diag_t sample = makeSample(petrol ? PETROL_TICKS : LPG_TICKS, 0, 2000);
        // The mode is copied into the sample so gather can wait until a sample of the new fuel has
        // arrived.
        sample.mode = state.fuelMode;
        // The raw sensor byte decides whether driving may start: in the data rows below, 4 is
        // refused and 5 accepted.
        sample.vacuum = m_vacuumRaw;
        return sample;
    }

  private:
    uint8_t m_vacuumRaw;
};

}  // namespace

class TestMapCreateView : public CPageTestBase {
    Q_OBJECT

  private slots:
    // Each test gets a fresh test home and dialog pilot; the program itself is started by each
    // test.
    void init() { setUpHome(); }
    // m_page points into the program that tearDown shuts down, so it is cleared first and no later
    // test can reach a page of an ended run.
    void cleanup() {
        m_page = nullptr;
        tearDown();
    }
    void withoutConnection_onlyTheChartShows();
    void drive_refusedWithoutTheVacuumSensor_data();
    void drive_refusedWithoutTheVacuumSensor();
    void drivenMap_showsItsDataAndWritesTheCorrections();
    void leavingThePage_discardsTheMap();

  private:
    // The program against an engine with this vacuum sensor byte, on the map's page (m_page).
    void startDriving(uint8_t vacuumRaw);
    // Ticks of the page with the engine on the given fuel.
    void gather(bool petrol, int ticks);
    // The simulated controller stores each table entry offset by 100, so a stored 110 reads back
    // as +10.
    int controllerEntry(int index) const {
        return int{m_sim->model().state().setupTable[static_cast<size_t>(index)]} - 100;
    }
    CMapCreateView* m_page = nullptr;
};

// The sample source is installed before the simulator starts, so the program never sees a sample
// from another source.
void TestMapCreateView::startDriving(uint8_t vacuumRaw) {
    auto sim = std::make_unique<CSimRunner>(simOptions_t{115200});
    sim->model().setSampleSource(std::make_unique<CDrivingSource>(vacuumRaw));
    sim->start();
    m_sim = std::move(sim);
    startOptions_t options;
    options.portPath = m_sim->slavePath();
    options.language = LANG_PL;
    options.timing = runTiming();
    application().initInstance(options);
    QVERIFY(doc().isConnected());
    QTRY_VERIFY_WITH_TIMEOUT(doc().diagData().count() > 0, 15000);
    // Clearing the log here makes writesOf count only what the page itself sends.
    m_sim->log().clear();
    m_page = show<CMapCreateView>(VIEW_MAP_CREATE);
}

// Switches fuel, then clears the stored samples so the wait below passes only on a sample taken
// after the switch; each updateView call stands for one refresh tick of the page.
void TestMapCreateView::gather(bool petrol, int ticks) {
    QVERIFY(petrol ? doc().workGas() : doc().workLPG());
    const uint8_t mode = petrol ? controllerState_t::MODE_PETROL : controllerState_t::MODE_LPG;
    doc().diagData().clear();
    diag_t last{};
    QTRY_VERIFY_WITH_TIMEOUT(doc().diagData().getLast(last) && last.mode == mode, 15000);
    for (int i = 0; i < ticks; ++i) {
        m_page->updateView();
    }
}

// With nothing connected, all three buttons stay disabled, and calling the tick and the compute
// directly neither fills the vacuum field nor raises a message.
void TestMapCreateView::withoutConnection_onlyTheChartShows() {
    QVERIFY(startWithoutController());
    auto* page = show<CMapCreateView>(VIEW_MAP_CREATE);
    QVERIFY(page != nullptr);
    QVERIFY(!page->driveButton()->isEnabled());
    QVERIFY(!page->stopButton()->isEnabled());
    QVERIFY(!page->computeButton()->isEnabled());
    QCOMPARE(page->driveButton()->text(), QStringLiteral("Jazda"));
    QCOMPARE(frame().windowTitle(), QStringLiteral("ORVEN - Autokalibracja w czasie jazdy"));
    page->updateView();
    page->onCompute();
    QVERIFY(page->vacuumField()->text().isEmpty());
    QVERIFY(m_pilot->messages.isEmpty());
}

void TestMapCreateView::drive_refusedWithoutTheVacuumSensor_data() {
    QTest::addColumn<int>("raw");
    QTest::addColumn<bool>("starts");
    QTest::newRow("raw 4: no sensor") << 4 << false;
    QTest::newRow("raw 5: sensor present") << 5 << true;
}

void TestMapCreateView::drive_refusedWithoutTheVacuumSensor() {
    QFETCH(int, raw);
    QFETCH(bool, starts);
    startDriving(static_cast<uint8_t>(raw));
    CMapCreateView* page = m_page;
    QVERIFY(page != nullptr);

    page->driveButton()->click();

    // Starting and refusing mirror each other: while driving only the stop button is enabled; a
    // refusal leaves the buttons as before and records the single sensor error.
    QCOMPARE(page->isDriving(), starts);
    QCOMPARE(page->driveButton()->isEnabled(), !starts);
    QCOMPARE(page->stopButton()->isEnabled(), starts);
    QCOMPARE(page->computeButton()->isEnabled(), !starts);
    const QStringList expected =
        starts ? QStringList{}
               : QStringList{QString::fromUtf8(
                     "Błąd dodatkowego czujnika podciśnienia!\nMożliwe że jest niepodłączony.")};
    QCOMPARE(m_pilot->messages, expected);
}

void TestMapCreateView::drivenMap_showsItsDataAndWritesTheCorrections() {
    // pressureByte turns 60 kPa into the sensor byte; the vacuum field must then show 101 minus
    // the pressure read back from that byte, with no decimals, 41 here.
    startDriving(pressureByte(PRESSURE_KPA));
    CMapCreateView* page = m_page;
    QVERIFY(page != nullptr);
    page->driveButton()->click();
    QVERIFY(page->isDriving());

    // Twelve ticks on each fuel put samples of both into the same bin.
    gather(true, 12);
    gather(false, 12);
    QCOMPARE(page->vacuumField()->text(),
             QString::asprintf("%.0f", 101.0 - pressureKpa(pressureByte(PRESSURE_KPA))));
    page->stopButton()->click();

    // Both fuels show, in their own columns of bin 20.
    const auto& points = page->chart()->points();
    // Series 1 holds LPG at x 41 with 3.3 ms; series 0 sits in the neighbouring column, x 40.
    QVERIFY(std::any_of(points.begin(), points.end(),
                        [](const CMapChart::point_t& p) { return p.series == 0 && p.x == 40; }));
    QVERIFY(std::any_of(points.begin(), points.end(), [](const CMapChart::point_t& p) {
        return p.series == 1 && p.x == 41 && std::abs(p.y - 3.3) < 1e-9;
    }));
    // One bin of data: the panel says so before anything is written.
    const CMapConfidenceView& panel = *page->confidenceView();
    // Data in one bin marks the map thin: band 3 holds that bin and is measured, band 0 has none
    // and is extrapolated, and row 3 already shows +10 before any write.
    QVERIFY(panel.confidence().thin);
    QCOMPARE(panel.headline(),
             QString::fromStdString(CMapConfidenceTexts().text(CMapConfidenceTexts::THIN)));
    QCOMPARE(panel.confidence().bands[3].bins, 1);
    QVERIFY(!panel.confidence().bands[3].extrapolated);
    QVERIFY(panel.confidence().bands[0].extrapolated);
    QCOMPARE(panel.row(3).at(1), QStringLiteral("+10"));
    QCOMPARE(writesOf(MSG_TYPE_TABLE), size_t{0});

    // One click sends the whole table in a single table message, and every slot takes the +10 of
    // the one measured bin.
    page->computeButton()->click();

    QCOMPARE(writesOf(MSG_TYPE_TABLE), size_t{1});
    for (int i = 0; i < CInjectionMap::SLOT_COUNT; ++i) {
        QCOMPARE(controllerEntry(i), 10);
    }
    // QTRY waits for the correction page to become current; its chart must show the written +10 at
    // index 3.
    QTRY_VERIFY(qobject_cast<CCorrView*>(frame().currentView()) != nullptr);
    auto* corrections = qobject_cast<CCorrView*>(frame().currentView());
    QCOMPARE(corrections->chart()->value(3), 10);
    QVERIFY(m_pilot->messages.isEmpty());
}

// The map lives only while the page is up: after another view and back, the chart, the driving
// state and the petrol sample count all start empty.
void TestMapCreateView::leavingThePage_discardsTheMap() {
    startDriving(pressureByte(PRESSURE_KPA));
    CMapCreateView* page = m_page;
    QVERIFY(page != nullptr);
    page->driveButton()->click();
    gather(true, 12);
    page->stopButton()->click();
    QVERIFY(!page->chart()->points().empty());

    frame().showView(VIEW_DISPLAY);
    auto* again = show<CMapCreateView>(VIEW_MAP_CREATE);
    QVERIFY(again->chart()->points().empty());
    QVERIFY(!again->isDriving());
    QCOMPARE(again->procedure()->map().petrolCount(), 0);
}

ORVEN_SHELL_TEST_MAIN(TestMapCreateView)
#include "mapcreateview_test.moc"
