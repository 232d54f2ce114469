// The configuration page against a simulated controller: the lists and what they hold, the
// record shown, what a change sends to the controller, and what failures leave behind.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QtTest>
#include <cmath>
#include <functional>

#include "data/settingschoices.h"
#include "data/settingsframe.h"
#include "multilang/translate.h"
#include "pages/settingsview.h"
#include "shell/mainframe.h"
#include "shell/shell_fixture.h"
#include "ui/lpgdevdoc.h"
#include "ui/qttextwindow.h"
#include "widgets/choicecmbbox.h"
#include "widgets/strvaluecmbbox.h"
#include "widgets/valuecmbbox.h"

using namespace commands;
using view_t = CSettingsView;

// Unlike the page base class, this fixture owns its home, dialog pilot and simulator itself. init
// creates the first two, start or the test body creates the simulator, and cleanup removes all
// three.
class TestSettingsView : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void lists_holdTheirEntriesInOrder_data();
    void lists_holdTheirEntriesInOrder();
    void page_showsTheControllersRecord();
    void choosingAnEntry_storesItsValueAndWritesOnlyTheSettings_data();
    void choosingAnEntry_storesItsValueAndWritesOnlyTheSettings();
    void choosingTheStoredEntry_sendsNothing();
    void aRecordValueMissingFromItsList_showsItAsUnlisted();
    void unlistedValues_showAsQuestionMarkAndNoEntry_data();
    void unlistedValues_showAsQuestionMarkAndNoEntry();
    void switchingSpeed_showsTheEntryWithTheControllersBytes();
    void closedList_wheelAndKeys_changeAndWriteNothing_data();
    void closedList_wheelAndKeys_changeAndWriteNothing();
    void openedList_keyboardReachesAndAcceptsAnEntry_data();
    void openedList_keyboardReachesAndAcceptsAnEntry();
    void valtek1Ohm_bringsItsDefaultsIntoTheWrite();
    void buzzerAndCheckBoxes_setTheirBitsAndWrite();
    void featureBits_hideTheirRows_data();
    void featureBits_hideTheirRows();
    void petrolSideChanges_writeOnPetrolThenReset_data();
    void petrolSideChanges_writeOnPetrolThenReset();
    void failures_endTheSequenceWithTheirMessage_data();
    void failures_endTheSequenceWithTheirMessage();
    void failedWrite_keepsTheNewValueInTheRecord();
    void lostLine_showsTheErrorsTextAndTheProgramGoesOn();
    void withoutConnection_controlsAreDisabledAndAChangeIsIgnored();
    void demonstration_changesAreStoredWithoutAMessage();
    void languageChange_translatesLabelsAndEntriesKeepingTheSelection();

  private:
    // prepare sets the simulated controller up before the program finds it.
    void start(int language = LANG_PL, const std::function<void(controllerState_t&)>& prepare = {});
    CLPGDevDoc& doc() { return *application().document(); }
    CMainFrame& frame() { return *application().mainFrame(); }
    // The cast assumes the settings page is the current view; start checks this once, and the
    // tests then only act on that page.
    view_t& view() { return *qobject_cast<view_t*>(frame().currentView()); }
    // The control is looked up by its dialog id inside the settings view and must be a combo box;
    // Q_ASSERT catches a wrong id in debug builds.
    QComboBox& list(int id);
    // What the user's choice of an entry does: the list selects it and reports it accepted.
    void choose(int id, const QString& text);
    void click(int id) { view().checkBox(id)->click(); }
    // The record field a list edits.
    double recordValue(int id);
    std::vector<uint8_t> operations() const;
    // The settings frames the controller received.
    std::vector<std::vector<uint8_t>> settingsWritten() const;

    std::unique_ptr<CTestHome> m_home;
    std::unique_ptr<CDialogPilot> m_pilot;
    std::unique_ptr<CSimRunner> m_sim;
};

namespace {

// Written frames are listed as 100 + their message type, commands as their code.
constexpr uint8_t SETTINGS = 100 + MSG_TYPE_SETUP;
constexpr uint8_t TABLE = 100 + MSG_TYPE_TABLE;

// The Polish source text is translated to the current language, so expected texts follow whichever
// language the test has set.
QString qt(const char* polish) {
    return QString::fromStdString(translate(polish));
}

}  // namespace

// No simulator is started here: each test starts one through start, or by hand when it needs
// different start options.
void TestSettingsView::init() {
    m_home = std::make_unique<CTestHome>();
    m_pilot = std::make_unique<CDialogPilot>();
}

void TestSettingsView::cleanup() {
    // The program is shut down while the simulator is still running. m_sim stays null in the
    // demonstration test, which never starts a simulator.
    application().exitInstance();
    if (m_sim) {
        m_sim->stop();
        m_sim.reset();
    }
    m_pilot.reset();
    m_home.reset();
}

// prepare is applied before initInstance, so the program's first read of the controller already
// sees the prepared bytes. The log is cleared at the end, so the connection traffic never shows up
// in operations().
void TestSettingsView::start(int language, const std::function<void(controllerState_t&)>& prepare) {
    m_sim = startSimulator(makeSample(100, 40, 2000));
    if (prepare) {
        m_sim->model().update(prepare);
    }
    startOptions_t options;
    options.portPath = m_sim->slavePath();
    options.language = language;
    options.timing = quickTiming();
    options.page = VIEW_SETTINGS;
    application().initInstance(options);
    QVERIFY(doc().isConnected());
    QVERIFY(qobject_cast<view_t*>(frame().currentView()) != nullptr);
    m_sim->log().clear();
}

