// Start-up, connection modes and reconnection of the desktop program against simulated
// controllers on pseudo-terminals.
#include <signal.h>

#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include "multilang/translate.h"
#include "pages/displayview.h"
#include "shell/bottomview.h"
#include "shell/commandline.h"
#include "shell/mainframe.h"
#include "shell_fixture.h"
#include "support/silentpty.h"
#include "ui/lpgdevdoc.h"
#include "widgets/colourfield.h"
#include "widgets/screeninfo.h"

class TestStartUp : public QObject {
    Q_OBJECT

  private slots:
    // Each test creates its own home and pilot and stops any simulator it started. Several tests
    // end the instance themselves, so exitInstance must tolerate being called a second time here.
    void cleanup();
    void startUp_findsTheControllerOnItsPort_andTheStatusBarShowsItsSamples();
    void noController_demonstration_showsSimulatedValuesAndNeverSearchesAgain();
    void noController_withoutConnection_searchesEvery5sAndFindsALaterController();
    void hangUp_readerGivesUp_andTheControllerIsFoundAgainWhenItReturns();
    void pageOption_namesEveryPage_andAnUnknownNameListsThem();
    void pageOption_opensThatPageAfterStartUp();
    void signalAtAStartQuestion_closesItAndEnds_data();
    void signalAtAStartQuestion_closesItAndEnds();
    void withoutADesktop_namesTheCommandLineToolBesideTheProgram();

  private:
    // Quick timing always replaces whatever timing the caller set.
    void start(startOptions_t options = {});
    CLPGDevDoc& doc() { return *application().document(); }
    CMainFrame& frame() { return *application().mainFrame(); }
    CBottomView& bar() { return *frame().bottomView(); }
    QString shown(int id) { return bar().fieldText(id); }

    std::unique_ptr<CTestHome> m_home;
    std::unique_ptr<CDialogPilot> m_pilot;
};

void TestStartUp::start(startOptions_t options) {
    options.timing = quickTiming();
    application().initInstance(options);
}

void TestStartUp::cleanup() {
    application().exitInstance();
    m_pilot.reset();
    m_home.reset();
}

