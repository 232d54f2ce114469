// The error codes page against a simulated controller: reading, one fault a line in the
// current language, the status bar's indicator, clearing (the text goes even when it fails),
// the automatic refresh, and the states without a controller.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "multilang/translate.h"
#include "pages/errcodesview.h"
#include "shell/bottomview.h"
#include "shell/mainframe.h"
#include "shell/shell_fixture.h"
#include "shell/toolbarbutton.h"
#include "ui/lpgdevdoc.h"

using namespace commands;

// Drives the error codes page in a full application started for each test, against a simulated
// controller whose error bytes the test sets through the simulator's model. startConnected brings
// the application up on this page and then clears the simulator's request log, so sent() sees only
// the requests the test itself caused; page() takes whatever view the frame currently shows. The
// dialog pilot collects the messages the application would have shown, so an empty list means no
// failure was reported. cleanup shuts the application down before it stops the simulator, and
// restores Polish as the current language for the next test.
class TestErrCodesView : public QObject {
    Q_OBJECT

  private slots:
    // Each test gets a fresh home and dialog pilot; the simulator is made only by startConnected,
    // so it stays null in the tests without a controller.
    void init();
    // Tests switch the current language, which outlives the application, so it is set back to
    // Polish here.
    void cleanup();
    void opening_showsTheStoredFaultsAtOnce_andALanguageChangeDescribesThemAgain();
    void emptyMemory_givesAnEmptyText_andSwitchesTheIndicatorOff();
    void storedFaults_showOneALineInTheCurrentLanguage_andTheIndicatorOn();
    void automaticRefresh_readsWithinFortyTicks();
    void clear_emptiesTheMemoryTheTextAndTheIndicator();
    void failedClear_stillEmptiesTheText();
    void failedRead_saysSo_andKeepsTheText();
    void withoutController_buttonsAreDisabled_andNothingIsRead();
    void demonstration_showsAnEmptyMemory();

  private:
    // Polish and an all-zero error memory by default; the errors are written before initInstance,
    // so whatever the page shows on opening already comes from them.
    void startConnected(int language = LANG_PL, std::array<uint8_t, ERRORS_LENGTH> errors = {});
    CErrCodesView& page();
    // These accessors dereference without checks and are meant for use only between initInstance
    // and exitInstance.
    CLPGDevDoc& doc() { return *application().document(); }
    CMainFrame& frame() { return *application().mainFrame(); }
    CBottomView& bar() { return *frame().bottomView(); }
    // Replaces the whole error array in the simulator's state; the page sees these bytes only on
    // its next read.
    void setErrors(const std::array<uint8_t, ERRORS_LENGTH>& errors) {
        m_sim->model().update([errors](controllerState_t& s) { s.errors = errors; });
    }
    // True when the log holds a command message with this code, counting only requests made since
    // startConnected cleared the log.
    bool sent(uint8_t command) const;

    std::unique_ptr<CTestHome> m_home;
    std::unique_ptr<CDialogPilot> m_pilot;
    // Null when a test runs without a controller, which is why cleanup checks it before stopping.
    std::unique_ptr<CSimRunner> m_sim;
};

void TestErrCodesView::init() {
    m_home = std::make_unique<CTestHome>();
    m_pilot = std::make_unique<CDialogPilot>();
}

void TestErrCodesView::cleanup() {
    application().exitInstance();
    // Tests without a controller never made a simulator, so it is stopped only when present.
    if (m_sim) {
        m_sim->stop();
        m_sim.reset();
    }
    m_pilot.reset();
    m_home.reset();
    setCurrentLanguage(LANG_PL);
}

void TestErrCodesView::startConnected(int language, std::array<uint8_t, ERRORS_LENGTH> errors) {
    m_sim = startSimulator(makeSample(100, 40, 2000));
    // Errors are set before the application connects, so its first read on opening already returns
    // them.
    setErrors(errors);
    startOptions_t options;
    options.portPath = m_sim->slavePath();
    options.language = language;
    // The page comes up directly on the error codes view, which page() depends on.
    options.timing = quickTiming();
    options.page = VIEW_ERROR_CODES;
    application().initInstance(options);
    QVERIFY(doc().isConnected());
    // Drops the requests made while connecting and opening, so sent() reports only what the test
    // itself triggers.
    m_sim->log().clear();
}

CErrCodesView& TestErrCodesView::page() {
    // qobject_cast yields null when another page is current; the assertion then stops the test
    // instead of dereferencing null.
    auto* view = qobject_cast<CErrCodesView*>(frame().currentView());
    Q_ASSERT(view != nullptr);
    return *view;
}

