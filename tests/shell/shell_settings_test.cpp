// The toolbar's settings commands against a simulated controller: factory settings, loading a
// settings file into the controller and saving the controller's settings to a file.
#include <QtTest>

#include "data/settingsfile.h"
#include "data/settingsframe.h"
#include "multilang/translate.h"
#include "shell/bottomview.h"
#include "shell/mainframe.h"
#include "shell/toolbarbutton.h"
#include "shell_fixture.h"
#include "ui/lpgdevdoc.h"

using namespace commands;

// Each test gets a fresh test home, dialog pilot and simulated controller from init(), and
// cleanup() removes them in reverse order, so no settings or log entries carry over between tests.
class TestSettingsCommands : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void factorySettings_onYes_writeTheDefaultsAndTheClearedTableThenReset();
    void factorySettings_onNo_sendNothing();
    void questionsThatWrite_enterAnswersNo_data();
    void questionsThatWrite_enterAnswersNo();
    void loadSettings_writesTheFileKeepingTheIdentityThenResets();
    void loadSettings_cancelled_sendsNothing();
    void loadSettings_refusedAfterSeeingTheDifferences_sendsNothing();
    void saveSettings_writesTheRecordWithItsCountersToTheChosenFileAndWritesNothing();

  private:
    CLPGDevDoc& doc() { return *application().document(); }
    CMainFrame& frame() { return *application().mainFrame(); }
    void click(toolCommand_t command) { frame().toolButton(command)->click(); }
    QString notice() { return frame().bottomView()->notice(); }
    // Turns the status text for an id into a QString, so that it can be compared directly with
    // what the bottom view's notice shows.
    static QString statusText(int id) { return QString::fromStdString(CStatusTexts().text(id)); }
    // The operations a settings sequence sends, with the two payloads given.
    static std::vector<operation_t> writeSequence(const settings_t& written);

    // The pilot answers the program's dialogs as the test's fields set them and records every
    // message and file dialog shown; the home supplies the folder that the settings files are
    // written to.
    std::unique_ptr<CTestHome> m_home;
    std::unique_ptr<CDialogPilot> m_pilot;
    std::unique_ptr<CSimRunner> m_sim;
};

void TestSettingsCommands::init() {
    m_home = std::make_unique<CTestHome>();
    m_pilot = std::make_unique<CDialogPilot>();
    // A sample source is given here because the program reads live values once it is connected.
    m_sim = startSimulator(makeSample(100, 40, 2000));
    // The controller holds settings of its own, not the factory's.
    m_sim->model().update([](controllerState_t& s) {
        // A table filled with 107 differs from the cleared table, so the factory test can see
        // index 0 return to 100.
        s.setupTable.fill(107);
        // Raising one settings byte by one makes the controller's settings differ from a
        // default-constructed settings_t.
        s.settings[2] = static_cast<uint8_t>(s.settings[2] + 1);
    });
    startOptions_t options;
    // The program connects to the simulator's pseudo-terminal directly, so no port search takes
    // place.
    options.portPath = m_sim->slavePath();
    // Polish is fixed because the tests compare message texts in their Polish wording.
    options.language = LANG_PL;
    options.timing = quickTiming();
    application().initInstance(options);
    QVERIFY(doc().isConnected());
    // Clearing the log drops the connection traffic, so each test sees only the operations caused
    // by its own command.
    m_sim->log().clear();
}

void TestSettingsCommands::cleanup() {
    // The application is ended before the simulator stops, so the program is not left reading from
    // a line that has gone away.
    application().exitInstance();
    m_sim->stop();
    m_sim.reset();
    m_pilot.reset();
    m_home.reset();
}

// Builds the eight operations that a settings write must produce in order: the four commands, the
// settings payload and the table payload, both encoded from the written record, and then the
// return to gas and the clearing of errors. The command entries have empty payloads, which
// compareOperations treats as a payload it does not check.
std::vector<operation_t> TestSettingsCommands::writeSequence(const settings_t& written) {
    const auto settings = settingsToFrame(written);
    const auto table = setupTimesToFrame(written);
    // The snapshot of what the controller held is read once it is on petrol.
    return {{MSG_TYPE_COMMAND, CMD_WORK_GAS, {}},
            {MSG_TYPE_COMMAND, CMD_SETUP, {}},
            {MSG_TYPE_COMMAND, CMD_SETUP_TABLE, {}},
            {MSG_TYPE_COMMAND, CMD_MOUNT_DATA, {}},
            {MSG_TYPE_SETUP, 0, {settings.begin(), settings.end()}},
            {MSG_TYPE_TABLE, 0, {table.begin(), table.end()}},
            {MSG_TYPE_COMMAND, CMD_WORK_GAS, {}},
            {MSG_TYPE_COMMAND, CMD_CLEAR_ERRORS, {}}};
}

