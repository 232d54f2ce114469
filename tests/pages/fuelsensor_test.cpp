// The LPG level sensor page against a simulated controller: thresholds read on showing and
// their type named, presets, the check and the write, and the LEDs of the switch.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include <atomic>

#include "multilang/translate.h"
#include "page_fixture.h"
#include "pages/fuelsensorview.h"
#include "shell/mainframe.h"
#include "shell/shell_fixture.h"
#include "shell/toolbarbutton.h"
#include "ui/lpgdevdoc.h"
#include "widgets/console.h"

using namespace commands;

Q_DECLARE_METATYPE(levelThresholds_t)

namespace {

// Presets the page names. AEB1050 falls and OHM90 rises, which lets the write test cover both
// orders.
constexpr levelThresholds_t AEB1050{255, 253, 249, 241};
constexpr levelThresholds_t OHM90{103, 106, 112, 119};

// What the test sets for the simulated engine: the tank sensor's reading and a cold reducer
// (which keeps automatic selection on petrol).
struct engine_t {
    // Shared by the test and the sample source through a shared_ptr. Both fields are read anew for
    // every sample, so a store affects the samples that follow it.
    std::atomic<int> level{0};
    std::atomic<bool> cold{false};
};

// Replaces the simulator's samples. Each one is built from the same makeSample base, with the
// level taken from engine_t and, only while cold is set, reducerTempr set to 250. The controller
// state passed in is ignored.
class CLevelSource : public ISampleSource {
  public:
    explicit CLevelSource(std::shared_ptr<engine_t> engine) : m_engine(std::move(engine)) {}
    diag_t nextSample(const controllerState_t& /*state*/) override {
        diag_t sample = makeSample(100, 40, 2000);
        sample.level = static_cast<uint8_t>(m_engine->level.load());
        if (m_engine->cold) {
            sample.reducerTempr = 250;
        }
        return sample;
    }

  private:
    std::shared_ptr<engine_t> m_engine;
};

// Reads the console LEDs from index 0 up to LED_COUNT - 1 into a string of '1' for on and '0' for
// off. One comparison then checks the whole display at one moment.
QString leds(const CConsole& console) {
    QString shown;
    for (int i = 0; i < CConsole::LED_COUNT; ++i) {
        shown += console.led(i).isOn() ? '1' : '0';
    }
    return shown;
}

}  // namespace

// Every test runs in Polish, set by init and cleanup, unless it starts the application in another
// language. m_engine is created once with the test object and is not reset by init.
class TestFuelSensor : public CPageTestBase {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void showing_readsTheThresholdsAndNamesTheirType_data();
    void showing_readsTheThresholdsAndNamesTheirType();
    void readings_lightTheLedsOfTheSwitch_data();
    void readings_lightTheLedsOfTheSwitch();
    void statusBytes_overrideTheLevel();
    void choosingAType_putsItsValues_otherKeepsThem();
    void write_refusesAnUnorderedScale_andSendsAnOrderedOne_data();
    void write_refusesAnUnorderedScale_andSendsAnOrderedOne();
    void failedReadAndWrite_showTheirMessages();
    void withoutConnection_writeIsDisabled();
    void demonstration_readsAeb1050AndWritesWithoutADevice();

  private:
    void startConnected();
    CFuelSensorView& showPage();
    void setFields(CFuelSensorView& page, const levelThresholds_t& values);
    std::vector<operation_t> writes() const;

    std::shared_ptr<engine_t> m_engine = std::make_shared<engine_t>();
};

void TestFuelSensor::init() {
    setUpHome();
    setCurrentLanguage(LANG_PL);
}

void TestFuelSensor::cleanup() {
    tearDown();
    setCurrentLanguage(LANG_PL);
}

void TestFuelSensor::startConnected() {
    // Connects with the level source installed through the setup callback, so every sample the
    // page sees comes from m_engine.
    QVERIFY(CPageTestBase::startConnected(
        makeSample(100, 40, 2000), quickTiming(), [this](CSimRunner& sim) {
            sim.model().setSampleSource(std::make_unique<CLevelSource>(m_engine));
        }));
}

