// The autocalibration page: which controls answer in which state, "Stop" in the middle of a run,
// the spin control at the ends of its range, a run to its end in demonstration mode, and that a
// running procedure keeps the rest of the window deaf.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <cmath>

#include "data/mountdata.h"
#include "multilang/translate.h"
#include "page_fixture.h"
#include "pages/autosetupoutcometexts.h"
#include "pages/autosetupview.h"
#include "shell/toolbarbutton.h"
#include "sim/enginemodel.h"
#include "ui/mountdatadlg.h"
#include "widgets/progress.h"
#include "widgets/updown.h"

using namespace commands;

// Qt Test calls init before and cleanup after each test function and each data row. Every run
// therefore starts from a fresh home setup and is torn down even when a check fails.
class TestAutoSetupView : public CPageTestBase {
    Q_OBJECT

  private slots:
    void init() { setUpHome(); }
    void cleanup() { tearDown(); }
    void enabling_followsConnectionAndDemonstration();
    void stop_midRun_endsWithoutAMessage();
    void spin_staysWithin0To6_data();
    void spin_staysWithin0To6();
    void missingMountData_areAskedFirst_data();
    void missingMountData_areAskedFirst();
    void simulatorRun_completesWithTheNewCorrectionShown();
    void automaticModeNotRestored_pageSaysWhatTheCarStaysOn_data();
    void automaticModeNotRestored_pageSaysWhatTheCarStaysOn();

  private:
    // Holds the enabled state of the start and stop buttons, the correction field and the spin
    // control.
    struct controls_t {
        bool start;
        bool stop;
        bool field;
        bool spin;
    };
    static controls_t enabled(const CAutoSetupView& page) {
        return {page.startButton()->isEnabled(), page.stopButton()->isEnabled(),
                page.correctionField()->isEnabled(), page.spin()->isEnabled()};
    }
    // Compares the four flags one by one, so a failure names the control that differs.
    static void verifyControls(const CAutoSetupView& page, controls_t expected) {
        const controls_t actual = enabled(page);
        QCOMPARE(actual.start, expected.start);
        QCOMPARE(actual.stop, expected.stop);
        QCOMPARE(actual.field, expected.field);
        QCOMPARE(actual.spin, expected.spin);
    }
    // This is the one message a run shows at its start, in the current language. Tests compare the
    // recorded messages with exactly this list.
    QString stableRpm() const { return QString::fromStdString(translate("Ustal stabilne obroty")); }
};

void TestAutoSetupView::enabling_followsConnectionAndDemonstration() {
    QVERIFY(startWithoutController());
    CAutoSetupView* page = show<CAutoSetupView>(VIEW_AUTO_SETUP);
    QVERIFY(page != nullptr);
    // Without a controller nothing responds, and the field is read-only.
    verifyControls(*page, {false, false, false, false});
    QVERIFY(page->correctionField()->isReadOnly());
    // A click on the disabled spin changes nothing.
    page->onSpin(-1);
    QCOMPARE(page->correctionField()->text(), QStringLiteral("1.000"));
    tearDown();

    // Each start mode needs its own setup, so the previous one is torn down first.
    setUpHome();
    QVERIFY(startInDemonstration());
    page = show<CAutoSetupView>(VIEW_AUTO_SETUP);
    // In demonstration only Start is enabled; the field and the spin need a real controller.
    verifyControls(*page, {true, false, false, false});
    tearDown();

    setUpHome();
    QVERIFY(startConnected());
    page = show<CAutoSetupView>(VIEW_AUTO_SETUP);
    verifyControls(*page, {true, false, true, true});
    QCOMPARE(frame().windowTitle(), QStringLiteral("ORVEN - Autokalibracja"));
    QCOMPARE(page->startButton()->text(), QStringLiteral("Start"));
}