bool TestErrCodesView::sent(uint8_t command) const {
    for (const auto& request : m_sim->log().entries()) {
        if (request.type == MSG_TYPE_COMMAND && request.command == command) {
            return true;
        }
    }
    return false;
}

void TestErrCodesView::opening_showsTheStoredFaultsAtOnce_andALanguageChangeDescribesThemAgain() {
    // The third byte 0x01 gives the RPM signal line and the fourth byte 0x80 gives the injector 8
    // line, in that order; no click happens, so the text comes from the read done on opening.
    startConnected(LANG_PL, {0, 0, 0x01, 0x80});
    QCOMPARE(page().textBox()->toPlainText(),
             QStringLiteral("Brak sygnału RPM\nBłąd wtryskiwacza LPG 8 - Przekroczenie prądu"));
    QVERIFY(bar().showsErrors());

    // No read is clicked between the two checks, so the English text comes from the same stored
    // bytes.
    frame().menuCommand(LANGUAGE_EN)->trigger();

    QCOMPARE(page().textBox()->toPlainText(),
             QStringLiteral("No RPM signal\nLPG Injector 8 error"));
    QCOMPARE(page().readButton()->text(), QStringLiteral("Read from device"));
    QCOMPARE(frame().windowTitle(), QStringLiteral("ORVEN - Error codes"));
}

void TestErrCodesView::emptyMemory_givesAnEmptyText_andSwitchesTheIndicatorOff() {
    startConnected();
    QCOMPARE(frame().windowTitle(), QStringLiteral("ORVEN - Kody błędów"));
    QCOMPARE(page().readButton()->text(), QStringLiteral("Wczytaj z urządzenia"));
    QVERIFY(page().readButton()->isEnabled());
    QVERIFY(page().clearButton()->isEnabled());
    // Stale text and a lit indicator mean the read must actively empty both rather than merely
    // leave them unchanged.
    page().textBox()->setPlainText(QStringLiteral("stale"));
    bar().setErrorIndicator(true);

    page().readButton()->click();

    QVERIFY(sent(CMD_ERROR));
    QCOMPARE(page().textBox()->toPlainText(), QString());
    QVERIFY(!bar().showsErrors());
    // An empty memory is not a failure, so no message may appear.
    QVERIFY(m_pilot->messages.isEmpty());
}

void TestErrCodesView::storedFaults_showOneALineInTheCurrentLanguage_andTheIndicatorOn() {
    startConnected(LANG_EN);
    QCOMPARE(page().clearButton()->text(), QStringLiteral("Clear errors"));
    // Set after connecting, so these bytes appear only through the click below.
    setErrors({0, 0x02, 0x01, 0x80});

    page().readButton()->click();

    // Bytes are described in order, so the second byte's 0x02 line comes before the third byte's
    // and the fourth byte's.
    QCOMPARE(
        page().textBox()->toPlainText().split(QLatin1Char('\n')),
        (QStringList{QString::fromStdString(translate("Błąd odczytu z pamięci EEPROM")),
                     QStringLiteral("No RPM signal"), QStringLiteral("LPG Injector 8 error")}));
    QVERIFY(bar().showsErrors());

    // Several faults of one byte, lowest bit first.
    setErrors({0, 0, 0x05, 0});
    // 0x05 sets bits 0 and 2 of the third byte, giving the RPM line followed by the LPG
    // temperature sensor line.
    page().readButton()->click();
    QCOMPARE(page().textBox()->toPlainText(),
             QStringLiteral("No RPM signal\n") +
                 QString::fromStdString(translate("Błąd czujnika temperatury LPG")));
}

void TestErrCodesView::automaticRefresh_readsWithinFortyTicks() {
    startConnected();
    // Ticks until the text shows what the controller holds; at most forty.
    const auto ticksUntil = [this](const QString& expected) {
        // Each pass calls updateView once; the loop stops at a match or after REFRESH_TICKS + 1
        // passes, a result the assertions below reject.
        int ticks = 0;
        while (ticks <= CErrCodesView::REFRESH_TICKS &&
               page().textBox()->toPlainText() != expected) {
            page().updateView();
            ++ticks;
        }
        return ticks;
    };
    setErrors({0, 0, 0x01, 0});
    QVERIFY(ticksUntil(QString::fromStdString(translate("Brak sygnału RPM"))) <=
            CErrCodesView::REFRESH_TICKS);
    QVERIFY(bar().showsErrors());

    // The controller forgot its fault (the engine was started again): the next read says so.
    setErrors({0, 0, 0, 0});
    // An all-zero memory must reach the page as an empty text, not as the old fault left in place.
    QVERIFY(ticksUntil(QString()) <= CErrCodesView::REFRESH_TICKS);
    QVERIFY(!bar().showsErrors());
    QVERIFY(m_pilot->messages.isEmpty());
}