CFuelSensorView& TestFuelSensor::showPage() {
    // Returns a reference, so callers never check for null; a page that cannot be shown trips the
    // assertion instead.
    auto* page = show<CFuelSensorView>(VIEW_FUEL_SENSOR);
    Q_ASSERT(page != nullptr);
    return *page;
}

void TestFuelSensor::setFields(CFuelSensorView& page, const levelThresholds_t& values) {
    // Fills the four threshold spin boxes in index order from the given values.
    for (int i = 0; i < 4; ++i) {
        page.thresholdField(i)->setValue(values[static_cast<size_t>(i)]);
    }
}

std::vector<operation_t> TestFuelSensor::writes() const {
    std::vector<operation_t> sent;
    // Keeps only the fuel-sensor write operations from the simulator log, in logged order. Tests
    // clear the log first so that only later writes are counted.
    for (const operation_t& op : operationsOf(m_sim->log())) {
        if (op.type == MSG_TYPE_FUEL_SENSOR) {
            sent.push_back(op);
        }
    }
    return sent;
}

// Each row stores a threshold set in the controller and gives the name the type box must show for
// it. A set that matches no preset is named "Inny".
void TestFuelSensor::showing_readsTheThresholdsAndNamesTheirType_data() {
    QTest::addColumn<levelThresholds_t>("stored");
    QTest::addColumn<QString>("type");
    QTest::newRow("AEB1050") << AEB1050 << "AEB1050";
    QTest::newRow("90 ohm") << OHM90 << "90 ohm";
    QTest::newRow("LOVATO") << levelThresholds_t{255, 253, 250, 247} << "LOVATO MV305 DX";
    QTest::newRow("reserve") << levelThresholds_t{241, 249, 253, 254} << "Czujnik rezerwy";
    QTest::newRow("other") << levelThresholds_t{220, 160, 100, 40} << "Inny";
}

void TestFuelSensor::showing_readsTheThresholdsAndNamesTheirType() {
    QFETCH(levelThresholds_t, stored);
    QFETCH(QString, type);
    startConnected();
    // The level is set before the write, so the wait below can recognise a fresh sample by it.
    m_engine->level.store(137);
    QVERIFY(doc().writeFuelSensor(CLevelSensor::toBlock(stored)));
    // Waits up to 5 seconds for a diagnostic sample carrying 137, so the reading field has a value
    // to show when the page opens.
    QTRY_VERIFY_WITH_TIMEOUT(
        [this] {
            diag_t sample{};
            return doc().diagData().getLast(sample) && sample.level == 137;
        }(),
        5000);
    // Clearing the log here means writes() below sees only what showing the page sent.
    m_sim->log().clear();
    QVERIFY(frame().toolButton(VIEW_FUEL_SENSOR)->isEnabled());

    CFuelSensorView& page = showPage();

    QCOMPARE(frame().windowTitle(), QStringLiteral("ORVEN - Czujnik poziomu LPG"));
    // Showing the page reads the thresholds back from the controller, and the type box names them.
    QCOMPARE(page.thresholds(), stored);
    QCOMPARE(page.typeBox()->currentText(), type);
    QCOMPARE(page.readingField()->text(), QStringLiteral("137"));
    QVERIFY(page.writeButton()->isEnabled());
    QVERIFY(writes().empty());
    QVERIFY(m_pilot->messages.isEmpty());
}

