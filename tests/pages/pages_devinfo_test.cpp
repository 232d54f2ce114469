// The device information page and its two dialogs against a simulated controller: the text
// built line by line, the refresh of the counters, clearing behind the access code, changing
// with the proposed workshop name and its read-only rule, OK only for accepted fields.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "data/devinfoframe.h"
#include "multilang/translate.h"
#include "pages/devinfoview.h"
#include "pages/passwddlg.h"
#include "platform/accesscode.h"
#include "shell/mainframe.h"
#include "shell/shell_fixture.h"
#include "ui/lpgdevdoc.h"
#include "ui/mountdatadlg.h"

using namespace commands;

namespace {

// Acts once on the next visible dialog of type T, as a user would.
// The watch ends with the test that set it, whether or not the dialog came.
template <typename T>
std::unique_ptr<QTimer> whenShown(std::function<void(T&)> act) {
    // Polls the top-level widgets every 10 ms, because the tests check what act did right after
    // the click that opens the dialog returns, so the dialog must be handled while that click is
    // still running.
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(10);
    QTimer* watch = timer.get();
    QObject::connect(watch, &QTimer::timeout, [watch, act] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<T*>(window);
            if (dialog != nullptr && dialog->isVisible()) {
                // The timer stops before act runs, so act runs once even if it clicks buttons that
                // keep the dialog open and the next tick would find it again.
                watch->stop();
                act(*dialog);
                return;
            }
        }
    });
    timer->start();
    // The caller owns the timer; when that local ends with the test, the timer goes and the watch
    // with it.
    return timer;
}

}  // namespace

// Tests of the device information page and of its password and mounting data dialogs, each test
// with its own program run.
class TestDevInfoView : public QObject {
    Q_OBJECT

  private slots:
    void init();
    // Some tests switch the language to English; it is set back to Polish here so the next test's
    // texts match.
    void cleanup();
    void text_isBuiltLineByLineFromTheRecord();
    void workingTimeAndVersion_followTheirFormats();
    void refresh_readsTheCountersAgainWithinFiftyTicks();
    void clear_asksForTheCodeOnce_andRefusesAnotherLetterCase();
    void clear_cancelledPasswordSendsNothing();
    void change_keepsAHeldNameReadOnly_andWritesTheEnteredData();
    void change_afterClearing_proposesTheRememberedName();
    void change_cancelledLeavesTheRecordAsTheControllerHoldsIt();
    void change_failedWriteSaysSo();
    void mountDialog_okOnlyForFilledSensibleFields();
    void passwordDialog_isMasked_andTakesTheCodeOfTheSetting();
    void withoutController_buttonsAreDisabled();

  private:
    void startConnected(int language = LANG_PL);
    CDevInfoView& page();
    CLPGDevDoc& doc() { return *application().document(); }
    CMainFrame& frame() { return *application().mainFrame(); }
    devInfo_t controllerInfo();
    bool mountDataWritten() const;

    std::unique_ptr<CTestHome> m_home;
    std::unique_ptr<CDialogPilot> m_pilot;
    std::unique_ptr<CSimRunner> m_sim;
};

void TestDevInfoView::init() {
    m_home = std::make_unique<CTestHome>();
    m_pilot = std::make_unique<CDialogPilot>();
}

void TestDevInfoView::cleanup() {
    application().exitInstance();
    if (m_sim) {
        m_sim->stop();
        m_sim.reset();
    }
    m_pilot.reset();
    m_home.reset();
    setCurrentLanguage(LANG_PL);
}

// Opens the program directly on the device information page, so the counters are read while the
// page comes up; the log is cleared afterwards so only later requests count.
void TestDevInfoView::startConnected(int language) {
    m_sim = startSimulator(makeSample(100, 40, 2000));
    startOptions_t options;
    options.portPath = m_sim->slavePath();
    options.language = language;
    options.timing = quickTiming();
    options.page = VIEW_DEVICE_INFO;
    application().initInstance(options);
    QVERIFY(doc().isConnected());
    m_sim->log().clear();
}