QComboBox& TestSettingsView::list(int id) {
    auto* box = qobject_cast<QComboBox*>(CQtTextWindow::findControl(view(), id));
    Q_ASSERT(box != nullptr);
    return *box;
}

// setCurrentIndex alone does not emit activated, since QComboBox emits that signal only for user
// interaction. The page reacts to activated, so it is emitted by hand. If the text is not in the
// list, the helper fails and returns before touching the box.
void TestSettingsView::choose(int id, const QString& text) {
    QComboBox& box = list(id);
    const int index = box.findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box.setCurrentIndex(index);
    emit box.activated(index);
}

// Only the six lists used by the choosing-an-entry rows are mapped. Any other id gives -1, which
// no stored value in those rows equals.
double TestSettingsView::recordValue(int id) {
    const settings_t& s = doc().settings();
    switch (id) {
        case view_t::SWITCH_DELAY_ID:
            return s.m_switchDelay;
        case view_t::SWITCH_PRESSURE_ID:
            return s.m_switchPressure;
        case view_t::PRESSURE_AVERAGE_ID:
            return s.m_pressAverageCount;
        case view_t::MIN_LPG_TIME_ID:
            return s.m_minLPGTime;
        case view_t::RPM_SIGNAL_ID:
            return s.m_rpmDivider;
        case view_t::LAMBDA_TYPE_ID:
            return s.m_lambdaType;
        default:
            return -1;
    }
}

// Each logged operation becomes one code, so the tests can compare whole sequences. For example, a
// petrol-side change reads {CMD_WORK_GAS, 100 + MSG_TYPE_SETUP, CMD_WORK_GAS, CMD_CLEAR_ERRORS}.
std::vector<uint8_t> TestSettingsView::operations() const {
    std::vector<uint8_t> sent;
    for (const operation_t& op : operationsOf(m_sim->log())) {
        // The reads of the snapshot taken before each write are not what the page sends.
        if (op.type == MSG_TYPE_COMMAND &&
            (op.command == CMD_SETUP || op.command == CMD_SETUP_TABLE ||
             op.command == CMD_MOUNT_DATA)) {
            continue;
        }
        sent.push_back(op.type == MSG_TYPE_COMMAND ? op.command
                                                   : static_cast<uint8_t>(100 + op.type));
    }
    return sent;
}

// The payloads of the settings frames are kept in sending order, so front() is the first write
// after start cleared the log.
std::vector<std::vector<uint8_t>> TestSettingsView::settingsWritten() const {
    std::vector<std::vector<uint8_t>> frames;
    for (const operation_t& op : operationsOf(m_sim->log())) {
        if (op.type == MSG_TYPE_SETUP) {
            frames.push_back(op.payload);
        }
    }
    return frames;
}

// ---- Lists and the record ---------------------------------------------------------------------

void TestSettingsView::lists_holdTheirEntriesInOrder_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("head");  // the first entries
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("last");
    // The counts follow from the ranges: 500 to 5000 in steps of 100 gives 46 entries, and 0.1 to
    // 4.0 in steps of 0.1 gives 40.
    QTest::newRow("switching rpm")
        << view_t::SWITCH_RPM_ID << QStringList{"500", "600"} << 46 << "5000";
    QTest::newRow("switching temperature")
        << view_t::SWITCH_TEMPERATURE_ID << QStringList{"0", "1"} << 71 << "70";
    QTest::newRow("switching delay")
        << view_t::SWITCH_DELAY_ID << QStringList{"0", "1"} << 121 << "120";
    QTest::newRow("reducer pressure")
        << view_t::PRESSURE_REF_ID << QStringList{"50", "51"} << 151 << "200";
    QTest::newRow("petrol pressure")
        << view_t::SWITCH_PRESSURE_ID << QStringList{"0", "1"} << 101 << "100";
    QTest::newRow("pressure averaging")
        << view_t::PRESSURE_AVERAGE_ID << QStringList{"0.1", "0.2", "0.3"} << 40 << "4.0";
    QTest::newRow("minimum LPG time")
        << view_t::MIN_LPG_TIME_ID << QStringList{"0.0", "0.1", "0.2", "0.3"} << 61 << "6.0";
    QTest::newRow("rpm signal") << view_t::RPM_SIGNAL_ID
                                << QStringList{"1 cewka na 1 cylinder", "1 cewka na 2 cylindry"}
                                << 7 << "1 cewka na 8 cylindrów";
    QTest::newRow("injectors") << view_t::INJECTOR_TYPE_ID
                               << QStringList{"VALTEK 3 OHM", "MATRIX", "VALTEK 1 OHM"} << 3
                               << "VALTEK 1 OHM";
    QTest::newRow("lambda") << view_t::LAMBDA_TYPE_ID
                            << QStringList{"0 - 1 Volt", "0.8 - 1.6 Volt", "0 - 5 Volt",
                                           "5 - 0 Volt"}
                            << 4 << "5 - 0 Volt";
    QTest::newRow("petrol injection")
        << view_t::PETROL_INJECTION_ID
        << QStringList{"Pełna sekwencja", "Półsekwencja", "Niesekwencja"} << 3 << "Niesekwencja";
    QTest::newRow("buzzer") << view_t::BUZZER_ID << QStringList{"Normalna", "Rozszerzona"} << 2
                            << "Rozszerzona";
}

