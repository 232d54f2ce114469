// Recording the diagnostic stream from the main window and playing a recording back as the
// controller: the panel shows the recorded values, no port is opened, nothing is written.
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "diag/samplecsv.h"
#include "diag/samplerecorder.h"
#include "multilang/translate.h"
#include "pages/displayview.h"
#include "shell/bottomview.h"
#include "shell/mainframe.h"
#include "shell/recordbar.h"
#include "shell/recordtexts.h"
#include "shell/statustexts.h"
#include "shell_fixture.h"
#include "ui/lpgdevdoc.h"
#include "widgets/colourfield.h"

using namespace commands;

// Qt Test case for recording and replay: tests record either from the simulator or in
// demonstration mode. They then start the application again on the written file and check the
// window, the record bar and the document.
class TestRecordReplay : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void recordingOfTheSimulator_playsBackToThePanelWithoutAPort();
    void replay_refusesWhatWouldWriteToTheController();
    void recording_removedFolderStopsWithAMessage();
    void plotsButtonAndMenuItem_openThePlotsPage();
    void recordBar_fitsTheMenuBarWhileRecordingAndPlaying_data();
    void recordBar_fitsTheMenuBarWhileRecordingAndPlaying();
    void stoppingARecordingAndSavingTheReport_sayWhereTheFileIs();
    void replay_showsTheRecordingsHeaderOnTheDeviceInformationPage();

  private:
    CLPGDevDoc& doc() { return *application().document(); }
    CMainFrame& frame() { return *application().mainFrame(); }
    CRecordBar& recordBar() { return *frame().recordBar(); }
    std::string recordSeconds(int samples);
    void startReplay(const std::string& path, int language = LANG_PL);
    void startDemonstration(int language);
    QToolButton* barButton(const QString& text);
    // Every control of the bar that should be shown lies inside it, nothing went into the
    // overflow menu, and the bar does not cover the menus.
    void verifyBarFits(const char* when);

    std::unique_ptr<CTestHome> m_home;
    std::unique_ptr<CDialogPilot> m_pilot;
    std::unique_ptr<CSimRunner> m_sim;
};

// Each test gets a new home and dialog pilot.
void TestRecordReplay::init() {
    m_home = std::make_unique<CTestHome>();
    m_pilot = std::make_unique<CDialogPilot>();
}

// The application is ended before the simulator stops. recordSeconds stops and resets m_sim
// itself, so m_sim is still set here only when it returned early.
void TestRecordReplay::cleanup() {
    application().exitInstance();
    if (m_sim) {
        m_sim->stop();
        m_sim.reset();
    }
    m_pilot.reset();
    m_home.reset();
}

// Records from the simulated controller until the file holds that many samples.
std::string TestRecordReplay::recordSeconds(int samples) {
    m_sim = startSimulator(makeSample(100, 40, 2000));
    startOptions_t options;
    options.portPath = m_sim->slavePath();
    options.language = LANG_PL;
    options.timing = quickTiming();
    application().initInstance(options);
    // An empty path tells the caller that no connection or no recording came about; the caller
    // checks for it.
    if (!doc().isConnected()) {
        return {};
    }
    recordBar().startRecording();
    if (!recordBar().recording()) {
        return {};
    }
    // Polls every 10 ms and gives up after 1000 rounds, about 10 s. The file may then hold fewer
    // samples than asked, so the caller checks the row count itself.
    for (int i = 0; i < 1000 && doc().recorder()->written() < static_cast<uint64_t>(samples); ++i) {
        QTest::qWait(10);
    }
    recordBar().stopRecording();
    // The path is taken while the bar still exists; exitInstance follows.
    const std::string path = recordBar().lastPath();
    // The application ends before the simulator stops, and m_sim is reset so cleanup does not stop
    // it a second time.
    application().exitInstance();
    m_sim->stop();
    m_sim.reset();
    return path;
}

// No port path is given, only the recording; initInstance must succeed and the document must
// report replay mode.
void TestRecordReplay::startReplay(const std::string& path, int language) {
    startOptions_t options;
    options.replay = path;
    options.language = language;
    options.timing = quickTiming();
    QVERIFY(application().initInstance(options));
    QVERIFY(doc().isReplay());
}