void TestErrCodesView::clear_emptiesTheMemoryTheTextAndTheIndicator() {
    startConnected();
    setErrors({0, 0, 0x01, 0x80});
    // A read first lights the indicator and fills the text, so the clear has something to undo.
    page().readButton()->click();
    QVERIFY(bar().showsErrors());

    page().clearButton()->click();

    QCOMPARE(page().textBox()->toPlainText(), QString());
    QVERIFY(!bar().showsErrors());
    // The simulator's memory itself is emptied, not just the page's text.
    QVERIFY(!m_sim->model().state().holdsErrors());
    QVERIFY(m_pilot->messages.isEmpty());
    // No override cursor may remain set once the clear has returned.
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void TestErrCodesView::failedClear_stillEmptiesTheText() {
    startConnected();
    setErrors({0, 0, 0x01, 0});
    page().readButton()->click();
    QVERIFY(!page().textBox()->toPlainText().isEmpty());
    fault_t refused;
    refused.kind = faultKind_t::noAnswer;
    refused.command = CMD_CLEAR_ERRORS;
    // The simulator then gives no answer to the clear command, so the page's clear fails.
    m_sim->faults().add(refused);

    page().clearButton()->click();

    QCOMPARE(
        m_pilot->messages,
        QStringList{QString::fromStdString(translate("Nie można skasować błędów urządzenia"))});
    // The text is emptied even though the failure message was shown and the simulator still holds
    // the fault.
    QCOMPARE(page().textBox()->toPlainText(), QString());
    QVERIFY(m_sim->model().state().holdsErrors());
}

void TestErrCodesView::failedRead_saysSo_andKeepsTheText() {
    startConnected();
    // Text put in directly, which the failed read must leave as it is.
    page().textBox()->setPlainText(QStringLiteral("earlier"));
    fault_t refused;
    refused.kind = faultKind_t::noAnswer;
    refused.command = CMD_ERROR;
    // The simulator then gives no answer to the error read.
    m_sim->faults().add(refused);

    page().readButton()->click();

    QCOMPARE(m_pilot->messages,
             QStringList{QString::fromStdString(translate("Nie można wczytać błędów urządzenia"))});
    QCOMPARE(page().textBox()->toPlainText(), QStringLiteral("earlier"));
}

void TestErrCodesView::withoutController_buttonsAreDisabled_andNothingIsRead() {
    // The pilot answers the no-connection prompt by choosing to work without a controller; no port
    // is given below.
    m_pilot->noConnectionAnswer = CDialogPilot::noConnection_t::withoutConnection;
    startOptions_t options;
    options.language = LANG_PL;
    options.timing = quickTiming();
    application().initInstance(options);
    QVERIFY(!doc().isConnected());
    // The page itself can still be opened while offline.
    QVERIFY(frame().toolButton(VIEW_ERROR_CODES)->isEnabled());
    frame().toolButton(VIEW_ERROR_CODES)->click();

    QVERIFY(!page().readButton()->isEnabled());
    QVERIFY(!page().clearButton()->isEnabled());
    // Twice the refresh interval of ticks, so any automatic read would be triggered at least once,
    // with no controller to answer it.
    for (int i = 0; i < 2 * CErrCodesView::REFRESH_TICKS; ++i) {
        page().updateView();
    }
    // The slots are called directly, past the disabled buttons; neither may show a message or
    // leave an override cursor.
    page().onRead();
    page().onClear();
    QVERIFY(m_pilot->messages.isEmpty());
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void TestErrCodesView::demonstration_showsAnEmptyMemory() {
    startOptions_t options;
    options.demonstration = true;
    options.language = LANG_PL;
    options.page = VIEW_ERROR_CODES;
    application().initInstance(options);
    // A demonstration document with no simulator, whose reads and clears come back with an empty
    // memory.
    QVERIFY(doc().isDemo());
    QVERIFY(page().readButton()->isEnabled());
    page().textBox()->setPlainText(QStringLiteral("stale"));
    page().readButton()->click();
    QCOMPARE(page().textBox()->toPlainText(), QString());
    page().clearButton()->click();
    QCOMPARE(page().textBox()->toPlainText(), QString());
    QVERIFY(m_pilot->messages.isEmpty());
}

ORVEN_SHELL_TEST_MAIN(TestErrCodesView)
#include "pages_errcodes_test.moc"
