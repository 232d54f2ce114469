// The main window connected to a simulated controller: mode buttons, language change, page
// switching, the error poll, the end; and the Qt side of the text tables.
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QtTest>

#include "multilang/texttables.h"
#include "multilang/translate.h"
#include "pages/displayview.h"
#include "shell/bottomview.h"
#include "shell/mainframe.h"
#include "shell/mainview.h"
#include "shell/noconnectiondlg.h"
#include "shell/qttextmenubar.h"
#include "shell/toolbarbutton.h"
#include "shell_fixture.h"
#include "ui/lpgdevdoc.h"
#include "ui/qttextwindow.h"
#include "widgets/colourfield.h"

using namespace commands;

// Qt Test case for the main window: each slot runs between init and cleanup, and most start the
// application either against the simulated controller or with no controller at all. They then
// drive the window through its bottom bar buttons, menu actions and tool buttons.
class TestMainFrame : public QObject {
    Q_OBJECT

  private slots:
    // Every test gets a new home and dialog pilot, so nothing an earlier test left in them carries
    // over.
    void init();
    void cleanup();
    void modeButtons_switchTheControllerAndShowTheModeAtOnce();
    void modeButton_refused_showsItsMessage();
    void modeButtons_doNothingWhenNotConnected();
    void languageChange_translatesMenuToolbarPageAndStatusBar();
    void choosingTheShownPage_createsItAnew();
    void displayPage_showsTheNewestSample();
    void errorPoll_switchesTheIndicatorOn();
    void statusFields_areEmptyUntilTheControllerHasSaid();
    void exit_closesWithoutAQuestionAndStopsTheReader();
    void applyTexts_skipsControlsTheWindowLacks();
    void applyMenuTexts_leavesSeparatorsAndSubmenus();
    void noConnectionDialog_demonstrationIsTheDefault_closingMeansNoConnection();

  private:
    void startConnected(int language = LANG_PL);
    void startWithoutController();
    // doc(), frame() and bar() dereference the application's pointers without a check, so they are
    // only used after initInstance has run.
    CLPGDevDoc& doc() { return *application().document(); }
    CMainFrame& frame() { return *application().mainFrame(); }
    CBottomView& bar() { return *frame().bottomView(); }
    // Reads m_sim, so it may only be called in tests that started through startConnected.
    std::vector<uint8_t> commandsSent() const;

    std::unique_ptr<CTestHome> m_home;
    std::unique_ptr<CDialogPilot> m_pilot;
    // Set only by startConnected; tests without a controller leave it null, which cleanup checks
    // before stopping it.
    std::unique_ptr<CSimRunner> m_sim;
};

void TestMainFrame::init() {
    m_home = std::make_unique<CTestHome>();
    m_pilot = std::make_unique<CDialogPilot>();
}

// The application is ended first, even when the test already ended it itself, as the exit and
// status-field tests do. Only then is the simulator stopped and the pilot and home released, the
// reverse of the order they were made in.
void TestMainFrame::cleanup() {
    application().exitInstance();
    if (m_sim) {
        m_sim->stop();
        m_sim.reset();
    }
    m_pilot.reset();
    m_home.reset();
}

// Starts the simulator with one fixed sample, points the port at its slave end and demands a
// connection. The log is cleared at the end, so commandsSent sees only what the test itself causes
// and not the traffic of connecting.
void TestMainFrame::startConnected(int language) {
    m_sim = startSimulator(makeSample(100, 40, 2000));
    startOptions_t options;
    options.portPath = m_sim->slavePath();
    options.language = language;
    options.timing = quickTiming();
    application().initInstance(options);
    QVERIFY(doc().isConnected());
    m_sim->log().clear();
}

void TestMainFrame::startWithoutController() {
    // The no-connection question is answered in advance with "without connection", and no port
    // path is given, so initInstance carries on unconnected.
    m_pilot->noConnectionAnswer = CDialogPilot::noConnection_t::withoutConnection;
    startOptions_t options;
    options.language = LANG_PL;
    options.timing = quickTiming();
    application().initInstance(options);
    QVERIFY(!doc().isConnected());
}