// Asserts rather than returning null, since every caller dereferences the page.
CDevInfoView& TestDevInfoView::page() {
    auto* view = qobject_cast<CDevInfoView*>(frame().currentView());
    Q_ASSERT(view != nullptr);
    return *view;
}

// The mounting data the controller holds now.
devInfo_t TestDevInfoView::controllerInfo() {
    // Decodes the frame the simulator holds, not the program's copy, so the tests see what
    // actually reached the controller.
    const auto frame = m_sim->model().state().mountData;
    devInfo_t info;
    mountDataFromFrame(frame, info);
    return info;
}

// Only a mounting data request carrying a payload counts as a write; one without payload does not.
bool TestDevInfoView::mountDataWritten() const {
    for (const auto& request : m_sim->log().entries()) {
        if (request.type == MSG_TYPE_MOUNT_DATA && !request.payload.empty()) {
            return true;
        }
    }
    return false;
}

void TestDevInfoView::text_isBuiltLineByLineFromTheRecord() {
    startConnected();
    QCOMPARE(frame().windowTitle(), QStringLiteral("ORVEN - Informacje o sterowniku"));
    QCOMPARE(page().clearButton()->text(), QStringLiteral("Kasuj dane montażowe"));
    // Lines are joined with CR LF and the sections split by rows of 91 dashes; the counters shown
    // are 11 min on petrol and 6 h 24 min on LPG from the simulator's record.
    const std::string expected =
        "Wersja sterownika\t1.3\r\n"
        "\r\n"
        "Ilość wtryskiwaczy\t4\r\n"
        "\r\n"
        "Data produkcji\t21/05/2006\r\n" +
        std::string(91, '-') +
        "\r\n"
        "Czas pracy - benzyna\t0 godz : 11 min\r\n"
        "\r\n"
        "Czas pracy - LPG\t6 godz : 24 min\r\n" +
        std::string(91, '-') +
        "\r\n"
        "Data montażu\t14/06/2019\r\n"
        "\r\n"
        "Nazwa zakładu montującego\tWarsztat Gazowy Test\r\n"
        "\r\n"
        "Rozmiar wtryskiwaczy LPG [mm]\t2.0\r\n"
        "\r\n"
        "Pojemność silnika [cm3]\t1598";
    // infoText builds the text from the settings record alone; the text box must show the same
    // text with the CR characters removed.
    QCOMPARE(CDevInfoView::infoText(doc().settings().m_devInfo), expected);
    // The counters were read as the page came up.
    QCOMPARE(page().textBox()->toPlainText(),
             QString::fromStdString(expected).remove(QLatin1Char('\r')));

    // Switching language rebuilds the text: 17 lines, with the LPG time at index 8 and the mount
    // date at index 10, just after the second dash row.
    frame().menuCommand(LANGUAGE_EN)->trigger();
    QCOMPARE(frame().windowTitle(), QStringLiteral("ORVEN - Device info"));
    QCOMPARE(page().changeButton()->text(), QStringLiteral("Change installation data"));
    const QStringList lines = page().textBox()->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 17);
    QCOMPARE(lines.at(8), QStringLiteral("Work on LPG\t6 h : 24 min"));
    QCOMPARE(lines.at(10), QStringLiteral("Date of mount\t14/06/2019"));
}

void TestDevInfoView::workingTimeAndVersion_followTheirFormats() {
    setCurrentLanguage(LANG_PL);
    // The counter counts 120 per minute and 7200 per hour, truncated: 46145 gives 6 h (43200) with
    // 2945 left, which is 24 min; 119 is still 0 min and 7199 is 59 min.
    const std::pair<uint32_t, const char*> times[] = {
        {46145, "6 godz : 24 min"},   {0, "0 godz : 00 min"},    {119, "0 godz : 00 min"},
        {120, "0 godz : 01 min"},     {7200, "1 godz : 00 min"}, {7199, "0 godz : 59 min"},
        {720000, "100 godz : 00 min"}};
    for (const auto& [counter, text] : times) {
        QCOMPARE(CDevInfoView::workingTime(counter), std::string(text));
    }
    // The second byte is the major and the low byte the minor, both in decimal: 0x0210 gives 2.16;
    // in 0x12FF01 the top byte is dropped and it reads 255.1.
    const std::pair<uint32_t, const char*> versions[] = {
        {0x0103, "1.3"}, {0x010A, "1.10"}, {0x0100, "1.0"}, {0x0210, "2.16"}, {0x12FF01, "255.1"}};
    for (const auto& [version, text] : versions) {
        QCOMPARE(CDevInfoView::versionText(version), std::string(text));
    }
}