// Only the leading entries, the count and the last entry are compared; the entries in between are
// not checked one by one.
void TestSettingsView::lists_holdTheirEntriesInOrder() {
    QFETCH(int, id);
    QFETCH(QStringList, head);
    QFETCH(int, count);
    QFETCH(QString, last);
    start();
    QComboBox& box = list(id);
    QCOMPARE(box.count(), count);
    for (int i = 0; i < head.size(); ++i) {
        QCOMPARE(box.itemText(i), head[i]);
    }
    QCOMPARE(box.itemText(count - 1), last);
}

void TestSettingsView::page_showsTheControllersRecord() {
    start();
    QCOMPARE(doc().title(), qt("Konfiguracja"));
    const settings_t& record = doc().settings();
    QCOMPARE(list(view_t::SWITCH_RPM_ID).currentText(), QString::number(record.m_switchRPM));
    QCOMPARE(view().valueList(view_t::SWITCH_TEMPERATURE_ID)->get(), record.m_switchTempr);
    QCOMPARE(view().valueList(view_t::SWITCH_DELAY_ID)->get(), record.m_switchDelay);
    QCOMPARE(view().valueList(view_t::PRESSURE_REF_ID)->get(), record.m_pressureRef);
    QCOMPARE(view().valueList(view_t::SWITCH_PRESSURE_ID)->get(), record.m_switchPressure);
    QCOMPARE(view().valueList(view_t::PRESSURE_AVERAGE_ID)->get(), record.m_pressAverageCount);
    QCOMPARE(view().valueList(view_t::MIN_LPG_TIME_ID)->get(), record.m_minLPGTime);
    QCOMPARE(view().textList(view_t::RPM_SIGNAL_ID)->get(),
             static_cast<double>(record.m_rpmDivider));
    QCOMPARE(view().textList(view_t::INJECTOR_TYPE_ID)->get(),
             static_cast<double>(record.m_injectorType));
    QCOMPARE(view().textList(view_t::LAMBDA_TYPE_ID)->get(),
             static_cast<double>(record.m_lambdaType));
    QCOMPARE(view().checkBox(view_t::WARMING_ID)->isChecked(),
             (record.m_behaviorFlags & BEHAVIOR_INJECTOR_WARMING) != 0);

    // Bits the controller holds are shown, the half sequence winning over the non-sequence.
    doc().settings().m_engineSignalBehavior = 0x07;
    doc().settings().m_behaviorFlags = BEHAVIOR_BUZZER_MODE1;
    // activateView makes the page show the record again; setting the fields alone changes nothing
    // on screen, and nothing is sent.
    view().activateView();
    QCOMPARE(list(view_t::PETROL_INJECTION_ID).currentText(), qt("Półsekwencja"));
    QCOMPARE(list(view_t::BUZZER_ID).currentText(), qt("Rozszerzona"));
    QVERIFY(view().checkBox(view_t::PLUS_12V_ID)->isChecked());
    QVERIFY(!view().checkBox(view_t::WARMING_ID)->isChecked());
    QVERIFY(!view().checkBox(view_t::OVERCURRENT_ID)->isChecked());
    doc().settings().m_engineSignalBehavior = 0x04;
    view().activateView();
    QCOMPARE(list(view_t::PETROL_INJECTION_ID).currentText(), qt("Niesekwencja"));
    QVERIFY(operations().empty());
}

// ---- Changes --------------------------------------------------------------------------------

void TestSettingsView::choosingAnEntry_storesItsValueAndWritesOnlyTheSettings_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<double>("stored");
    QTest::addColumn<int>("byteIndex");  // in the settings frame
    QTest::addColumn<int>("byteValue");
    // Averaging is stored in tenths: 0.3 gives byte 9 = 3, and the unlisted row reads byte 50 as
    // 5.0.
    QTest::newRow("averaging 0.3") << view_t::PRESSURE_AVERAGE_ID << "0.3" << 0.3 << 9 << 3;
    QTest::newRow("8 cylinders stores 7")
        << view_t::RPM_SIGNAL_ID << "1 cewka na 8 cylindrów" << 7.0 << 2 << 7;
    // The second lambda entry stores 4, not its list position 1, so the stored value is not the
    // entry's index.
    QTest::newRow("lambda 0.8 - 1.6 stores 4")
        << view_t::LAMBDA_TYPE_ID << "0.8 - 1.6 Volt" << 4.0 << 19 << 4;
    // Minimum LPG time is stored at 40 per unit: 6.0 gives 240. Switching delay is stored at 2 per
    // unit: 45 gives 90.
    QTest::newRow("minimum LPG time 6.0") << view_t::MIN_LPG_TIME_ID << "6.0" << 6.0 << 11 << 240;
    QTest::newRow("switching delay 45") << view_t::SWITCH_DELAY_ID << "45" << 45.0 << 4 << 90;
    QTest::newRow("switch pressure 40") << view_t::SWITCH_PRESSURE_ID << "40" << 40.0 << 8 << 51;
}