void TestAutoSetupView::stop_midRun_endsWithoutAMessage() {
    QVERIFY(startConnected(makeSample(100, 40, 2000), runTiming()));
    CAutoSetupView* page = show<CAutoSetupView>(VIEW_AUTO_SETUP);
    QVERIFY(page != nullptr);

    bool checkedWhileRunning = false;
    bool pageKept = false;
    QTimer stopper;
    stopper.setInterval(5);
    // The click on Start returns only when the run has ended. The checks during the run are
    // therefore made from this 5 ms timer, which keeps firing while the run handles events.
    connect(&stopper, &QTimer::timeout, this, [&] {
        // Waits until the run has begun and has moved the progress bar at least one step.
        if (!page->isRunning() || page->progress()->value() < 1) {
            return;
        }
        // The timer is stopped first, so the checks and the Stop click happen only once.
        stopper.stop();
        verifyControls(*page, {false, true, false, false});
        // Another page cannot be chosen under a running procedure.
        QTest::mouseClick(frame().toolButton(VIEW_DISPLAY), Qt::LeftButton);
        pageKept = frame().currentView() == page;
        checkedWhileRunning = true;
        QTest::mouseClick(page->stopButton(), Qt::LeftButton);
    });
    stopper.start();

    QTest::mouseClick(page->startButton(), Qt::LeftButton);

    QVERIFY(checkedWhileRunning);
    QVERIFY(pageKept);
    QVERIFY(!page->isRunning());
    // Stop adds no message of its own, so only the start message is there.
    QCOMPARE(m_pilot->messages, QStringList{stableRpm()});
    verifyControls(*page, {true, false, true, true});
    QCOMPARE(page->progress()->value(), 0);
    // The controller is back in automatic mode and the page says which correction it holds.
    QCOMPARE(operations().back().command, uint8_t{CMD_WORK_AUTO});
    QVERIFY(
        page->outcome()->text().contains(QString::asprintf("%.3f", doc().settings().m_mainCorr)));
    // The window answers again.
    frame().toolButton(VIEW_DISPLAY)->click();
    QVERIFY(frame().currentView() != page);
}

// Each click moves the value by 0.025. A step that would pass 6 or go below 0 is refused and
// nothing is written. For example, 5.975 + 0.025 = 6.000 is still accepted, with one setup write.
void TestAutoSetupView::spin_staysWithin0To6_data() {
    QTest::addColumn<double>("stored");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("writes");
    QTest::newRow("up to exactly 6.000") << 5.975 << true << QStringLiteral("6.000") << 1;
    QTest::newRow("up beyond 6.0") << 6.0 << true << QStringLiteral("6.000") << 0;
    QTest::newRow("down below 0") << 0.0 << false << QStringLiteral("0.000") << 0;
    QTest::newRow("down to exactly 0") << 0.025 << false << QStringLiteral("0.000") << 1;
    QTest::newRow("an ordinary step") << 1.5 << true << QStringLiteral("1.525") << 1;
}

void TestAutoSetupView::spin_staysWithin0To6() {
    QFETCH(double, stored);
    QFETCH(bool, up);
    QFETCH(QString, shown);
    QFETCH(int, writes);
    QVERIFY(startConnected());
    doc().settings().m_mainCorr = stored;
    CAutoSetupView* page = show<CAutoSetupView>(VIEW_AUTO_SETUP);
    QVERIFY(page != nullptr);

    CUpDown& spin = *page->spin();
    QTest::mouseClick(up ? spin.upButton() : spin.downButton(), Qt::LeftButton);

    // After the click the stored value and the field agree, and a refused step writes nothing and
    // shows no message.
    QCOMPARE(page->correctionField()->text(), shown);
    QCOMPARE(doc().settings().m_mainCorr, shown.toDouble());
    QCOMPARE(writesOf(MSG_TYPE_SETUP), size_t(writes));
    QVERIFY(m_pilot->messages.isEmpty());
}

void TestAutoSetupView::missingMountData_areAskedFirst_data() {
    QTest::addColumn<bool>("accept");
    QTest::newRow("entered") << true;
    QTest::newRow("cancelled") << false;
}