void TestStartUp::startUp_findsTheControllerOnItsPort_andTheStatusBarShowsItsSamples() {
    m_home = std::make_unique<CTestHome>();
    m_pilot = std::make_unique<CDialogPilot>();
    auto sim = startSimulator(makeSample(100, 40, 2000));
    sim->model().update([](controllerState_t& s) { s.fuelMode = controllerState_t::MODE_LPG; });
    // The simulator is reachable only as port 3, so the program has to find it by searching the
    // ports.
    m_home->mapPort(3, sim->slavePath());

    start();

    QVERIFY(doc().isConnected());
    QVERIFY(!doc().isDemo());
    QCOMPARE(m_pilot->noConnectionQuestions, 0);
    // The port where the controller was found is remembered in the home's settings under this key.
    QCOMPARE(m_home->value("Last RS nr"), std::string("3"));
    QVERIFY(frame().isVisible());
    // Top-left at the screen information's size; on a screen no larger than that, the work area.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(frame().frameGeometry().topLeft(), available.topLeft());
    QVERIFY(frame().isMaximized() || frame().size() == QSize(CScreenInfo::instance().width(),
                                                             CScreenInfo::instance().height()));
    // Connected means sampling is on and the reconnect search is off.
    QVERIFY(frame().refreshTimer().isActive());
    QCOMPARE(frame().refreshTimer().interval(), CMainFrame::REFRESH_MS);
    QVERIFY(!frame().reconnectTimer().isActive());
    QVERIFY(bar().showsConnected());
    QCOMPARE(bar().field(CBottomView::CONNECTION_ID)->text(),
             QString::fromStdString(CStatusTexts().text(CStatusTexts::CONNECTED)));

    // The first sample can take a while to arrive, so the test polls for up to 15 s. The two times
    // and the speed shown all come from the simulator's sample.
    QTRY_COMPARE_WITH_TIMEOUT(shown(CBottomView::PETROL_TIME_ID), QStringLiteral("2.50"), 15000);
    QCOMPARE(shown(CBottomView::LPG_TIME_ID), QStringLiteral("3.50"));
    QCOMPARE(shown(CBottomView::RPM_ID), QStringLiteral("2400"));
    QVERIFY(!bar().showsPetrol());
    // LPG mode shows white on blue in the mode field, and petrol mode below shows red.
    QCOMPARE(bar().field(CBottomView::MODE_ID)->backgroundColour(), QColor(0, 0, 190));
    QCOMPARE(bar().field(CBottomView::MODE_ID)->textColour(), QColor(255, 255, 255));

    // A stopped engine and petrol.
    sim->model().setSampleSource(std::make_unique<CFixedSampleSource>(makeSample(0, 0, 60000)));
    sim->model().update([](controllerState_t& s) { s.fuelMode = controllerState_t::MODE_PETROL; });
    QTRY_COMPARE_WITH_TIMEOUT(shown(CBottomView::RPM_ID), QStringLiteral("0"), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(bar().showsPetrol(), 15000);
    QCOMPARE(bar().field(CBottomView::MODE_ID)->backgroundColour(), QColor(190, 0, 0));
    QCOMPARE(shown(CBottomView::MODE_ID), QString::fromStdString(translate("BENZYNA")));

    // The end stops the reader before the document goes.
    application().exitInstance();
    // No current document remains after the end, and only then is the simulator stopped.
    QVERIFY(CLPGDevDoc::current() == nullptr);
    sim->stop();
}

void TestStartUp::noController_demonstration_showsSimulatedValuesAndNeverSearchesAgain() {
    m_home = std::make_unique<CTestHome>();
    m_pilot = std::make_unique<CDialogPilot>();
    // The pilot answers the start question about the missing controller with demonstration mode.
    m_pilot->noConnectionAnswer = CDialogPilot::noConnection_t::demonstration;

    start();

    QCOMPARE(m_pilot->noConnectionQuestions, 1);
    // The question says why, port by port: here every numbered port leads nowhere.
    const QString why = m_pilot->diagnoses.value(0);
    // The diagnosis names the path under the test home that port 1 leads to, followed by the
    // system's error text for it. The whole text is printed if the check fails.
    QVERIFY2(why.contains(QString::fromStdString((m_home->path() / "no-port-1").string() +
                                                 ":\n  Nie ma takiego urządzenia")),
             qPrintable(why));
    QVERIFY(why.contains(QStringLiteral("podłącz przejściówkę USB")));
    QVERIFY(doc().isDemo());
    QVERIFY(doc().isConnected());
    QVERIFY(bar().showsConnected());
    QVERIFY(frame().refreshTimer().isActive());
    // The speed first leaves its initial placeholder, and the petrol time then changes again, so
    // simulated values keep coming.
    QTRY_VERIFY_WITH_TIMEOUT(shown(CBottomView::RPM_ID) != QStringLiteral("0000"), 15000);
    const QString first = shown(CBottomView::PETROL_TIME_ID);
    QTRY_VERIFY_WITH_TIMEOUT(shown(CBottomView::PETROL_TIME_ID) != first, 15000);

    // A controller appears: demonstration mode never looks for it.
    auto sim = startSimulator(makeSample(100, 40, 2000));
    m_home->mapPort(1, sim->slavePath());
    // Waiting one search interval plus a second gives a search every chance to run. An empty log
    // on the simulator shows that none did.
    QTest::qWait(CMainFrame::SEARCH_AGAIN_MS + 1000);
    QCOMPARE(sim->log().size(), size_t{0});
    QVERIFY(!frame().reconnectTimer().isActive());
    QVERIFY(doc().isDemo());
    sim->stop();
}

void TestStartUp::noController_withoutConnection_searchesEvery5sAndFindsALaterController() {
    m_home = std::make_unique<CTestHome>();
    m_pilot = std::make_unique<CDialogPilot>();
    m_pilot->noConnectionAnswer = CDialogPilot::noConnection_t::withoutConnection;

    start();

    QCOMPARE(m_pilot->noConnectionQuestions, 1);
    // Without a connection, the bar shows the communication error on red, the reconnect timer runs
    // at the search interval and sampling is off.
    QVERIFY(!doc().isConnected());
    QVERIFY(!doc().isDemo());
    QVERIFY(!bar().showsConnected());
    QCOMPARE(bar().field(CBottomView::CONNECTION_ID)->text(),
             QString::fromStdString(translate("Błąd komunikacji")));
    QCOMPARE(bar().field(CBottomView::CONNECTION_ID)->backgroundColour(), QColor(180, 0, 0));
    QVERIFY(frame().reconnectTimer().isActive());
    QCOMPARE(frame().reconnectTimer().interval(), CMainFrame::SEARCH_AGAIN_MS);
    QVERIFY(!frame().refreshTimer().isActive());

    // An adapter with nothing behind it on ports 1 to 3: each search waits on it for a while, on a
    // thread of its own, while the window goes on handling its events.
    const CSilentPty silent;
    // An empty slave path would mean the pseudo-terminal could not be opened.
    QVERIFY(!silent.slave().empty());
    for (unsigned port : {1u, 2u, 3u}) {
        m_home->mapPort(port, silent.slave());
    }
    // A zero delay starts a search at once instead of after the full interval.
    frame().startReconnectTimer(0);
    QTRY_VERIFY_WITH_TIMEOUT(frame().searching(), 15000);
    bool handled = false;
    // This timer fires only through the window's event loop. Seeing it fire while the search is
    // still running shows that the search does not block that loop.
    QTimer::singleShot(0, &frame(), [&handled] { handled = true; });
    QTRY_VERIFY_WITH_TIMEOUT(handled, 15000);
    QVERIFY(frame().searching());
    QTRY_VERIFY_WITH_TIMEOUT(!frame().searching(), 15000);
    QVERIFY(!doc().isConnected());
    QVERIFY(frame().reconnectTimer().isActive());
    // The connection field says why, port by port.
    const QString advice = bar().field(CBottomView::CONNECTION_ID)->toolTip();
    // Port 4 is not mapped, so its path leads nowhere, while ports 1 to 3 are named by the silent
    // terminal's path.
    QVERIFY2(advice.contains(QString::fromStdString((m_home->path() / "no-port-4").string() +
                                                    ":\n  Nie ma takiego urządzenia")),
             qPrintable(advice));
    QVERIFY2(advice.contains(QString::fromStdString(silent.slave())), qPrintable(advice));

    // The controller is plugged in on port 2 after the start.
    auto sim = startSimulator(makeSample(100, 40, 2000));
    m_home->mapPort(2, sim->slavePath());
    // The wait allows one full interval before the next search, plus time for the search itself.
    QTRY_VERIFY_WITH_TIMEOUT(doc().isConnected(), CMainFrame::SEARCH_AGAIN_MS + 10000);
    QVERIFY(bar().showsConnected());
    // Once connected, the tooltip with the port-by-port reasons is cleared.
    QVERIFY(bar().field(CBottomView::CONNECTION_ID)->toolTip().isEmpty());
    QVERIFY(frame().refreshTimer().isActive());
    // The remembered port follows the controller to port 2.
    QCOMPARE(m_home->value("Last RS nr"), std::string("2"));
    QTRY_COMPARE_WITH_TIMEOUT(shown(CBottomView::PETROL_TIME_ID), QStringLiteral("2.50"), 15000);
    // No question the second time.
    QCOMPARE(m_pilot->noConnectionQuestions, 1);
    application().exitInstance();
    sim->stop();
}

void TestStartUp::hangUp_readerGivesUp_andTheControllerIsFoundAgainWhenItReturns() {
    m_home = std::make_unique<CTestHome>();
    m_pilot = std::make_unique<CDialogPilot>();
    auto first = startSimulator(makeSample(100, 40, 2000));
    m_home->mapPort(1, first->slavePath());
    start();
    QVERIFY(doc().isConnected());
    QTRY_COMPARE_WITH_TIMEOUT(shown(CBottomView::RPM_ID), QStringLiteral("2400"), 15000);

    // The adapter is pulled in the middle of the diagnostic stream.
    fault_t pulled;
    // The hang-up fault fires when the diagnostic command is sent, so the line drops in the middle
    // of normal sampling.
    pulled.kind = faultKind_t::hangUp;
    pulled.command = CMD_DIAG;
    first->faults().add(pulled);
    QTRY_VERIFY_WITH_TIMEOUT(!doc().isConnected(), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!bar().showsConnected(), 15000);

    // Plugged in again: the same port number now leads to a new line.
    auto second = startSimulator(makeSample(200, 0, 4000));
    m_home->mapPort(1, second->slavePath());
    QTRY_VERIFY_WITH_TIMEOUT(doc().isConnected(), 15000);
    QTRY_COMPARE_WITH_TIMEOUT(shown(CBottomView::RPM_ID), QStringLiteral("1200"), 15000);
    QVERIFY(bar().showsConnected());
    // A reconnection after a hang-up asks nothing.
    QCOMPARE(m_pilot->noConnectionQuestions, 0);
    application().exitInstance();
    // The second simulator is stopped before the first, after the instance has ended.
    second->stop();
    first->stop();
}

void TestStartUp::pageOption_namesEveryPage_andAnUnknownNameListsThem() {
    // Every page name that the option accepts, paired with the page it opens.
    const std::vector<std::pair<std::string, int>> cases = {
        {"settings", commands::VIEW_SETTINGS},       {"display", commands::VIEW_DISPLAY},
        {"autocal", commands::VIEW_AUTO_SETUP},      {"map", commands::VIEW_MAP_CREATE},
        {"corrections", commands::VIEW_CORRECTIONS}, {"level", commands::VIEW_FUEL_SENSOR},
        {"errors", commands::VIEW_ERROR_CODES},      {"service", commands::VIEW_SERVICE_TOOLS},
        {"info", commands::VIEW_DEVICE_INFO}};
    for (const auto& [name, page] : cases) {
        startOptions_t options;
        std::string error;
        QCOMPARE(CCommandLine::parse({"--page", name}, options, error),
                 CCommandLine::result_t::run);
        QCOMPARE(options.page, page);
    }
    startOptions_t options;
    std::string error;
    QCOMPARE(CCommandLine::parse({"--page", "gauges"}, options, error),
             CCommandLine::result_t::invalid);
    // An unknown name is rejected with an error that repeats the option and lists the known names,
    // starting with the first two in table order.
    QVERIFY(QString::fromStdString(error).startsWith("--page gauges (settings, display"));
    // The option without a value is rejected.
    QCOMPARE(CCommandLine::parse({"--page"}, options, error), CCommandLine::result_t::invalid);
    // --version gives the version result even when it follows another option.
    QCOMPARE(CCommandLine::parse({"--lang", "de", "--version"}, options, error),
             CCommandLine::result_t::version);
}

void TestStartUp::pageOption_opensThatPageAfterStartUp() {
    m_home = std::make_unique<CTestHome>();
    m_pilot = std::make_unique<CDialogPilot>();
    // Demonstration mode lets the program start without a controller, so the page can open.
    m_pilot->noConnectionAnswer = CDialogPilot::noConnection_t::demonstration;
    startOptions_t options;
    options.page = commands::VIEW_DISPLAY;

    start(options);

    QCOMPARE(frame().currentPage(), int{commands::VIEW_DISPLAY});
    QVERIFY(qobject_cast<CDisplayView*>(frame().currentView()) != nullptr);
}

// Four rows: both signals, each at the no-connection question and at the question about a missing
// recording.
void TestStartUp::signalAtAStartQuestion_closesItAndEnds_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("replay");  // a recording that cannot be read, else no controller
    QTest::newRow("no connection, SIGTERM") << int{SIGTERM} << false;
    QTest::newRow("no connection, SIGINT") << int{SIGINT} << false;
    QTest::newRow("missing recording, SIGTERM") << int{SIGTERM} << true;
    QTest::newRow("missing recording, SIGINT") << int{SIGINT} << true;
}