std::vector<uint8_t> TestMainFrame::commandsSent() const {
    std::vector<uint8_t> commands;
    // Keeps only the command byte of each operation, in the order the log holds them.
    for (const operation_t& op : operationsOf(m_sim->log())) {
        commands.push_back(op.command);
    }
    return commands;
}

void TestMainFrame::modeButtons_switchTheControllerAndShowTheModeAtOnce() {
    startConnected();
    bar().button(CBottomView::LPG_BUTTON_ID)->click();
    QVERIFY(!bar().showsPetrol());
    // The log was cleared in startConnected, so this one command is all the click sent. The
    // indicator was checked straight after the click, not waited for, so it changed without
    // waiting for a sample.
    QCOMPARE(commandsSent(), std::vector<uint8_t>{CMD_WORK_LPG});

    bar().button(CBottomView::PETROL_BUTTON_ID)->click();
    QVERIFY(bar().showsPetrol());
    bar().button(CBottomView::LPG_BUTTON_ID)->click();
    bar().button(CBottomView::AUTO_BUTTON_ID)->click();
    QVERIFY(bar().showsPetrol());
    // Automatic mode goes through petrol first.
    QCOMPARE(commandsSent(), (std::vector<uint8_t>{CMD_WORK_LPG, CMD_WORK_GAS, CMD_WORK_LPG,
                                                   CMD_WORK_GAS, CMD_WORK_AUTO}));
    // None of these switches may raise a message box.
    QVERIFY(m_pilot->messages.isEmpty());
}

void TestMainFrame::modeButton_refused_showsItsMessage() {
    startConnected();
    // The simulator is told not to answer CMD_WORK_LPG. Petrol is shown first, so the test can see
    // that the failed switch leaves the indicator where it was and reports exactly one translated
    // message.
    fault_t refused;
    refused.kind = faultKind_t::noAnswer;
    refused.command = CMD_WORK_LPG;
    m_sim->faults().add(refused);
    bar().showPetrol();
    bar().button(CBottomView::LPG_BUTTON_ID)->click();
    QCOMPARE(
        m_pilot->messages,
        QStringList{QString::fromStdString(translate("Nie powiodło się przełączenie na LPG!"))});
    QVERIFY(bar().showsPetrol());
}