void TestFuelSensor::readings_lightTheLedsOfTheSwitch_data() {
    // Each row gives the stored thresholds, the selection status byte, the tank reading, and the
    // LED strings expected in turn.
    QTest::addColumn<levelThresholds_t>("thresholds");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("reading");
    // LEDs from "1/4" to "1/1"; a blinking one shows in both states.
    QTest::addColumn<QStringList>("shown");
    // AEB1050 falls from 255 to 241. So 240, below its last threshold, lights all four; 250,
    // between 253 and 249, lights two; and 255, equal to its first threshold, makes the reserve
    // LED blink.
    QTest::newRow("AEB1050 below 241: four") << AEB1050 << 3 << 240 << QStringList{"1111"};
    QTest::newRow("AEB1050 250: two") << AEB1050 << 3 << 250 << QStringList{"1100"};
    QTest::newRow("AEB1050 255: reserve blinks")
        << AEB1050 << 3 << 255 << QStringList{"1000", "0000"};
    // OHM90 rises to 119. A reading of 119 lights three LEDs and 120 lights all four, which pins
    // the top threshold exactly.
    QTest::newRow("90 ohm 119: three") << OHM90 << 3 << 119 << QStringList{"1110"};
    QTest::newRow("90 ohm 120: four") << OHM90 << 3 << 120 << QStringList{"1111"};
}

void TestFuelSensor::readings_lightTheLedsOfTheSwitch() {
    QFETCH(levelThresholds_t, thresholds);
    QFETCH(int, status);
    QFETCH(int, reading);
    QFETCH(QStringList, shown);
    startConnected();
    QVERIFY(doc().writeFuelSensor(CLevelSensor::toBlock(thresholds)));
    m_engine->level.store(reading);
    // Status 3 in LPG mode is the state in which the LEDs follow the level, as
    // statusBytes_overrideTheLevel also shows.
    m_sim->model().update([status](controllerState_t& s) {
        s.selection = static_cast<uint8_t>(status);
        s.fuelMode = controllerState_t::MODE_LPG;
    });
    CFuelSensorView& page = showPage();
    QCOMPARE(page.thresholds(), thresholds);

    // Twenty refresh periods leave time for several samples before a wait fails.
    const int timeout = 20 * CMainFrame::REFRESH_MS;
    QTRY_COMPARE_WITH_TIMEOUT(page.readingField()->text(), QString::number(reading), timeout);
    // Each expected state is waited for in turn, so a blinking LED must show both its on and its
    // off state within the timeout.
    for (const QString& state : shown) {
        QTRY_COMPARE_WITH_TIMEOUT(leds(*page.console()), state, timeout);
    }
}

void TestFuelSensor::statusBytes_overrideTheLevel() {
    startConnected();
    QVERIFY(doc().writeFuelSensor(CLevelSensor::toBlock(OHM90)));
    // On OHM90 a reading of 120 lights all four LEDs. Any other pattern below therefore comes from
    // the status byte, not the level.
    m_engine->level.store(120);
    const auto select = [this](uint8_t status, uint8_t mode) {
        m_sim->model().update([status, mode](controllerState_t& s) {
            s.selection = status;
            s.fuelMode = mode;
        });
    };
    select(3, controllerState_t::MODE_LPG);
    CFuelSensorView& page = showPage();
    const int timeout = 20 * CMainFrame::REFRESH_MS;
    QTRY_COMPARE_WITH_TIMEOUT(leds(*page.console()), QStringLiteral("1111"), timeout);
    // Status 2 turns every LED off, though the level has not changed.
    select(2, controllerState_t::MODE_LPG);
    QTRY_COMPARE_WITH_TIMEOUT(leds(*page.console()), QStringLiteral("0000"), timeout);
    // A running light: the top LED, then down to the bottom one.
    select(4, controllerState_t::MODE_LPG);
    QTRY_COMPARE_WITH_TIMEOUT(leds(*page.console()), QStringLiteral("0001"), timeout);
    QTRY_COMPARE_WITH_TIMEOUT(leds(*page.console()), QStringLiteral("1000"), timeout);
    // Automatic selection while on petrol: all four blink together.
    m_engine->cold = true;
    select(1, controllerState_t::MODE_PETROL);
    // The three waits require on, then off, then on again, so a single flash does not pass.
    QTRY_COMPARE_WITH_TIMEOUT(leds(*page.console()), QStringLiteral("1111"), timeout);
    QTRY_COMPARE_WITH_TIMEOUT(leds(*page.console()), QStringLiteral("0000"), timeout);
    QTRY_COMPARE_WITH_TIMEOUT(leds(*page.console()), QStringLiteral("1111"), timeout);
}