void TestStartUp::signalAtAStartQuestion_closesItAndEnds() {
    QFETCH(int, signal);
    QFETCH(bool, replay);
    m_home = std::make_unique<CTestHome>();
    m_pilot = std::make_unique<CDialogPilot>();
    // The pilot sends this signal while a start question is open and records whether it answered
    // afterwards.
    m_pilot->signalAtQuestion = signal;
    startOptions_t options;
    options.language = LANG_PL;
    options.timing = quickTiming();
    if (replay) {
        // Replaying a file that does not exist raises the start question about the recording
        // instead of the one about the connection.
        options.replay = (m_home->path() / "missing.csv").string();
    }
    // A program that missed the signal runs on: it is ended here, much later.
    bool endedByTheTest = false;
    // If the program ignores the signal, this timer closes the window and quits after three grace
    // periods, so that run() returns. The flag then makes the test fail.
    QTimer ender;
    ender.setSingleShot(true);
    connect(&ender, &QTimer::timeout, this, [&] {
        endedByTheTest = true;
        if (application().mainFrame() != nullptr) {
            application().mainFrame()->close();
        }
        application().quit();
    });
    ender.start(3 * CDialogPilot::SIGNAL_GRACE_MS);

    // run() blocks until the program ends and returns its exit code.
    const int code = application().run(options);

    // Exactly one signal was sent, and the question was not answered after it.
    QCOMPARE(m_pilot->signalsSent, 1);
    QCOMPARE(m_pilot->answeredAfterSignal, 0);
    QVERIFY(!endedByTheTest);
    // As the window's closing ends it: the program's end done, nothing left on the screen.
    QCOMPARE(code, 0);
    QVERIFY(application().mainFrame() == nullptr);
    QVERIFY(application().document() == nullptr);
    // Every top-level widget must be hidden. A visible one is named by its title if the check
    // fails.
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        QVERIFY2(!window->isVisible(), qPrintable(window->windowTitle()));
    }
}