void TestMainFrame::modeButtons_doNothingWhenNotConnected() {
    startWithoutController();
    // LPG is shown first, so a petrol or auto click that wrongly went through would turn the
    // indicator to petrol.
    bar().showLPG();
    for (int id :
         {CBottomView::PETROL_BUTTON_ID, CBottomView::AUTO_BUTTON_ID, CBottomView::LPG_BUTTON_ID}) {
        bar().button(id)->click();
    }
    QVERIFY(!bar().showsPetrol());
    QVERIFY(m_pilot->messages.isEmpty());
    // No busy cursor may be left set after the refused clicks.
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void TestMainFrame::languageChange_translatesMenuToolbarPageAndStatusBar() {
    startConnected(LANG_PL);
    // The display page is shown first so the window title carries a page name that the change must
    // translate.
    frame().showView(VIEW_DISPLAY);
    QCOMPARE(frame().windowTitle(), QStringLiteral("ORVEN - Wyświetlenie"));
    QVERIFY(frame().menuCommand(LANGUAGE_PL)->isChecked());

    // Triggering the English item is the whole change; everything below checks that it reached the
    // menu bar, the tool buttons, the title and the bottom bar.
    frame().menuCommand(LANGUAGE_EN)->trigger();

    QCOMPARE(getLanguage(), int{LANG_EN});
    const auto entries = frame().menuBar()->actions();
    QCOMPARE(entries.at(0)->text(), QStringLiteral("File"));
    QCOMPARE(entries.at(1)->text(), QStringLiteral("Language"));
    QCOMPARE(entries.at(2)->text(), QStringLiteral("Info"));
    QCOMPARE(frame().menuCommand(APP_EXIT)->text(), QStringLiteral("Exit"));
    QCOMPARE(frame().menuCommand(LANGUAGE_DE)->text(), QStringLiteral("German"));
    // The language items behave as one exclusive group: only English is left checked.
    for (int id : {LANGUAGE_PL, LANGUAGE_RU, LANGUAGE_IT, LANGUAGE_DE}) {
        QVERIFY(!frame().menuCommand(id)->isChecked());
    }
    QVERIFY(frame().menuCommand(LANGUAGE_EN)->isChecked());
    QCOMPARE(frame().toolButton(VIEW_DISPLAY)->text(), QStringLiteral("Display"));
    QCOMPARE(frame().toolButton(SAVE_SETTINGS)->text(), QStringLiteral("Save to file"));
    QCOMPARE(frame().windowTitle(), QStringLiteral("ORVEN - Display"));
    QCOMPARE(bar().fieldText(1107), QStringLiteral("T. gasoline"));
    QCOMPARE(bar().button(CBottomView::PETROL_BUTTON_ID)->text(), QStringLiteral("Gasoline"));
    // The state fields keep their states in the new language.
    QCOMPARE(bar().field(CBottomView::CONNECTION_ID)->text(),
             QString::fromStdString(CStatusTexts().text(CStatusTexts::CONNECTED)));
    QCOMPARE(doc().decoderCount(), size_t{4});

    // The current language again: nothing is applied.
    frame().menuCommand(APP_EXIT)->setText(QStringLiteral("untouched"));
    frame().menuCommand(LANGUAGE_EN)->trigger();
    QCOMPARE(frame().menuCommand(APP_EXIT)->text(), QStringLiteral("untouched"));
    QVERIFY(frame().menuCommand(LANGUAGE_EN)->isChecked());
    // The current language is read through getLanguage rather than from the window, so it is set
    // back to Polish for the tests that follow.
    setCurrentLanguage(LANG_PL);
}

void TestMainFrame::choosingTheShownPage_createsItAnew() {
    startConnected();
    QVERIFY(qobject_cast<CMainView*>(frame().currentView()) != nullptr);
    // Every tool button, one for each toolCommand_t value below TOOL_COUNT, starts enabled, with a
    // tooltip and a width scaled by the screen's horizontal factor. Its height stays unscaled.
    for (int i = 0; i < TOOL_COUNT; ++i) {
        const auto command = static_cast<toolCommand_t>(i);
        QVERIFY(frame().toolButton(command)->isEnabled());
        QCOMPARE(
            frame().toolButton(command)->size(),
            QSize(CScreenInfo::instance().scaleX(CToolBarButton::WIDTH), CToolBarButton::HEIGHT));
        QVERIFY(!frame().toolButton(command)->toolTip().isEmpty());
    }

    frame().toolButton(VIEW_DISPLAY)->click();
    // A guarded pointer turns null when the page is destroyed, which shows whether the second
    // click replaced the page or kept it.
    QPointer<CMainMenuView> first = frame().currentView();
    QVERIFY(qobject_cast<CDisplayView*>(first.data()) != nullptr);
    QVERIFY(frame().toolButton(VIEW_DISPLAY)->isChecked());

    frame().toolButton(VIEW_DISPLAY)->click();
    // This is waited for rather than checked at once, since the old page may be deleted later
    // through the event loop.
    QTRY_VERIFY(first.isNull());
    QVERIFY(qobject_cast<CDisplayView*>(frame().currentView()) != nullptr);
    QVERIFY(frame().currentView()->isVisible());
    QVERIFY(frame().toolButton(VIEW_DISPLAY)->isChecked());
    // Unlike the page buttons, the save button is not checkable at all.
    QVERIFY(!frame().toolButton(SAVE_SETTINGS)->isCheckable());
}

void TestMainFrame::displayPage_showsTheNewestSample() {
    startConnected();
    frame().showView(VIEW_DISPLAY);
    auto* page = qobject_cast<CDisplayView*>(frame().currentView());
    QVERIFY(page != nullptr);
    // The panel fills the whole page and has four injector bars.
    QCOMPARE(page->panel()->geometry(), page->rect());
    QCOMPARE(page->panel()->injTimesBars().channelCount(), 4);
    // The values come from the sample fed to the simulator in startConnected. Up to 15 s is
    // allowed for the first one to arrive and reach the clock.
    QTRY_COMPARE_WITH_TIMEOUT(page->panel()->rpmClock().value(), 2400.0, 15000);
    QCOMPARE(page->panel()->injTimesBars().channel(0).petrol, 2.5);
    QCOMPARE(page->panel()->injTimesBars().channel(0).lpg, 3.5);
}

void TestMainFrame::errorPoll_switchesTheIndicatorOn() {
    startConnected();
    QVERIFY(!bar().showsErrors());
    // Sets one bit in the simulated controller's error memory; only the error poll reads it, so
    // the indicator changes no sooner than the next poll.
    m_sim->model().update([](controllerState_t& s) { s.errors[2] = 0x01; });
    // Every 20th refresh tick.
    QTRY_VERIFY_WITH_TIMEOUT(bar().showsErrors(),
                             CMainFrame::ERROR_POLL_TICKS * CMainFrame::REFRESH_MS + 10000);
    // With the indicator on, the field carries the translated error word on a red background.
    QCOMPARE(bar().field(CBottomView::ERROR_ID)->text(), QString::fromStdString(translate("BŁĄD")));
    QCOMPARE(bar().field(CBottomView::ERROR_ID)->backgroundColour(), QColor(180, 0, 0));
}

void TestMainFrame::statusFields_areEmptyUntilTheControllerHasSaid() {
    startWithoutController();
    // Without a controller neither the mode nor the error memory is known, and both fields must
    // stay blank rather than show a default state or its colour.
    QVERIFY(!bar().knowsMode());
    QVERIFY(!bar().knowsErrors());
    QCOMPARE(bar().field(CBottomView::MODE_ID)->text(), QString());
    QCOMPARE(bar().field(CBottomView::ERROR_ID)->text(), QString());
    // Neither the petrol red nor the quiet grey of "no errors".
    QVERIFY(bar().field(CBottomView::MODE_ID)->backgroundColour() != QColor(190, 0, 0));
    QVERIFY(bar().field(CBottomView::ERROR_ID)->backgroundColour() != QColor(195, 195, 195));
    // A language change keeps them unknown.
    frame().applyLanguage();
    QCOMPARE(bar().field(CBottomView::MODE_ID)->text(), QString());
    // The unconnected instance is ended inside the test so a connected one can start; cleanup ends
    // that second one.
    application().exitInstance();

    // A sample tells the mode; the error memory is told by the poll alone.
    startConnected();
    // The mode becomes known once a sample arrives, and its text follows the petrol flag at that
    // moment.
    QTRY_VERIFY_WITH_TIMEOUT(bar().knowsMode(), 15000);
    QCOMPARE(bar().field(CBottomView::MODE_ID)->text(),
             QString::fromStdString(translate(bar().showsPetrol() ? "BENZYNA" : "LPG")));
    // The error field stays unknown until told; only an explicit setErrorIndicator(false), as a
    // poll answer would give, puts the no-errors text in it.
    bar().setErrorIndicator(false);
    QCOMPARE(bar().field(CBottomView::ERROR_ID)->text(),
             QString::fromStdString(CStatusTexts().text(CStatusTexts::NO_ERRORS)));
}

void TestMainFrame::exit_closesWithoutAQuestionAndStopsTheReader() {
    startConnected();
    // Exit from the menu must hide the window without asking anything, and stop both the
    // diagnostics and the refresh timer.
    frame().menuCommand(APP_EXIT)->trigger();
    QVERIFY(!frame().isVisible());
    QVERIFY(!doc().diagnosticsRunning());
    QVERIFY(!frame().refreshTimer().isActive());
    QVERIFY(m_pilot->messages.isEmpty());
    // The reader has ended: nothing asks for samples any more.
    const size_t requests = m_sim->log().size();
    QTest::qWait(200);
    QCOMPARE(m_sim->log().size(), requests);
}

void TestMainFrame::applyTexts_skipsControlsTheWindowLacks() {
    // English is set first because applyTexts picks its texts by the current language.
    setCurrentLanguage(LANG_EN);
    QWidget window;
    auto* label = new QLabel(QStringLiteral("Czas benz."), &window);
    // Controls are tagged with ids through setCtrlId, and the texts table reaches them by id
    // through the CQtTextWindow wrapper.
    CQtTextWindow::setCtrlId(*label, 1107);
    auto* button = new QPushButton(QStringLiteral("LPG"), &window);
    CQtTextWindow::setCtrlId(*button, 1013);
    auto* stranger = new QLabel(QStringLiteral("keep"), &window);
    CQtTextWindow::setCtrlId(*stranger, 4242);
    CQtTextWindow view(window);
    CLPGBarTexts().applyTexts(view);
    // The label tagged 1107 gets its English text, while the button and the control tagged 4242
    // keep the texts they had.
    QCOMPARE(label->text(), QStringLiteral("T. gasoline"));
    QCOMPARE(button->text(), QStringLiteral("LPG"));
    QCOMPARE(stranger->text(), QStringLiteral("keep"));
    setCurrentLanguage(LANG_PL);
}

void TestMainFrame::applyMenuTexts_leavesSeparatorsAndSubmenus() {
    setCurrentLanguage(LANG_DE);
    QMenuBar bar;
    // A small menu bar is built by hand: a file menu holding one command, a separator and a nested
    // submenu, then a second top-level menu.
    QMenu* file = bar.addMenu(QStringLiteral("Plik"));
    QAction* exit = file->addAction(QStringLiteral("Wyjście"));
    // The exit action is found by its command id, not by its text.
    CQtTextMenuBar::setCommandId(*exit, APP_EXIT);
    QAction* separator = file->addSeparator();
    separator->setText(QStringLiteral("separator"));
    QMenu* nested = file->addMenu(QStringLiteral("nested"));
    bar.addMenu(QStringLiteral("Język"));
    CQtTextMenuBar menu(bar);
    CMainMenuTexts().applyMenuTexts(menu);
    // The top-level menus are renamed in order, while the separator keeps its text and the nested
    // submenu keeps its title.
    QCOMPARE(bar.actions().at(0)->text(), QStringLiteral("Datei"));
    QCOMPARE(bar.actions().at(1)->text(), QStringLiteral("Sprache"));
    QCOMPARE(exit->text(), QStringLiteral("Ausgang"));
    QCOMPARE(separator->text(), QStringLiteral("separator"));
    QCOMPARE(nested->title(), QStringLiteral("nested"));
    setCurrentLanguage(LANG_PL);
}

void TestMainFrame::noConnectionDialog_demonstrationIsTheDefault_closingMeansNoConnection() {
    setCurrentLanguage(LANG_EN);
    CNoConnectionDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("No connection with LPG device"));
    QCOMPARE(dialog.demonstrationButton()->text(), QStringLiteral("Run demo mode"));
    QCOMPARE(dialog.noConnectionButton()->text(), QStringLiteral("Run without connection"));
    QVERIFY(dialog.demonstrationButton()->isDefault());
    // exec blocks in its own event loop, so the close is queued with a zero-delay timer and runs
    // inside that loop; a closed dialog must not count as demonstration.
    QTimer::singleShot(0, &dialog, &QDialog::close);
    QVERIFY(dialog.exec() != CNoConnectionDlg::DEMONSTRATION);
    // The click is queued the same way, and clicking the demonstration button makes exec return
    // DEMONSTRATION.
    QTimer::singleShot(0, dialog.demonstrationButton(), &QPushButton::click);
    QCOMPARE(dialog.exec(), CNoConnectionDlg::DEMONSTRATION);
    setCurrentLanguage(LANG_PL);
}

ORVEN_SHELL_TEST_MAIN(TestMainFrame)
#include "shell_frame_test.moc"