void TestSettingsView::choosingAnEntry_storesItsValueAndWritesOnlyTheSettings() {
    QFETCH(int, id);
    QFETCH(QString, entry);
    QFETCH(double, stored);
    QFETCH(int, byteIndex);
    QFETCH(int, byteValue);
    start();
    choose(id, entry);

    // Exactly: a fuzzy comparison would let 0.30000000000000004 pass.
    QVERIFY2(recordValue(id) == stored, qPrintable(QString::number(recordValue(id), 'g', 17)));
    // Exactly one settings frame must go out, with no table frame and no command. The chosen byte
    // is checked both in that frame and in the simulator's stored settings.
    QCOMPARE(operations(), std::vector<uint8_t>{SETTINGS});
    QCOMPARE(int{settingsWritten().front().at(static_cast<size_t>(byteIndex))}, byteValue);
    QCOMPARE(int{m_sim->model().state().settings.at(static_cast<size_t>(byteIndex))}, byteValue);
    QVERIFY(m_pilot->messages.isEmpty());
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void TestSettingsView::choosingTheStoredEntry_sendsNothing() {
    start();
    // Petrol injection and buzzer are left out on purpose: the buzzer list writes even when its
    // own entry is chosen again.
    for (int id : {view_t::SWITCH_RPM_ID, view_t::SWITCH_TEMPERATURE_ID, view_t::SWITCH_DELAY_ID,
                   view_t::PRESSURE_REF_ID, view_t::SWITCH_PRESSURE_ID, view_t::PRESSURE_AVERAGE_ID,
                   view_t::MIN_LPG_TIME_ID, view_t::RPM_SIGNAL_ID, view_t::INJECTOR_TYPE_ID,
                   view_t::LAMBDA_TYPE_ID}) {
        choose(id, list(id).currentText());
    }
    QCOMPARE(operations(), std::vector<uint8_t>{});
    QVERIFY(m_pilot->messages.isEmpty());
}

void TestSettingsView::aRecordValueMissingFromItsList_showsItAsUnlisted() {
    start();
    // The choice of 2000 writes once. The record is then set to 550 without a write, so the page
    // has neither 550 nor the earlier choice to select.
    choose(view_t::SWITCH_RPM_ID, "2000");
    doc().settings().m_switchRPM = 550;
    view().activateView();
    // Neither the previous choice nor the first entry: the value itself.
    QCOMPARE(view().valueList(view_t::SWITCH_RPM_ID)->shownText(), QStringLiteral("? (550)"));
    // An unlisted value reports -1 from the list, while the record itself keeps 550.
    QCOMPARE(view().valueList(view_t::SWITCH_RPM_ID)->get(), -1.0);
    QCOMPARE(doc().settings().m_switchRPM, 550.0);

    // A freshly built page shows the same unlisted text, and rebuilding sends nothing beyond the
    // first write.
    frame().showView(VIEW_SETTINGS);
    QCOMPARE(view().valueList(view_t::SWITCH_RPM_ID)->shownText(), QStringLiteral("? (550)"));
    QCOMPARE(operations(), std::vector<uint8_t>{SETTINGS});
}

void TestSettingsView::unlistedValues_showAsQuestionMarkAndNoEntry_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("byteIndex");  // in the controller's settings
    QTest::addColumn<int>("byteValue");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("entry");  // an entry then chosen
    QTest::newRow("lambda type 77") << view_t::LAMBDA_TYPE_ID << 19 << 77 << "? (77)"
                                    << "0 - 5 Volt";
    QTest::newRow("injector type 200") << view_t::INJECTOR_TYPE_ID << 10 << 200 << "? (200)"
                                       << "MATRIX";
    QTest::newRow("rpm signal 9") << view_t::RPM_SIGNAL_ID << 2 << 9 << "? (9)"
                                  << "1 cewka na 4 cylindry";
    // Byte 4 at 255 shows as 127 and byte 11 at 255 as 6.4, following the 2 per unit and 40 per
    // unit scales above.
    QTest::newRow("switching delay 127") << view_t::SWITCH_DELAY_ID << 4 << 255 << "? (127)"
                                         << "10";
    QTest::newRow("pressure averaging 5.0") << view_t::PRESSURE_AVERAGE_ID << 9 << 50 << "? (5.0)"
                                            << "0.5";
    QTest::newRow("minimum LPG time 6.4") << view_t::MIN_LPG_TIME_ID << 11 << 255 << "? (6.4)"
                                          << "1.0";
}