// A demonstration start with no mount date first opens the mount data dialog. A 20 ms timer finds
// the dialog among the top-level windows and either rejects it or fills three fields and accepts
// it.
void TestAutoSetupView::missingMountData_areAskedFirst() {
    QFETCH(bool, accept);
    QVERIFY(startInDemonstration());
    QVERIFY(doc().settings().m_devInfo.m_mountDate.empty());
    CAutoSetupView* page = show<CAutoSetupView>(VIEW_AUTO_SETUP);
    QVERIFY(page != nullptr);
    int mountDialogs = 0;
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<CMountDataDlg*>(window);
            if (dialog == nullptr || !dialog->isVisible()) {
                continue;
            }
            ++mountDialogs;
            if (!accept) {
                dialog->reject();
                continue;
            }
            dialog->field(CMountDataDlg::SERVICE_ID)->setText(QStringLiteral("Warsztat"));
            dialog->field(CMountDataDlg::INJ_SIZE_ID)->setText(QStringLiteral("2.0"));
            dialog->field(CMountDataDlg::ENGINE_ID)->setText(QStringLiteral("1598"));
            dialog->accept();
            // Far enough: the run has begun with the mounting data stored.
            page->onStop();
        }
    });
    answer.start(20);

    page->onStart();

    QCOMPARE(mountDialogs, 1);
    // The mount date is stored only when the dialog is accepted.
    QCOMPARE(doc().settings().m_devInfo.m_mountDate.empty(), !accept);
    if (accept) {
        QCOMPARE(doc().settings().m_devInfo.m_mountService, std::string("Warsztat"));
    }
    QVERIFY(!page->isRunning());
    // In demonstration the field and the spin stay disabled after the run, as they were before it.
    verifyControls(*page, {true, false, false, false});
}

void TestAutoSetupView::simulatorRun_completesWithTheNewCorrectionShown() {
    // A warm idle engine whose LPG injectors need 2.35 ms more than the petrol ones.
    engineConfig_t engine;
    engine.warm = true;
    engine.mismatch.offsetMs = 2.35;
    engine.mismatch.bandPercent = injectorMismatch_t::filledBands(0);
    m_sim = std::make_unique<CSimRunner>(simOptions_t{115200});
    m_sim->model().setSampleSource(std::make_unique<CEngineModel>(engine));
    m_sim->start();
    // The application is started on the simulator's port, in Polish, with the run timing, instead
    // of through the fixture's start helpers.
    startOptions_t options;
    options.portPath = m_sim->slavePath();
    options.language = LANG_PL;
    options.timing = runTiming();
    application().initInstance(options);
    QVERIFY(doc().isConnected());
    CAutoSetupView* page = show<CAutoSetupView>(VIEW_AUTO_SETUP);
    QVERIFY(page != nullptr);
    int highest = 0;
    QTimer watch;
    // The bar is back at 0 when the run ends, so a timer keeps the highest value seen during the
    // run.
    connect(&watch, &QTimer::timeout, this,
            [&] { highest = std::max(highest, page->progress()->value()); });
    watch.start(20);

    page->onStart();

    QCOMPARE(m_pilot->messages, QStringList{stableRpm()});
    QVERIFY(highest > 50);
    QCOMPARE(page->progress()->value(), 0);
    const double corrected = doc().settings().m_mainCorr;
    // The tolerance is one spin step of 0.025 plus a little for floating-point error.
    QVERIFY(std::abs(corrected - 2.35) <= 0.025 + 1e-9);
    QCOMPARE(page->correctionField()->text(), QString::asprintf("%.3f", corrected));
    // A completed run leaves no outcome text.
    QVERIFY(page->outcome()->text().isEmpty());
    verifyControls(*page, {true, false, true, true});
}