void TestFuelSensor::choosingAType_putsItsValues_otherKeepsThem() {
    startConnected();
    CFuelSensorView& page = showPage();
    m_sim->log().clear();
    // The type box holds five types: AEB1050 at index 0, "90 ohm" at 1 and "Inny" at 4.
    QCOMPARE(page.typeBox()->count(), 5);
    QCOMPARE(page.typeBox()->itemText(1), QStringLiteral("90 ohm"));

    page.typeBox()->setCurrentIndex(1);
    QCOMPARE(page.thresholds(), OHM90);
    // This edit follows the choice of 90 ohm. Switching to "Inny" then keeps the edited set
    // instead of loading a preset.
    page.thresholdField(3)->setValue(130);
    page.typeBox()->setCurrentIndex(4);
    QCOMPARE(page.typeBox()->currentText(), QStringLiteral("Inny"));
    QCOMPARE(page.thresholds(), (levelThresholds_t{103, 106, 112, 130}));
    page.typeBox()->setCurrentIndex(0);
    QCOMPARE(page.thresholds(), AEB1050);
    // Choosing a type only fills the fields; nothing is written.
    QVERIFY(writes().empty());

    // The language changes the names and keeps the choice.
    frame().menuCommand(LANGUAGE_EN)->trigger();
    // After the switch to English, the chosen index stays 0 while the item and button texts are
    // replaced.
    QCOMPARE(page.typeBox()->currentIndex(), 0);
    QCOMPARE(page.typeBox()->itemText(3), QStringLiteral("Reserve"));
    QCOMPARE(page.writeButton()->text(), QStringLiteral("Write to device"));
}

void TestFuelSensor::write_refusesAnUnorderedScale_andSendsAnOrderedOne_data() {
    QTest::addColumn<levelThresholds_t>("fields");
    QTest::addColumn<std::vector<uint8_t>>("payload");  // empty: refused
    // The first four rows each have two equal neighbours or change direction. The page refuses
    // them with its message and sends nothing.
    QTest::newRow("equal first two") << levelThresholds_t{10, 10, 20, 30} << std::vector<uint8_t>{};
    QTest::newRow("equal middle, falling")
        << levelThresholds_t{30, 20, 20, 10} << std::vector<uint8_t>{};
    QTest::newRow("equal last two") << levelThresholds_t{10, 20, 30, 30} << std::vector<uint8_t>{};
    QTest::newRow("up and down") << levelThresholds_t{10, 30, 20, 40} << std::vector<uint8_t>{};
    // An ordered set is written as one fuel-sensor operation whose payload must match byte for
    // byte. Reading the block back and converting it must then give the fields again, for the
    // rising layout and for the inverted falling one alike.
    QTest::newRow("90 ohm, rising") << OHM90 << std::vector<uint8_t>{119, 112, 106, 103, 0, 0};
    QTest::newRow("AEB1050, falling: stored inverted")
        << AEB1050 << std::vector<uint8_t>{14, 6, 2, 0, 1, 0};
}

void TestFuelSensor::write_refusesAnUnorderedScale_andSendsAnOrderedOne() {
    QFETCH(levelThresholds_t, fields);
    QFETCH(std::vector<uint8_t>, payload);
    startConnected();
    CFuelSensorView& page = showPage();
    m_sim->log().clear();
    setFields(page, fields);

    page.writeButton()->click();

    if (payload.empty()) {
        QCOMPARE(m_pilot->messages,
                 QStringList{QStringLiteral("Nieprawidłowe wartości.\nPowinny być wprowadzone w "
                                            "porządku rosnącym lub malejącym.")});
        QVERIFY(writes().empty());
    } else {
        QVERIFY(m_pilot->messages.isEmpty());
        QCOMPARE(writes().size(), size_t{1});
        QCOMPARE(writes().front().payload, payload);
        CLPGDevice::fuelSensorBlock_t read{};
        QVERIFY(doc().readFuelSensor(read));
        QCOMPARE(CLevelSensor::fromBlock(read), fields);
    }
}