void TestSettingsView::unlistedValues_showAsQuestionMarkAndNoEntry() {
    QFETCH(int, id);
    QFETCH(int, byteIndex);
    QFETCH(int, byteValue);
    QFETCH(QString, shown);
    QFETCH(QString, entry);
    start(LANG_PL, [&](controllerState_t& s) {
        s.settings.at(static_cast<size_t>(byteIndex)) = static_cast<uint8_t>(byteValue);
    });
    // With no matching entry, the box selects nothing (index -1) and shows the value in its own
    // text, which is never an item in the drop-down.
    auto& box = static_cast<CChoiceCmbBox&>(list(id));
    QCOMPARE(box.shownText(), shown);
    QCOMPARE(box.currentIndex(), -1);
    // The drop-down offers only the list's own entries.
    QCOMPARE(box.findText(shown), -1);
    QVERIFY(box.findText(QStringLiteral("?"), Qt::MatchStartsWith) < 0);

    // Shown again in another language, still as the value.
    doc().setLanguage(LANG_EN);
    QCOMPARE(box.shownText(), shown);
    doc().setLanguage(LANG_PL);
    QVERIFY(operations().empty());

    // A real entry chosen takes the unlisted value's place and is written.
    choose(id, entry);
    QCOMPARE(box.shownText(), entry);
    QCOMPARE(operations(), std::vector<uint8_t>{SETTINGS});
    // Choosing a real entry writes once, and the controller's byte then differs from the unlisted
    // value.
    QVERIFY(int{m_sim->model().state().settings.at(static_cast<size_t>(byteIndex))} != byteValue);
    QVERIFY(m_pilot->messages.isEmpty());
}

void TestSettingsView::switchingSpeed_showsTheEntryWithTheControllersBytes() {
    start();
    QComboBox& box = list(view_t::SWITCH_RPM_ID);
    int changedByTheRoundTrip = 0;
    for (int i = 0; i < box.count(); ++i) {
        const QString entry = box.itemText(i);
        const double rpm = entry.toDouble();
        // What the controller holds after this entry was written: the engine period.
        const auto period = static_cast<uint16_t>(std::lround(4800000.0 / rpm));
        m_sim->model().update([period](controllerState_t& s) { setWord(&s.settings[0], period); });
        QVERIFY(doc().readSettings());
        changedByTheRoundTrip += doc().settings().m_switchRPM != rpm ? 1 : 0;

        // A page made afresh, as after a start or a load.
        frame().showView(VIEW_SETTINGS);
        QCOMPARE(list(view_t::SWITCH_RPM_ID).currentText(), entry);
        QCOMPARE(view().valueList(view_t::SWITCH_RPM_ID)->shownText(), entry);
    }
    QCOMPARE(changedByTheRoundTrip, 14);

    // 3500 reads back as 3501: choosing the entry shown sends nothing, another entry is sent.
    m_sim->model().update([](controllerState_t& s) { setWord(&s.settings[0], 1371); });
    QVERIFY(doc().readSettings());
    QCOMPARE(doc().settings().m_switchRPM, 3501.0);
    frame().showView(VIEW_SETTINGS);
    m_sim->log().clear();
    // 3500 is the entry already shown for 3501, so choosing it sends nothing. 3600 is written as
    // round(4800000 / 3600) = 1333.
    choose(view_t::SWITCH_RPM_ID, "3500");
    QVERIFY(operations().empty());
    choose(view_t::SWITCH_RPM_ID, "3600");
    QCOMPARE(operations(), std::vector<uint8_t>{SETTINGS});
    QCOMPARE(int{getWord(&m_sim->model().state().settings[0])}, 1333);
}

void TestSettingsView::closedList_wheelAndKeys_changeAndWriteNothing_data() {
    QTest::addColumn<int>("id");
    QTest::newRow("value list") << view_t::SWITCH_DELAY_ID;
    QTest::newRow("text list") << view_t::INJECTOR_TYPE_ID;
    // Each step here would switch to petrol, write and reset the controller.
    QTest::newRow("petrol injection") << view_t::PETROL_INJECTION_ID;
    QTest::newRow("buzzer") << view_t::BUZZER_ID;
}

void TestSettingsView::closedList_wheelAndKeys_changeAndWriteNothing() {
    QFETCH(int, id);
    start();
    auto& box = static_cast<CChoiceCmbBox&>(list(id));
    // An entry with neighbours on both sides.
    box.setCurrentIndex(1);
    const settings_t before = doc().settings();
    QSignalSpy activated(&box, &QComboBox::activated);
    // The window is activated and the box given focus so that the key events below reach the box.
    view().window()->activateWindow();
    box.setFocus();

    // 120 is one standard wheel step in Qt's angle units, so this sends two steps down and three
    // up.
    for (const int notch : {-120, -120, 120, 120, 120}) {
        const QPointF at(box.width() / 2.0, box.height() / 2.0);
        QWheelEvent wheel(at, box.mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&box, &wheel);
    }
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_PageDown,
                              Qt::Key_PageUp, Qt::Key_End, Qt::Key_Home}) {
        QTest::keyClick(&box, key);
    }
    // Typing the first letter of an entry.
    QTest::keyClicks(&box, QStringLiteral("RMN1"));

    // Neither the wheel, nor the keys, nor the typed letters may move the selection, open the
    // popup or emit activated. The record is compared through its encoded frame.
    QCOMPARE(box.currentIndex(), 1);
    QCOMPARE(activated.count(), 0);
    QVERIFY(!box.view()->isVisible());
    QVERIFY(operations().empty());
    QVERIFY(settingsToFrame(doc().settings()) == settingsToFrame(before));
    QVERIFY(m_pilot->messages.isEmpty());
}

void TestSettingsView::openedList_keyboardReachesAndAcceptsAnEntry_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // These are the keys that open a combo box's popup in Qt.
    QTest::newRow("Space") << int{Qt::Key_Space} << int{Qt::NoModifier};
    QTest::newRow("Alt+Down") << int{Qt::Key_Down} << int{Qt::AltModifier};
    QTest::newRow("F4") << int{Qt::Key_F4} << int{Qt::NoModifier};
}