void TestAutoSetupView::automaticModeNotRestored_pageSaysWhatTheCarStaysOn_data() {
    QTest::addColumn<bool>("autoAnswers");  // the controller takes the switch back
    QTest::addColumn<int>("endAfter");      // the switch after which the run ends
    QTest::addColumn<bool>("loseLink");     // there, instead of "Stop"
    QTest::addColumn<int>("said");          // the page's words, 0: none
    // The rows cover four endings. With the switch back to automatic unanswered, stopping after
    // the petrol switch leaves the car on petrol. Losing the link after the LPG switch reports a
    // lost link. An answered switch leaves no text.
    QTest::newRow("stopped on petrol")
        << false << int{CMD_WORK_GAS} << false << int{CAutoSetupOutcomeTexts::STAYS_ON_PETROL};
    // The way back to automatic mode passes petrol: when only its last step fails, the car is
    // on petrol even though the run was stopped on LPG.
    QTest::newRow("stopped on LPG")
        << false << int{CMD_WORK_LPG} << false << int{CAutoSetupOutcomeTexts::STAYS_ON_PETROL};
    QTest::newRow("link lost on LPG")
        << false << int{CMD_WORK_LPG} << true << int{CAutoSetupOutcomeTexts::LINK_LOST};
    QTest::newRow("back in automatic mode") << true << int{CMD_WORK_LPG} << false << 0;
}

void TestAutoSetupView::automaticModeNotRestored_pageSaysWhatTheCarStaysOn() {
    QFETCH(bool, autoAnswers);
    QFETCH(int, endAfter);
    QFETCH(bool, loseLink);
    QFETCH(int, said);
    QVERIFY(startConnected(makeSample(100, 40, 2000), runTiming()));
    CAutoSetupView* page = show<CAutoSetupView>(VIEW_AUTO_SETUP);
    QVERIFY(page != nullptr);
    fault_t noAnswer;
    noAnswer.kind = faultKind_t::noAnswer;
    noAnswer.requestType = MSG_TYPE_COMMAND;
    // The simulator ignores the automatic-mode command only when the controller is not meant to
    // take the switch back.
    if (!autoAnswers) {
        noAnswer.command = CMD_WORK_AUTO;
        m_sim->faults().add(noAnswer);
    }

    bool ended = false;
    QTimer watch;
    watch.setInterval(5);
    // Acts once, after the command named by endAfter has been sent and the progress has moved. It
    // then either stops the run or makes the simulator answer nothing.
    connect(&watch, &QTimer::timeout, this, [&] {
        const std::vector<operation_t> sent = operations();
        const bool switched = std::any_of(sent.begin(), sent.end(), [&](const operation_t& op) {
            return op.type == MSG_TYPE_COMMAND && op.command == endAfter;
        });
        if (ended || !page->isRunning() || !switched || page->progress()->value() < 1) {
            return;
        }
        ended = true;
        if (loseLink) {
            // The controller answers nothing any more, samples included.
            noAnswer.command = ANY_COMMAND;
            m_sim->faults().add(noAnswer);
        } else {
            page->onStop();
        }
    });
    watch.start();

    // onStart returns only when the run has ended, and the timer is what brings that about.
    page->onStart();

    QVERIFY(ended);
    QVERIFY(!page->isRunning());
    const QString text = page->outcome()->text();
    const CAutoSetupOutcomeTexts texts;
    // Exactly the expected outcome text must be present and every other one absent. With said at
    // 0, none of the four may appear.
    for (const int id :
         {CAutoSetupOutcomeTexts::STAYS_ON_PETROL, CAutoSetupOutcomeTexts::STAYS_ON_LPG,
          CAutoSetupOutcomeTexts::NOT_RESTORED, CAutoSetupOutcomeTexts::LINK_LOST}) {
        QCOMPARE(text.contains(QString::fromStdString(texts.text(id))), id == said);
    }
    // The correction in force is said as well.
    QVERIFY(text.contains(QString::fromStdString(translate("Dodatek obowiązujący w sterowniku"))));
    const uint8_t selection = m_sim->model().state().selection;
    // The simulated controller ends in automatic selection exactly when the page shows no warning.
    QCOMPARE(selection == controllerState_t::SELECT_AUTO, said == 0);
}

// The moc output included after this line is needed because the test class declares Q_OBJECT
// inside this .cpp file.
ORVEN_SHELL_TEST_MAIN(TestAutoSetupView)
#include "autosetupview_test.moc"