namespace {

// Requires equal counts and, position by position, an equal type and command. A payload is
// compared only where one is expected. If a QCOMPARE fails here, it returns from this helper
// alone, but the calling test is already marked as failed.
void compareOperations(const std::vector<operation_t>& sent,
                       const std::vector<operation_t>& expected) {
    QCOMPARE(sent.size(), expected.size());
    for (size_t i = 0; i < sent.size(); ++i) {
        QCOMPARE(sent[i].type, expected[i].type);
        QCOMPARE(sent[i].command, expected[i].command);
        if (!expected[i].payload.empty()) {
            QCOMPARE(sent[i].payload, expected[i].payload);
        }
    }
}

}  // namespace

void TestSettingsCommands::factorySettings_onYes_writeTheDefaultsAndTheClearedTableThenReset() {
    // The identity is taken before the click, because a factory reset must keep the controller's
    // own identity rather than the default one.
    const devInfo_t identity = doc().settings().m_devInfo;
    m_pilot->questionAnswer = QMessageBox::Yes;
    click(FACTORY_SETTINGS);

    QCOMPARE(m_pilot->messages, QStringList{QString::fromStdString(
                                    translate("Czy chcesz przywrócić ustawienia fabryczne?"))});
    // The expected record is a default settings_t carrying the identity, which is exactly what the
    // reset should write.
    settings_t defaults;
    defaults.m_devInfo = identity;
    compareOperations(operationsOf(m_sim->log()), writeSequence(defaults));
    QCOMPARE(doc().settings().m_switchRPM, defaults.m_switchRPM);
    QCOMPARE(doc().settings().m_devInfo, identity);
    const controllerState_t state = m_sim->model().state();
    // The controller's table now starts with 100 instead of the 107 set in init, so the cleared
    // table reached the controller.
    QCOMPARE(state.setupTable[0], uint8_t{100});
    // A null override cursor means the wait cursor shown during the write was taken away again.
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QCOMPARE(notice(), statusText(CStatusTexts::FACTORY_RESTORED));
}

void TestSettingsCommands::factorySettings_onNo_sendNothing() {
    const double switchRPM = doc().settings().m_switchRPM;
    m_pilot->questionAnswer = QMessageBox::No;
    click(FACTORY_SETTINGS);
    // The only message is the question itself, and answering No writes nothing and sets no notice.
    QCOMPARE(m_pilot->messages.size(), 1);
    QVERIFY(operationsOf(m_sim->log()).empty());
    QCOMPARE(doc().settings().m_switchRPM, switchRPM);
    QVERIFY(notice().isEmpty());
}

// Both commands ask a question before they write anything, so each must treat Enter as No.
void TestSettingsCommands::questionsThatWrite_enterAnswersNo_data() {
    QTest::addColumn<int>("command");
    QTest::newRow("factory settings") << int{FACTORY_SETTINGS};
    QTest::newRow("load settings, the differences") << int{LOAD_SETTINGS};
}

void TestSettingsCommands::questionsThatWrite_enterAnswersNo() {
    QFETCH(int, command);
    const settings_t before = doc().settings();
    settings_t inFile = before;
    // The file differs in one value so that loading it has a difference to show. The factory row
    // ignores the file.
    inFile.m_switchRPM = 2500;
    const std::string path = (m_home->path() / "car.ssf").string();
    QVERIFY(writeSettingsFile(path, inFile));
    m_pilot->fileToChoose = QString::fromStdString(path);
    // Enter pressed out of habit takes the default button.
    m_pilot->answerWithEnter = true;

    click(static_cast<toolCommand_t>(command));

    QCOMPARE(m_pilot->messages.size(), 1);
    QVERIFY(operationsOf(m_sim->log()).empty());
    // The encoded frames are compared so that every field of the record is checked at once.
    QCOMPARE(settingsToFrame(doc().settings()), settingsToFrame(before));
    // An empty history shows that no write was recorded.
    QVERIFY(doc().history().list().empty());
    QVERIFY(notice().isEmpty());
}