void TestFuelSensor::failedReadAndWrite_showTheirMessages() {
    startConnected();
    // The fault leaves the fuel-sensor read command unanswered. Showing the page then reports the
    // read failure and leaves the type at "Inny".
    fault_t lost;
    lost.kind = faultKind_t::noAnswer;
    lost.command = CMD_FUEL_SENSOR;
    lost.first = 10;
    m_sim->faults().add(lost);
    CFuelSensorView& page = showPage();
    QCOMPARE(m_pilot->messages,
             QStringList{
                 QStringLiteral("Nie można wczytać ustawień czujnika poziomu gazu z urządzenia")});
    QCOMPARE(page.typeBox()->currentText(), QStringLiteral("Inny"));

    // A second fault, on fuel-sensor write requests, makes the write fail as well. Its message is
    // added after the first, giving two.
    fault_t refused;
    refused.kind = faultKind_t::noAnswer;
    refused.requestType = MSG_TYPE_FUEL_SENSOR;
    m_sim->faults().add(refused);
    setFields(page, OHM90);
    page.writeButton()->click();
    QCOMPARE(m_pilot->messages.size(), 2);
    QCOMPARE(m_pilot->messages.last(),
             QStringLiteral("Nie można wpisać ustawień czujnika poziomu gazu do urządzenia"));
}

void TestFuelSensor::withoutConnection_writeIsDisabled() {
    // The pilot answers the no-connection question by continuing without a controller, so the
    // application starts unconnected and in English.
    m_pilot->noConnectionAnswer = CDialogPilot::noConnection_t::withoutConnection;
    startOptions_t options;
    options.language = LANG_EN;
    options.timing = quickTiming();
    application().initInstance(options);
    QVERIFY(!doc().isConnected());
    CFuelSensorView& page = showPage();
    QCOMPARE(frame().windowTitle(), QStringLiteral("ORVEN - LPG level sensor"));
    QVERIFY(!page.writeButton()->isEnabled());
    QCOMPARE(page.typeBox()->currentText(), QStringLiteral("Other"));
    QCOMPARE(page.readingField()->text(), QString());
    // Calling writeThresholds directly while disconnected shows no message, and with no samples
    // the LEDs stay off.
    page.writeThresholds();
    QCOMPARE(leds(*page.console()), QStringLiteral("0000"));
    QVERIFY(m_pilot->messages.isEmpty());
}

// In demonstration mode the page shows AEB1050 without a device. Writing 90 ohm shows no message,
// and opening the page again shows 90 ohm, so the written value is kept for later reads.
void TestFuelSensor::demonstration_readsAeb1050AndWritesWithoutADevice() {
    startOptions_t options;
    options.language = LANG_PL;
    options.timing = quickTiming();
    options.demonstration = true;
    application().initInstance(options);
    CFuelSensorView& page = showPage();
    QCOMPARE(page.thresholds(), AEB1050);
    QCOMPARE(page.typeBox()->currentText(), QStringLiteral("AEB1050"));
    page.typeBox()->setCurrentIndex(1);
    page.writeButton()->click();
    QVERIFY(m_pilot->messages.isEmpty());
    frame().showView(VIEW_FUEL_SENSOR);
    // showView replaces the current view, so the page is fetched anew from the frame.
    auto* again = qobject_cast<CFuelSensorView*>(frame().currentView());
    QVERIFY(again != nullptr);
    QCOMPARE(again->typeBox()->currentText(), QStringLiteral("90 ohm"));
}

ORVEN_SHELL_TEST_MAIN(TestFuelSensor)
#include "fuelsensor_test.moc"