void TestDevInfoView::refresh_readsTheCountersAgainWithinFiftyTicks() {
    startConnected();
    // Adds 7200, one hour, to the LPG counter only in the simulator, so the text can change only
    // through a fresh read by the page.
    m_sim->model().update([](controllerState_t& s) { s.lpgCounter = 46145 + 7200; });
    const QString expected = QStringLiteral("Czas pracy - LPG\t7 godz : 24 min");
    int ticks = 0;
    // At most REFRESH_TICKS + 1 ticks run; the check after the loop fails if the new time never
    // appeared in that span.
    while (ticks <= CDevInfoView::REFRESH_TICKS &&
           !page().textBox()->toPlainText().contains(expected)) {
        page().updateView();
        ++ticks;
    }
    QVERIFY(ticks <= CDevInfoView::REFRESH_TICKS);
    QCOMPARE(doc().settings().m_devInfo.m_statistic.lpg, uint32_t{46145 + 7200});
}

void TestDevInfoView::clear_asksForTheCodeOnce_andRefusesAnotherLetterCase() {
    startConnected();
    QVERIFY(!doc().hiddenFeatures());
    bool stayedOpen = false;
    QString kept;
    // First the lower-case text is refused, the dialog stays open and keeps it; then "moKel" is
    // set and accepted within the same visit.
    const auto watch = whenShown<CPasswdDlg>([&](CPasswdDlg& dialog) {
        QTest::keyClicks(dialog.field(), QStringLiteral("mokel"));
        dialog.okButton()->click();
        stayedOpen = dialog.isVisible();
        kept = dialog.field()->text();
        dialog.field()->setText(QStringLiteral("moKel"));
        dialog.okButton()->click();
    });

    // The click returns only after the watch has handled the dialog, which is why the flags can be
    // checked at once.
    page().clearButton()->click();

    QVERIFY(stayedOpen);
    QCOMPARE(kept, QStringLiteral("mokel"));
    QVERIFY(doc().hiddenFeatures());
    QVERIFY(mountDataWritten());
    // A clear writes an all-zero mounting record, and the page then shows the mount date line
    // empty.
    QCOMPARE(m_sim->model().state().mountData, (std::array<uint8_t, MOUNT_DATA_LENGTH>{}));
    QVERIFY(page().textBox()->toPlainText().contains(QStringLiteral("Data montażu\t\n")));
    QVERIFY(m_pilot->messages.isEmpty());

    // The code is not asked again during the run.
    m_sim->log().clear();
    // A password dialog here would find no watch, as the one above stopped after its single run.
    page().clearButton()->click();
    QVERIFY(mountDataWritten());
    // The busy cursor set for the write is gone again afterwards.
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void TestDevInfoView::clear_cancelledPasswordSendsNothing() {
    startConnected();
    // "MOKEL" differs only in case and is refused, leaving the dialog open until reject cancels
    // it; nothing is written, hidden features stay off and the record keeps its name.
    const auto watch = whenShown<CPasswdDlg>([](CPasswdDlg& dialog) {
        dialog.field()->setText(QStringLiteral("MOKEL"));
        dialog.okButton()->click();
        dialog.reject();
    });
    page().clearButton()->click();
    QVERIFY(!doc().hiddenFeatures());
    QVERIFY(!mountDataWritten());
    QCOMPARE(doc().settings().m_devInfo.m_mountService, std::string("Warsztat Gazowy Test"));
}

void TestDevInfoView::change_keepsAHeldNameReadOnly_andWritesTheEnteredData() {
    startConnected();
    // The remembered name differs from the one the controller holds, to tell which of the two the
    // dialog offers.
    doc().setMountServiceName("Remembered");
    bool nameReadOnly = false;
    QString name;
    QString date;
    // With a name held by the controller, both name and date are read-only and show the held
    // values; only injector size and engine are typed.
    const auto watch = whenShown<CMountDataDlg>([&](CMountDataDlg& dialog) {
        nameReadOnly = dialog.field(CMountDataDlg::SERVICE_ID)->isReadOnly();
        name = dialog.field(CMountDataDlg::SERVICE_ID)->text();
        date = dialog.field(CMountDataDlg::DATE_ID)->text();
        QVERIFY(dialog.field(CMountDataDlg::DATE_ID)->isReadOnly());
        dialog.field(CMountDataDlg::INJ_SIZE_ID)->setText(QStringLiteral("2,5"));
        dialog.field(CMountDataDlg::ENGINE_ID)->setText(QStringLiteral("1400"));
        dialog.okButton()->click();
    });

    page().changeButton()->click();

    QVERIFY(nameReadOnly);
    QCOMPARE(name, QStringLiteral("Warsztat Gazowy Test"));
    QCOMPARE(date, QStringLiteral("14/06/2019"));
    QVERIFY(mountDataWritten());
    QVERIFY(page().textBox()->toPlainText().contains(QStringLiteral("[cm3]\t1400")));
    // The held name is another workshop's: the one remembered here stays.
    QCOMPARE(doc().getMountServiceName(), std::string("Remembered"));
    QVERIFY(m_pilot->messages.isEmpty());
    // The controller receives the typed fields as text, the comma of "2,5" included, beside the
    // held name.
    const devInfo_t held = controllerInfo();
    QCOMPARE(held.m_injSize, std::string("2,5"));
    QCOMPARE(held.m_engine, std::string("1400"));
    QCOMPARE(held.m_mountService, std::string("Warsztat Gazowy Test"));
}

// After a clear the record is empty, so the dialog offers the remembered name for editing and
// today's date; the name typed in becomes the remembered one and is written.
void TestDevInfoView::change_afterClearing_proposesTheRememberedName() {
    startConnected();
    doc().setMountServiceName("Zakład Łódź");
    const auto watch = whenShown<CPasswdDlg>([](CPasswdDlg& dialog) {
        dialog.field()->setText(QStringLiteral("moKel"));
        dialog.okButton()->click();
    });
    page().clearButton()->click();
    QVERIFY(doc().hiddenFeatures());

    bool nameReadOnly = true;
    QString name;
    QString date;
    const auto watchChange = whenShown<CMountDataDlg>([&](CMountDataDlg& dialog) {
        nameReadOnly = dialog.field(CMountDataDlg::SERVICE_ID)->isReadOnly();
        name = dialog.field(CMountDataDlg::SERVICE_ID)->text();
        date = dialog.field(CMountDataDlg::DATE_ID)->text();
        dialog.field(CMountDataDlg::SERVICE_ID)->setText(QStringLiteral("Nowy Zakład"));
        dialog.field(CMountDataDlg::INJ_SIZE_ID)->setText(QStringLiteral("3"));
        dialog.field(CMountDataDlg::ENGINE_ID)->setText(QStringLiteral("1998"));
        dialog.okButton()->click();
    });
    page().changeButton()->click();

    QVERIFY(!nameReadOnly);
    QCOMPARE(name, QStringLiteral("Zakład Łódź"));
    QCOMPARE(date, QString::fromStdString(CMountData::today()));
    QCOMPARE(doc().getMountServiceName(), std::string("Nowy Zakład"));
    const devInfo_t held = controllerInfo();
    QCOMPARE(held.m_mountService, std::string("Nowy Zakład"));
    QCOMPARE(held.m_mountDate, CMountData::today());
}

void TestDevInfoView::change_cancelledLeavesTheRecordAsTheControllerHoldsIt() {
    startConnected();
    doc().setMountServiceName("Remembered");
    // Only the program's copy of the record is emptied, so the dialog offers the remembered name;
    // the controller's record is not touched.
    CMountData::clear(doc().settings().m_devInfo);
    const auto watch = whenShown<CMountDataDlg>([](CMountDataDlg& dialog) {
        QCOMPARE(dialog.field(CMountDataDlg::SERVICE_ID)->text(), QStringLiteral("Remembered"));
        // Rejecting writes nothing: the local copy stays empty and the remembered name stays.
        dialog.reject();
    });
    page().changeButton()->click();

    QVERIFY(!mountDataWritten());
    QCOMPARE(CMountData::of(doc().settings().m_devInfo), mountData_t{});
    QCOMPARE(doc().getMountServiceName(), std::string("Remembered"));
}

void TestDevInfoView::change_failedWriteSaysSo() {
    startConnected();
    // The simulator gives no answer to a mounting data request, so the write fails.
    fault_t refused;
    refused.kind = faultKind_t::noAnswer;
    refused.requestType = MSG_TYPE_MOUNT_DATA;
    m_sim->faults().add(refused);
    const auto watch = whenShown<CMountDataDlg>([](CMountDataDlg& dialog) {
        dialog.field(CMountDataDlg::ENGINE_ID)->setText(QStringLiteral("1600"));
        dialog.okButton()->click();
    });
    page().changeButton()->click();

    // The failure raises exactly one message, translated into the run's language.
    QCOMPARE(m_pilot->messages, QStringList{QString::fromStdString(translate(
                                    "Nie powiodło się wpisanie ustawień do urządzenia!"))});
    // Nothing is rolled back, and nothing is remembered.
    QCOMPARE(doc().settings().m_devInfo.m_engine, std::string("1600"));
    QCOMPARE(doc().getMountServiceName(), std::string());
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void TestDevInfoView::mountDialog_okOnlyForFilledSensibleFields() {
    setCurrentLanguage(LANG_EN);
    // The first argument true leaves the service name editable; the held dialog below, built with
    // false, makes it read-only.
    CMountDataDlg dialog(true, {"01/02/2024", "", "", ""});
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Installation data"));
    QVERIFY(!dialog.field(CMountDataDlg::SERVICE_ID)->isReadOnly());
    QCOMPARE(dialog.field(CMountDataDlg::SERVICE_ID)->maxLength(), 22);
    QCOMPARE(dialog.field(CMountDataDlg::INJ_SIZE_ID)->maxLength(), 4);
    QCOMPARE(dialog.field(CMountDataDlg::ENGINE_ID)->maxLength(), 4);
    dialog.show();

    struct step_t {
        const char* service;
        const char* injSize;
        const char* engine;
        bool ok;
    };
    // OK needs all three fields filled: in these steps a name of spaces only, letters as injector
    // size and -1 as engine each disable it, while "2,5" and "2.0" both pass; the tooltip is empty
    // exactly when OK is enabled.
    const step_t steps[] = {
        {"", "", "", false},
        {"Warsztat", "", "", false},
        {"Warsztat", "2,5", "", false},
        {"Warsztat", "2,5", "1598", true},
        {"Warsztat", "abc", "1598", false},
        {"Warsztat", "2,5", "-1", false},
        {"   ", "2,5", "1598", false},
        {"Warsztat", "2.0", "998", true},
    };
    for (const step_t& step : steps) {
        dialog.field(CMountDataDlg::SERVICE_ID)->setText(QString::fromUtf8(step.service));
        dialog.field(CMountDataDlg::INJ_SIZE_ID)->setText(QString::fromUtf8(step.injSize));
        dialog.field(CMountDataDlg::ENGINE_ID)->setText(QString::fromUtf8(step.engine));
        QCOMPARE(dialog.okButton()->isEnabled(), step.ok);
        QCOMPARE(dialog.okButton()->toolTip().isEmpty(), step.ok);
    }

    // OK by any way (Enter included) closes only accepted fields, without a message.
    dialog.field(CMountDataDlg::ENGINE_ID)->clear();
    // With the engine emptied, accept keeps the dialog open instead of closing it.
    dialog.accept();
    QVERIFY(dialog.isVisible());
    dialog.field(CMountDataDlg::ENGINE_ID)->setText(QStringLiteral("998"));
    dialog.accept();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int{QDialog::Accepted});
    // data returns the date passed in, together with the three fields as typed.
    QCOMPARE(dialog.data(), (mountData_t{"01/02/2024", "Warsztat", "2.0", "998"}));

    // A held name is shown whole even beyond the limit of a typed one.
    const std::string longName = "Warsztat Gazowy Test 123";
    // A 24-character name, over the 22-character limit for typing, is kept whole, and OK is
    // enabled for it.
    CMountDataDlg held(false, {"01/02/2024", longName, "2,5", "1598"});
    QVERIFY(held.field(CMountDataDlg::SERVICE_ID)->isReadOnly());
    QCOMPARE(held.data().service, longName);
    QVERIFY(held.okButton()->isEnabled());
}

// The code comes from the user setting: with it set, "moKel", accepted in the other tests, is
// refused, as are a change of case, a trailing space and an empty field.
void TestDevInfoView::passwordDialog_isMasked_andTakesTheCodeOfTheSetting() {
    setCurrentLanguage(LANG_EN);
    CUserStore().set(CAccessCode::SETTING, "W0rkshop");
    CPasswdDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("ORVEN - Enable hidden features"));
    QCOMPARE(dialog.field()->echoMode(), QLineEdit::Password);
    QCOMPARE(dialog.field()->text(), QString());
    dialog.show();
    for (const char* wrong : {"moKel", "w0rkshop", "W0rkshop ", ""}) {
        dialog.field()->setText(QString::fromUtf8(wrong));
        dialog.accept();
        QVERIFY2(dialog.isVisible(), wrong);
    }
    dialog.field()->setText(QStringLiteral("W0rkshop"));
    dialog.accept();
    QCOMPARE(dialog.result(), int{QDialog::Accepted});
}