void TestSettingsCommands::loadSettings_writesTheFileKeepingTheIdentityThenResets() {
    const devInfo_t identity = doc().settings().m_devInfo;
    settings_t inFile = doc().settings();
    inFile.m_switchRPM = 2500;
    inFile.m_setupTimes.fill(5);
    // The file's serial and injector count differ from the controller's. The expected write below
    // still carries the controller's identity, so these fields of the file must be ignored.
    inFile.m_devInfo.m_serial = "ELSEWHERE";
    inFile.m_devInfo.m_injCount = 6;
    const std::string path = (m_home->path() / "car.ssf").string();
    QVERIFY(writeSettingsFile(path, inFile));
    m_pilot->fileToChoose = QString::fromStdString(path);

    click(LOAD_SETTINGS);

    QCOMPARE(m_pilot->fileDialogs, 1);
    // The differences were shown and agreed to first.
    QCOMPARE(m_pilot->messages.size(), 1);
    // The difference list shows each changed value as its label, the old value, then " -> " and
    // the new value.
    QVERIFY(m_pilot->messages[0].contains(QStringLiteral("Obroty przełączania: ")));
    QVERIFY(m_pilot->messages[0].contains(QStringLiteral(" -> 2500\n")));
    // Exactly one history entry records the load.
    QCOMPARE(doc().history().list().size(), size_t{1});
    settings_t expected = inFile;
    expected.m_devInfo = identity;
    compareOperations(operationsOf(m_sim->log()), writeSequence(expected));
    QCOMPARE(doc().settings().m_switchRPM, 2500.0);
    QCOMPARE(doc().settings().m_devInfo, identity);
    QCOMPARE(notice(), statusText(CStatusTexts::SETTINGS_LOADED));
}

void TestSettingsCommands::loadSettings_cancelled_sendsNothing() {
    // An empty file choice makes the pilot cancel the file dialog.
    m_pilot->fileToChoose.clear();
    click(LOAD_SETTINGS);
    QCOMPARE(m_pilot->fileDialogs, 1);
    QVERIFY(m_pilot->messages.isEmpty());
    QVERIFY(operationsOf(m_sim->log()).empty());
    QVERIFY(notice().isEmpty());
}

void TestSettingsCommands::loadSettings_refusedAfterSeeingTheDifferences_sendsNothing() {
    settings_t inFile = doc().settings();
    inFile.m_switchRPM = 2500;
    const std::string path = (m_home->path() / "car.ssf").string();
    QVERIFY(writeSettingsFile(path, inFile));
    m_pilot->fileToChoose = QString::fromStdString(path);
    // The file is chosen, so the refusal comes only at the question that lists the differences.
    m_pilot->questionAnswer = QMessageBox::No;
    click(LOAD_SETTINGS);
    QCOMPARE(m_pilot->messages.size(), 1);
    QVERIFY(operationsOf(m_sim->log()).empty());
    QVERIFY(doc().history().list().empty());
}

void TestSettingsCommands::
    saveSettings_writesTheRecordWithItsCountersToTheChosenFileAndWritesNothing() {
    // The file does not exist beforehand, so everything read back comes from the save.
    const std::string path = (m_home->path() / "saved.ssf").string();
    m_pilot->fileToChoose = QString::fromStdString(path);

    click(SAVE_SETTINGS);

    QCOMPARE(m_pilot->fileDialogs, 1);
    // Saving asks no question: the file dialog is the only dialog.
    QVERIFY(m_pilot->messages.isEmpty());
    settings_t read;
    QVERIFY(readSettingsFile(path, read));
    QCOMPARE(read.m_switchRPM, doc().settings().m_switchRPM);
    QCOMPARE(read.m_devInfo.m_serial, doc().settings().m_devInfo.m_serial);
    QCOMPARE(read.m_timeStamp, doc().settings().m_timeStamp);
    // A time stamp must be present, not just equal to the document's, since two empty values would
    // also compare equal.
    QVERIFY(!read.m_timeStamp.empty());
    // The usage counters are read for the file; nothing goes to the controller.
    QCOMPARE(read.m_devInfo.m_statistic, (devStatistic_t{1330, 46145}));
    // Every logged operation must be a statistics request. An empty log also passes.
    for (const operation_t& operation : operationsOf(m_sim->log())) {
        QCOMPARE(operation.command, uint8_t{CMD_STATISTIC});
    }
    QCOMPARE(notice(), statusText(CStatusTexts::SETTINGS_SAVED));
}

ORVEN_SHELL_TEST_MAIN(TestSettingsCommands)
#include "shell_settings_test.moc"