void TestSettingsView::openedList_keyboardReachesAndAcceptsAnEntry() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    start();
    QComboBox& box = list(view_t::SWITCH_DELAY_ID);
    const int stored = box.currentIndex();
    // The stored entry must have at least three entries below it for the three Down presses.
    QVERIFY(stored >= 0 && stored + 3 < box.count());
    view().window()->activateWindow();
    box.setFocus();

    QTest::keyClick(&box, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY(box.view()->isVisible());
    // Moving in the open list is not yet a choice.
    QTest::keyClick(box.view(), Qt::Key_Down);
    QTest::keyClick(box.view(), Qt::Key_Down);
    QTest::keyClick(box.view(), Qt::Key_Down);
    QCOMPARE(box.currentIndex(), stored);
    QVERIFY(operations().empty());

    QTest::keyClick(box.view(), Qt::Key_Return);
    QTRY_VERIFY(!box.view()->isVisible());
    QCOMPARE(box.currentIndex(), stored + 3);
    QCOMPARE(doc().settings().m_switchDelay, box.itemText(stored + 3).toDouble());
    QCOMPARE(operations(), std::vector<uint8_t>{SETTINGS});
}

void TestSettingsView::valtek1Ohm_bringsItsDefaultsIntoTheWrite() {
    start();
    QCOMPARE(doc().settings().m_injectorType, INJECTOR_VALTEK_3_OHM);
    choose(view_t::INJECTOR_TYPE_ID, "VALTEK 1 OHM");

    const settings_t& record = doc().settings();
    // Choosing VALTEK 1 OHM stores type 9 and brings its PWM offset, PWM and warming impulse into
    // the same single write. These are compared exactly, as in the record.
    QCOMPARE(int{record.m_injectorType}, 9);
    QVERIFY(record.m_pwmOffset == 3.0);
    QVERIFY(record.m_pwm == 35.0);
    QVERIFY(record.m_injectorWarmingImpulse == 1.0);
    QCOMPARE(operations(), std::vector<uint8_t>{SETTINGS});
    settings_t written;
    settingsFromFrame(std::span<const uint8_t, SETTINGS_LENGTH>(settingsWritten().front().data(),
                                                                SETTINGS_LENGTH),
                      written);
    QCOMPARE(int{written.m_injectorType}, 9);
    QCOMPARE(written.m_pwmOffset, 3.0);
    QCOMPARE(written.m_pwm, 35.0);
    QCOMPARE(written.m_injectorWarmingImpulse, 1.0);

    // Switching to MATRIX changes the warming impulse to 0.8 and writes a second frame.
    choose(view_t::INJECTOR_TYPE_ID, "MATRIX");
    QVERIFY(doc().settings().m_injectorWarmingImpulse == 0.8);
    QCOMPARE(settingsWritten().size(), size_t{2});
}

void TestSettingsView::buzzerAndCheckBoxes_setTheirBitsAndWrite() {
    start();
    // Flags are cleared and the page is shown again, so each step below starts from known bits.
    doc().settings().m_behaviorFlags = 0;
    view().activateView();

    choose(view_t::BUZZER_ID, qt("Rozszerzona"));
    QCOMPARE(int{doc().settings().m_behaviorFlags}, int{BEHAVIOR_BUZZER_MODE1});
    // The buzzer list writes even when its entry is chosen again.
    choose(view_t::BUZZER_ID, qt("Rozszerzona"));
    click(view_t::WARMING_ID);
    click(view_t::OVERCURRENT_ID);
    // Buzzer mode, warming and over-current together make 0x07, and the controller's byte 18 holds
    // the same value.
    QCOMPARE(int{doc().settings().m_behaviorFlags}, 0x07);
    QCOMPARE(int{m_sim->model().state().settings[18]}, 0x07);
    choose(view_t::BUZZER_ID, qt("Normalna"));
    click(view_t::WARMING_ID);
    QCOMPARE(int{doc().settings().m_behaviorFlags}, int{BEHAVIOR_OVERCURRENT_DETECTION});
    QCOMPARE(int{m_sim->model().state().settings[18]}, int{BEHAVIOR_OVERCURRENT_DETECTION});

    // Six writes in all: three buzzer choices and three check-box clicks, the repeated buzzer
    // choice included.
    QCOMPARE(operations(), std::vector<uint8_t>(6, SETTINGS));
    // Each write kept what the controller held before it.
    QCOMPARE(doc().history().list().size(), size_t{6});
    QVERIFY(m_pilot->messages.isEmpty());
}

void TestSettingsView::featureBits_hideTheirRows_data() {
    QTest::addColumn<uint32_t>("flags1");
    QTest::addColumn<bool>("buzzer");
    QTest::addColumn<bool>("overcurrent");
    QTest::newRow("none") << uint32_t{0} << false << false;
    // Bit 0 of flags1 shows the over-current check box; bit 1 shows the buzzer list and its label.
    // The warming box is shown in every case.
    QTest::newRow("over-current") << uint32_t{1} << false << true;
    QTest::newRow("buzzer") << uint32_t{2} << true << false;
    QTest::newRow("both") << uint32_t{3} << true << true;
}