void TestStartUp::withoutADesktop_namesTheCommandLineToolBesideTheProgram() {
    // The test needs the folder of the built program and is skipped when the environment does not
    // give one.
    const QByteArray binaries = qgetenv("ORVEN_BIN_DIR");
    if (binaries.isEmpty()) {
        QSKIP("ORVEN_BIN_DIR is not set");
    }
    // Installed elsewhere: the advice names that folder, not the build tree.
    QTemporaryDir installed;
    QVERIFY(installed.isValid());
    // The program is copied into a temporary folder, so the advice must name that folder.
    const QString program = installed.filePath(QStringLiteral("orven"));
    QVERIFY(QFile::copy(QString::fromLocal8Bit(binaries) + QStringLiteral("/orven"), program));
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removing the display variables leaves the program without a desktop to start on.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(name));
    }
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    run.setProcessEnvironment(environment);
    run.start(program, {QStringLiteral("--lang"), QStringLiteral("en")});
    // waitForFinished returns false if the program is still running after 30 s.
    QVERIFY(run.waitForFinished(30000));
    // Exit code 1 is how the program ends when it cannot start without a desktop.
    QCOMPARE(run.exitCode(), 1);
    const QString said = QString::fromUtf8(run.readAllStandardError());
    // The advice names the command-line tool beside the copied program as a full path ending its
    // line.
    QVERIFY2(said.contains(installed.filePath(QStringLiteral("orven-cli")) + QStringLiteral("\n")),
             qPrintable(said));
    QVERIFY2(!said.contains(QStringLiteral("try build/bin")), qPrintable(said));
}

ORVEN_SHELL_TEST_MAIN(TestStartUp)
#include "shell_startup_test.moc"