void TestDevInfoView::withoutController_buttonsAreDisabled() {
    // The pilot answers the no-connection question by going on without a controller.
    m_pilot->noConnectionAnswer = CDialogPilot::noConnection_t::withoutConnection;
    startOptions_t options;
    options.language = LANG_PL;
    options.timing = quickTiming();
    options.page = VIEW_DEVICE_INFO;
    application().initInstance(options);
    QVERIFY(!doc().isConnected());
    QVERIFY(!page().clearButton()->isEnabled());
    QVERIFY(!page().changeButton()->isEnabled());
    int dialogs = 0;
    const auto watchCode = whenShown<CPasswdDlg>([&dialogs](CPasswdDlg& dialog) {
        ++dialogs;
        dialog.reject();
    });
    const auto watchData = whenShown<CMountDataDlg>([&dialogs](CMountDataDlg& dialog) {
        ++dialogs;
        dialog.reject();
    });
    // Calling the slots directly and running twice the refresh period of ticks must open no dialog
    // and raise no message; qWait gives both watches, ticking every 10 ms, time to catch any
    // dialog.
    page().onClearMountData();
    page().onChangeMountData();
    for (int i = 0; i < 2 * CDevInfoView::REFRESH_TICKS; ++i) {
        page().updateView();
    }
    QTest::qWait(50);
    QCOMPARE(dialogs, 0);
    QVERIFY(m_pilot->messages.isEmpty());
    // Even without a controller the text is still built, starting from the version line.
    QVERIFY(page().textBox()->toPlainText().startsWith(QStringLiteral("Wersja sterownika\t")));
}

ORVEN_SHELL_TEST_MAIN(TestDevInfoView)
#include "pages_devinfo_test.moc"