void TestSettingsView::featureBits_hideTheirRows() {
    QFETCH(uint32_t, flags1);
    QFETCH(bool, buzzer);
    QFETCH(bool, overcurrent);
    // The program is started by hand, like start but with flags1 set, to check which rows are
    // shown at start-up; the log is not cleared.
    m_sim = startSimulator(makeSample(100, 40, 2000));
    m_sim->model().update([flags1](controllerState_t& s) { s.flags1 = flags1; });
    startOptions_t options;
    options.portPath = m_sim->slavePath();
    options.language = LANG_PL;
    options.timing = quickTiming();
    options.page = VIEW_SETTINGS;
    application().initInstance(options);
    QVERIFY(doc().isConnected());

    QCOMPARE(!list(view_t::BUZZER_ID).isHidden(), buzzer);
    QCOMPARE(!CQtTextWindow::findControl(view(), view_t::BUZZER_LABEL_ID)->isHidden(), buzzer);
    QCOMPARE(!view().checkBox(view_t::OVERCURRENT_ID)->isHidden(), overcurrent);
    QVERIFY(!view().checkBox(view_t::WARMING_ID)->isHidden());
}

void TestSettingsView::petrolSideChanges_writeOnPetrolThenReset_data() {
    QTest::addColumn<bool>("checkBox");  // the +12 V check box, else the injection type list
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("bits");
    QTest::newRow("non-sequence") << false << "Niesekwencja" << 0x04;
    QTest::newRow("half sequence") << false << "Półsekwencja" << 0x02;
    QTest::newRow("+12 V") << true << QString() << 0x01;
}