// Demonstration mode needs neither simulator nor port, so tests using it leave m_sim null.
void TestRecordReplay::startDemonstration(int language) {
    startOptions_t options;
    options.demonstration = true;
    options.language = language;
    options.timing = quickTiming();
    QVERIFY(application().initInstance(options));
}

// Returns the first tool button anywhere under the bar whose text matches exactly, or null;
// callers use the null to tell whether a control is shown.
QToolButton* TestRecordReplay::barButton(const QString& text) {
    const QList<QToolButton*> buttons = recordBar().findChildren<QToolButton*>();
    for (QToolButton* button : buttons) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

void TestRecordReplay::verifyBarFits(const char* when) {
    // Pending events are processed first, so sizes after a resize or a change of state have been
    // applied before anything is measured.
    QCoreApplication::processEvents();
    CRecordBar& bar = recordBar();
    // The toolbar's extension button is looked up by its Qt object name; if it exists and is
    // visible, controls have spilled over. The phase name is passed as the failure message, so a
    // failure says which state broke the layout.
    const auto* overflow = bar.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    QVERIFY2(overflow == nullptr || !overflow->isVisible(), when);
    QVERIFY2(bar.width() >= bar.sizeHint().width(), when);
    // Actions without a widget, or hidden on purpose, are skipped; every other widget must be
    // visible and lie whole inside the bar's rectangle.
    for (QAction* item : bar.actions()) {
        QWidget* control = bar.widgetForAction(item);
        if (control == nullptr || !item->isVisible()) {
            continue;
        }
        QVERIFY2(control->isVisible(), when);
        QVERIFY2(bar.rect().contains(control->geometry()), when);
    }
    QMenuBar* menus = frame().menuBar();
    // The right edge of the last menu must end left of the bar, and the bar must end within the
    // menu bar's width.
    const QRect lastMenu = menus->actionGeometry(menus->actions().constLast());
    QVERIFY2(lastMenu.right() < bar.geometry().left(), when);
    QVERIFY2(bar.geometry().right() <= menus->width(), when);
}

void TestRecordReplay::recordingOfTheSimulator_playsBackToThePanelWithoutAPort() {
    // Six samples are enough to check the file, which must land in the recordings folder under the
    // test home.
    const std::string path = recordSeconds(6);
    QVERIFY(!path.empty());
    QCOMPARE(std::filesystem::path(path).parent_path(),
             m_home->path() / "data" / "ORVEN" / "Recordings");
    std::ifstream in(path);
    const recording_t recording = CSampleCsv::read(in);
    QVERIFY(recording.samples.size() >= 6u);
    // Each row's period is 2000, the third value given to makeSample, so the file holds what the
    // simulator sent.
    for (const recordedSample_t& row : recording.samples) {
        QCOMPARE(row.sample.period, uint16_t{2000});
    }

    // A new instance starts on the file alone, without any port.
    startReplay(path);
    // The bar turns to the playback's controls and clock without being asked.
    const QString replayClock = QString::fromStdString(CRecordTexts().text(CRecordTexts::REPLAY));
    // The clock label is found by its REPLAY prefix, since the label carries more text after it.
    const auto showsReplayClock = [&] {
        const QList<QLabel*> labels = recordBar().findChildren<QLabel*>();
        return std::any_of(labels.cbegin(), labels.cend(), [&](const QLabel* label) {
            return label->text().startsWith(replayClock);
        });
    };
    QTRY_VERIFY(showsReplayClock());
    frame().showView(VIEW_DISPLAY);
    auto* page = qobject_cast<CDisplayView*>(frame().currentView());
    QVERIFY(page != nullptr);
    // The values the live simulator gave must now reach the display panel from the file.
    QTRY_COMPARE_WITH_TIMEOUT(page->panel()->rpmClock().value(), 2400.0, 15000);
    QCOMPARE(page->panel()->injTimesBars().channel(0).petrol, 2.5);
    // The port stays closed, and the serial in the settings comes from the recording's header.
    QVERIFY(!doc().port().isOpen());
    QCOMPARE(doc().settings().m_devInfo.m_serial, recording.info.serial);
    QVERIFY(m_pilot->messages.isEmpty());
}

void TestRecordReplay::replay_refusesWhatWouldWriteToTheController() {
    CTempDir dir;
    const std::string path = (dir.path() / "drive-r1.csv").string();
    {
        recordingInfo_t info;
        info.serial = "R1";
        CSampleRecorder recorder(path, info, 4);
        recorder.add(makeSample(100, 40, 2000));
    }
    startReplay(path);
    const QString playing = QString::fromStdString(CRecordTexts().text(CRecordTexts::PLAYING));
    // The window does not pass for the live program: its title names the recording and the
    // connection field says that one plays.
    QVERIFY2(frame().windowTitle().contains(playing + QStringLiteral(" drive-r1.csv")),
             qPrintable(frame().windowTitle()));
    // Waited for, since the connection field may be set only after start.
    QTRY_COMPARE(frame().bottomView()->field(CBottomView::CONNECTION_ID)->text(), playing);
    QVERIFY(frame().bottomView()->showsReplay());
    frame().showView(VIEW_DISPLAY);
    QVERIFY(frame().windowTitle().contains(QStringLiteral("drive-r1.csv")));
    // The mode buttons are off, with the reason; a click gives no error boxes.
    const QString reason = QString::fromStdString(
        translate("Odtwarzanie nagrania: do sterownika nic nie jest wysyłane."));
    for (int id :
         {CBottomView::PETROL_BUTTON_ID, CBottomView::AUTO_BUTTON_ID, CBottomView::LPG_BUTTON_ID}) {
        QPushButton* modeButton = frame().bottomView()->button(id);
        QVERIFY(!modeButton->isEnabled());
        QCOMPARE(modeButton->toolTip(), reason);
    }
    // A click on the disabled button, and a direct call of the slot that goes round the button,
    // must both leave no message box. The 100 ms wait gives any queued box time to show.
    QTest::mouseClick(frame().bottomView()->button(CBottomView::LPG_BUTTON_ID), Qt::LeftButton);
    frame().bottomView()->onLPGButton();
    QTest::qWait(100);
    QVERIFY2(m_pilot->messages.isEmpty(), qPrintable(m_pilot->messages.join(QLatin1Char('|'))));
    // In English, the tooltip, the connection field and the title all follow the language change
    // while replay goes on.
    doc().setLanguage(LANG_EN);
    QCOMPARE(frame().bottomView()->button(CBottomView::AUTO_BUTTON_ID)->toolTip(),
             QStringLiteral("Playing a recording: nothing is sent to a controller."));
    QCOMPARE(frame().bottomView()->field(CBottomView::CONNECTION_ID)->text(),
             QStringLiteral("Playing a recording"));
    QVERIFY(frame().windowTitle().startsWith(QStringLiteral("ORVEN - Playing a recording ")));
    doc().setLanguage(LANG_PL);
    // What would write is refused by the device itself as well.
    QVERIFY(!doc().workLPG());
    // The document's own refusal is reported once, with the same reason as the buttons' tooltip,
    // and the port is still closed afterwards.
    QTRY_COMPARE(m_pilot->messages.size(), 1);
    QCOMPARE(m_pilot->messages.first(), reason);
    QVERIFY(!doc().port().isOpen());
    // Recording a recording is refused as well.
    m_pilot->messages.clear();
    recordBar().startRecording();
    QVERIFY(!recordBar().recording());
    // The refusal to record is reported with exactly one message.
    QTRY_COMPARE(m_pilot->messages.size(), 1);
}

void TestRecordReplay::recording_removedFolderStopsWithAMessage() {
    // Demonstration mode gives a steady stream to record without a simulator.
    startOptions_t options;
    options.demonstration = true;
    options.language = LANG_EN;
    options.timing = quickTiming();
    application().initInstance(options);
    recordBar().startRecording();
    QVERIFY(recordBar().recording());
    // Waits for the first written sample, so the file and its folder exist before they are
    // removed.
    QTRY_VERIFY(doc().recorder()->written() > 0);
    std::filesystem::remove_all(std::filesystem::path(recordBar().lastPath()).parent_path());
    // Losing the folder must end the recording by itself within 15 s, with exactly one message
    // starting with the STOPPED text, and the document must drop its recorder.
    QTRY_VERIFY_WITH_TIMEOUT(!recordBar().recording(), 15000);
    QCOMPARE(m_pilot->messages.size(), 1);
    QVERIFY(m_pilot->messages.first().startsWith(
        QString::fromStdString(CRecordTexts().text(CRecordTexts::STOPPED))));
    QVERIFY(doc().recorder() == nullptr);
}

void TestRecordReplay::plotsButtonAndMenuItem_openThePlotsPage() {
    startDemonstration(LANG_PL);
    const QString plots = QString::fromStdString(CRecordTexts().text(CRecordTexts::PLOTS));
    // The bar's plots button is found by its translated text.
    QToolButton* button = barButton(plots);
    QVERIFY(button != nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(frame().currentPage(), int{VIEW_PLOTS});

    // Another page is shown first, so the menu item's switch to the plots page is seen afresh.
    frame().showView(VIEW_DISPLAY);
    QAction* item = frame().menuCommand(VIEW_PLOTS_MENU);
    QVERIFY(item != nullptr);
    QCOMPARE(item->text(), QStringLiteral("Wykresy"));
    item->trigger();
    QCOMPARE(frame().currentPage(), int{VIEW_PLOTS});
    // The same QAction object changes its text with the language, so the item is relabelled rather
    // than rebuilt.
    doc().setLanguage(LANG_DE);
    QCOMPARE(item->text(), QStringLiteral("Diagramme"));
    setCurrentLanguage(LANG_PL);
}

void TestRecordReplay::recordBar_fitsTheMenuBarWhileRecordingAndPlaying_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QSize>("window");
    // Two languages at two window sizes; the 800x600 window leaves the bar the least room.
    QTest::newRow("Polish 1024") << int{LANG_PL} << QSize(1024, 768);
    QTest::newRow("German 1024") << int{LANG_DE} << QSize(1024, 768);
    QTest::newRow("Polish 800") << int{LANG_PL} << QSize(800, 600);
    QTest::newRow("German 800") << int{LANG_DE} << QSize(800, 600);
}

void TestRecordReplay::recordBar_fitsTheMenuBarWhileRecordingAndPlaying() {
    QFETCH(int, language);
    QFETCH(QSize, window);
    const CRecordTexts texts;
    startDemonstration(language);
    // The window is resized before each check, so the bar is measured at the row's size.
    frame().resize(window);
    verifyBarFits("idle");

    recordBar().startRecording();
    QVERIFY(recordBar().recording());
    const QString recording = QString::fromStdString(texts.text(CRecordTexts::RECORDING));
    QLabel* indicator = nullptr;
    // The last label whose text starts with the RECORDING text is taken as the indicator; its
    // style sheet must carry the red #c00000.
    for (QLabel* label : recordBar().findChildren<QLabel*>()) {
        if (label->text().startsWith(recording)) {
            indicator = label;
        }
    }
    QVERIFY(indicator != nullptr);
    QVERIFY(indicator->isVisible());
    QVERIFY(indicator->styleSheet().contains(QStringLiteral("#c00000")));
    // A second of the clock later, in the language switched to while recording as well.
    QTest::qWait(1100);
    verifyBarFits("recording");
    // The path is copied before the recording stops and the application ends, since the bar is not
    // used after that.
    const QString path = QString::fromStdString(recordBar().lastPath());
    recordBar().stopRecording();
    application().exitInstance();

    // The same file is then played back in the same language and window size.
    startReplay(path.toStdString(), language);
    frame().resize(window);
    // The PAUSE button is only there once playback runs, so it is waited for.
    QTRY_VERIFY(barButton(QString::fromStdString(texts.text(CRecordTexts::PAUSE))) != nullptr);
    verifyBarFits("playing");
    // The left edge of the plots button is noted, to compare with its position after pausing.
    const int plotsLeft =
        barButton(QString::fromStdString(texts.text(CRecordTexts::PLOTS)))->geometry().left();
    barButton(QString::fromStdString(texts.text(CRecordTexts::PAUSE)))->click();
    // After pausing, the PLAY text with the symbol prefix built here must be on a button.
    QVERIFY(barButton(QStringLiteral("\u25B6 ") +
                      QString::fromStdString(texts.text(CRecordTexts::PLAY))) != nullptr);
    verifyBarFits("paused");
    // Play and pause do not move the buttons under the pointer.
    QCOMPARE(barButton(QString::fromStdString(texts.text(CRecordTexts::PLOTS)))->geometry().left(),
             plotsLeft);
    // The language is set back to Polish for the tests that follow.
    setCurrentLanguage(LANG_PL);
}

void TestRecordReplay::stoppingARecordingAndSavingTheReport_sayWhereTheFileIs() {
    startDemonstration(LANG_EN);
    recordBar().startRecording();
    // At least one sample must be written before stopping, so there is a file to name.
    QTRY_VERIFY(doc().recorder()->written() > 0);
    recordBar().stopRecording();
    // The notice starts with the SAVED_IN text and ends with the file's full path.
    const QString notice = frame().bottomView()->notice();
    QVERIFY2(notice.startsWith(QString::fromStdString(CRecordTexts().text(CRecordTexts::SAVED_IN))),
             qPrintable(notice));
    QVERIFY2(notice.endsWith(QString::fromStdString(recordBar().lastPath())), qPrintable(notice));

    CTempDir dir;
    const QString report = QString::fromStdString((dir.path() / "report.pdf").string());
    // The pilot answers the file choice with this path, so the report goes into the temporary
    // folder.
    m_pilot->fileToChoose = report;
    frame().menuCommand(INSTALLATION_REPORT)->trigger();
    QVERIFY(QFileInfo::exists(report));
    // The notice then reads the REPORT_SAVED text, a colon and a space, and the report's path.
    QCOMPARE(frame().bottomView()->notice(),
             QString::fromStdString(CStatusTexts().text(CStatusTexts::REPORT_SAVED)) +
                 QStringLiteral(": ") + report);
    QVERIFY(m_pilot->messages.isEmpty());
}

void TestRecordReplay::replay_showsTheRecordingsHeaderOnTheDeviceInformationPage() {
    CTempDir dir;
    const std::string path = (dir.path() / "r.csv").string();
    {
        // The header is built from a full settings record through CSampleCsv::describe, followed
        // by one sample, in its own block so the recorder is gone before the replay reads the
        // file.
        settings_t record;
        record.m_devInfo.m_serial = "R7";
        // Expected on the page as "1.3": high byte 0x01, then low byte 0x03.
        record.m_devInfo.m_version = 0x0103;
        record.m_devInfo.m_injCount = 4;
        record.m_devInfo.m_prodDate = "21/05/2006";
        record.m_devInfo.m_mountDate = "02/03/2024";
        record.m_devInfo.m_mountService = "Auto-Gaz Nowak";
        record.m_devInfo.m_injSize = "2.5";
        record.m_devInfo.m_engine = "1598";
        CSampleRecorder recorder(path, CSampleCsv::describe(record, "ORVEN 1.0", "now"), 4);
        recorder.add(makeSample(100, 40, 2000));
    }
    startReplay(path);
    frame().showView(VIEW_DEVICE_INFO);
    // The page's text is read from its first plain-text edit, and every value written into the
    // header must appear in it.
    auto* text = frame().currentView()->findChild<QPlainTextEdit*>();
    QVERIFY(text != nullptr);
    const QString shown = text->toPlainText();
    for (const char* value : {"1.3", "21/05/2006", "02/03/2024", "Auto-Gaz Nowak", "2.5", "1598"}) {
        QVERIFY2(shown.contains(QString::fromUtf8(value)), qPrintable(shown));
    }
    // No counters are made up for a recording, and its mounting data cannot be changed.
    QVERIFY(doc().settings().m_devInfo.m_statistic == devStatistic_t{});
    for (QPushButton* button : frame().currentView()->findChildren<QPushButton*>()) {
        QVERIFY(!button->isEnabled());
    }
    QVERIFY(m_pilot->messages.isEmpty());
}

ORVEN_SHELL_TEST_MAIN(TestRecordReplay)
#include "shell_record_test.moc"