// A change to the injection type or the +12 V box is written as switch to petrol, write, switch
// again, reset, rather than as a single frame. Byte 17 of the frame holds the bits.
void TestSettingsView::petrolSideChanges_writeOnPetrolThenReset() {
    QFETCH(bool, checkBox);
    QFETCH(QString, entry);
    QFETCH(int, bits);
    start();
    if (checkBox) {
        click(view_t::PLUS_12V_ID);
    } else {
        choose(view_t::PETROL_INJECTION_ID, entry);
    }
    QCOMPARE(int{doc().settings().m_engineSignalBehavior}, bits);
    QCOMPARE(operations(),
             (std::vector<uint8_t>{CMD_WORK_GAS, SETTINGS, CMD_WORK_GAS, CMD_CLEAR_ERRORS}));
    QCOMPARE(int{settingsWritten().front().at(17)}, bits);
    QVERIFY(m_pilot->messages.isEmpty());
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void TestSettingsView::failures_endTheSequenceWithTheirMessage_data() {
    QTest::addColumn<int>("requestType");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("message");
    QTest::addColumn<std::vector<uint8_t>>("sent");
    // A request the controller never answers is tried again; only the first of each is listed.
    QTest::newRow("switch to petrol")
        << int{MSG_TYPE_COMMAND} << int{CMD_WORK_GAS}
        << qt("Nie powiodło się przełączenie na benzynę!") << std::vector<uint8_t>{CMD_WORK_GAS};
    // ANY_COMMAND with MSG_TYPE_SETUP makes the settings frame itself go unanswered, not any one
    // command.
    QTest::newRow("write") << int{MSG_TYPE_SETUP} << ANY_COMMAND
                           << qt("Nie powiodło się wpisanie ustawień do urządzenia!")
                           << std::vector<uint8_t>{CMD_WORK_GAS, SETTINGS};
    QTest::newRow("reset") << int{MSG_TYPE_COMMAND} << int{CMD_CLEAR_ERRORS}
                           << qt("Nie powiodło się zresetowanie urządzenia!")
                           << std::vector<uint8_t>{CMD_WORK_GAS, SETTINGS, CMD_WORK_GAS,
                                                   CMD_CLEAR_ERRORS};
}

void TestSettingsView::failures_endTheSequenceWithTheirMessage() {
    QFETCH(int, requestType);
    QFETCH(int, command);
    QFETCH(QString, message);
    QFETCH(std::vector<uint8_t>, sent);
    start();
    fault_t fault;
    fault.kind = faultKind_t::noAnswer;
    fault.requestType = static_cast<uint8_t>(requestType);
    fault.command = command;
    m_sim->faults().add(fault);

    choose(view_t::PETROL_INJECTION_ID, qt("Niesekwencja"));

    // Exactly one message is shown, the one for the step that failed, and nothing after that step
    // is sent.
    QCOMPARE(m_pilot->messages, QStringList{message});
    std::vector<uint8_t> distinct = operations();
    // std::unique removes only adjacent repeats. This collapses the retries of one request, but
    // keeps the two CMD_WORK_GAS in the reset row, since SETTINGS separates them.
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    QCOMPARE(distinct, sent);
    // The record keeps the new choice although the controller did not take it.
    QCOMPARE(int{doc().settings().m_engineSignalBehavior}, 0x04);
    QCOMPARE(list(view_t::PETROL_INJECTION_ID).currentText(), qt("Niesekwencja"));
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void TestSettingsView::failedWrite_keepsTheNewValueInTheRecord() {
    start();
    fault_t fault;
    fault.kind = faultKind_t::noAnswer;
    fault.requestType = MSG_TYPE_SETUP;
    m_sim->faults().add(fault);
    // Byte 4 holds the switching delay in the controller; it must stay as it was, because no write
    // got through.
    const uint8_t before = m_sim->model().state().settings[4];

    choose(view_t::SWITCH_DELAY_ID, "45");
    click(view_t::WARMING_ID);

    // Each of the two changes fails on its own and shows its own message. Only settings frames,
    // with their retries, are ever sent.
    QCOMPARE(m_pilot->messages,
             QStringList(2, qt("Nie powiodło się wpisanie ustawień do urządzenia!")));
    QCOMPARE(doc().settings().m_switchDelay, 45.0);
    QCOMPARE(m_sim->model().state().settings[4], before);
    const std::vector<uint8_t> sent = operations();
    QVERIFY(std::all_of(sent.begin(), sent.end(), [](uint8_t op) { return op == SETTINGS; }));
}

void TestSettingsView::lostLine_showsTheErrorsTextAndTheProgramGoesOn() {
    start();
    fault_t fault;
    // A hang-up shows the serial line's message once, restores the cursor and leaves 45 in the
    // record, and the program keeps running.
    fault.kind = faultKind_t::hangUp;
    fault.requestType = MSG_TYPE_SETUP;
    m_sim->faults().add(fault);

    choose(view_t::SWITCH_DELAY_ID, "45");

    // The serial line's error, not the write-failure message nor "Błąd krytyczny.".
    QCOMPARE(m_pilot->messages, QStringList{qt("Nie można wykonać operacji na RS.")});
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QCOMPARE(doc().settings().m_switchDelay, 45.0);
}

void TestSettingsView::withoutConnection_controlsAreDisabledAndAChangeIsIgnored() {
    start();
    QVERIFY(list(view_t::SWITCH_DELAY_ID).isEnabled());
    const double delay = doc().settings().m_switchDelay;

    // The controller was lost: a change that still reaches the page is ignored.
    doc().stopDiagnostics();
    doc().setConnected(false);
    choose(view_t::SWITCH_DELAY_ID, "45");
    choose(view_t::BUZZER_ID, qt("Rozszerzona"));
    QCOMPARE(doc().settings().m_switchDelay, delay);
    QVERIFY(operations().empty());
    QVERIFY(m_pilot->messages.isEmpty());

    view().updateView();
    for (int id : {view_t::SWITCH_RPM_ID, view_t::INJECTOR_TYPE_ID, view_t::BUZZER_ID}) {
        QVERIFY(!list(id).isEnabled());
    }
    QVERIFY(!view().checkBox(view_t::WARMING_ID)->isEnabled());
    QVERIFY(!view().checkBox(view_t::PLUS_12V_ID)->isEnabled());

    // Found again: enabled, and the record shown afresh.
    doc().setConnected(true);
    view().updateView();
    QVERIFY(list(view_t::SWITCH_DELAY_ID).isEnabled());
    QCOMPARE(view().valueList(view_t::SWITCH_DELAY_ID)->get(), delay);
}

void TestSettingsView::demonstration_changesAreStoredWithoutAMessage() {
    // The pilot answers the no-connection question with demonstration; its earlier messages are
    // dropped so only the changes below are checked.
    m_pilot->noConnectionAnswer = CDialogPilot::noConnection_t::demonstration;
    startOptions_t options;
    options.language = LANG_PL;
    options.timing = quickTiming();
    options.page = VIEW_SETTINGS;
    application().initInstance(options);
    QVERIFY(doc().isDemo());
    m_pilot->messages.clear();

    QVERIFY(list(view_t::SWITCH_RPM_ID).isEnabled());
    QVERIFY(!list(view_t::BUZZER_ID).isHidden());
    choose(view_t::SWITCH_RPM_ID, "2500");
    choose(view_t::PETROL_INJECTION_ID, qt("Półsekwencja"));
    click(view_t::PLUS_12V_ID);
    QCOMPARE(doc().settings().m_switchRPM, 2500.0);
    // Half sequence (0x02) and +12 V (0x01) make 0x03 in the record, with no message in
    // demonstration mode.
    QCOMPARE(int{doc().settings().m_engineSignalBehavior}, 0x03);
    QVERIFY(m_pilot->messages.isEmpty());
}

void TestSettingsView::languageChange_translatesLabelsAndEntriesKeepingTheSelection() {
    start();
    choose(view_t::RPM_SIGNAL_ID, "1 cewka na 8 cylindrów");
    // Changing the language translates the selected entry and the labels, keeps the selection and
    // sends nothing. The one write expected comes from the choice before it.
    doc().setLanguage(LANG_EN);
    QCOMPARE(list(view_t::RPM_SIGNAL_ID).currentText(), QStringLiteral("1 coil per 8 cylinders"));
    QCOMPARE(list(view_t::PETROL_INJECTION_ID).itemText(0), QStringLiteral("Full sequence"));
    auto* label = qobject_cast<QLabel*>(CQtTextWindow::findControl(view(), 1035));
    QCOMPARE(label->text(), QStringLiteral("Switching RPM"));
    QCOMPARE(view().checkBox(view_t::WARMING_ID)->text(), QStringLiteral("LPG injectors warming"));
    QCOMPARE(doc().title(), QStringLiteral("Settings"));
    QCOMPARE(operations(), std::vector<uint8_t>{SETTINGS});
}

ORVEN_SHELL_TEST_MAIN(TestSettingsView)
#include "settingsview_test.moc"
