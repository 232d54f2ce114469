// The autocalibration page: which controls answer in which state, "Stop" in the middle of a run,
// the spin control at the ends of its range, a run to its end in demonstration mode, and that a
// running procedure keeps the rest of the window deaf.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "page_fixture.h"
#include "pages/autosetupview.h"
#include "shell/toolbarbutton.h"
#include "widgets/progress.h"
#include "widgets/updown.h"

using namespace commands;

class TestAutoSetupView : public CPageTestBase {
    Q_OBJECT

  private slots:
    void init() { setUpHome(); }
    void cleanup() { tearDown(); }
    void enabling_followsConnectionAndDemonstration();
    void stop_midRun_endsWithoutAMessage();
    void spin_staysWithin0To6_data();
    void spin_staysWithin0To6();
    void demonstrationRun_completes();

  private:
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
    static void verifyControls(const CAutoSetupView& page, controls_t expected) {
        const controls_t actual = enabled(page);
        QCOMPARE(actual.start, expected.start);
        QCOMPARE(actual.stop, expected.stop);
        QCOMPARE(actual.field, expected.field);
        QCOMPARE(actual.spin, expected.spin);
    }
    QString stableRpm() const { return QString::fromStdString(translate("Ustal stabilne obroty")); }
};

void TestAutoSetupView::enabling_followsConnectionAndDemonstration() {
    QVERIFY(startWithoutController());
    CAutoSetupView* page = show<CAutoSetupView>(VIEW_AUTO_SETUP);
    QVERIFY(page != nullptr);
    verifyControls(*page, {false, false, false, false});
    QVERIFY(page->correctionField()->isReadOnly());
    // A click on the disabled spin changes nothing.
    page->onSpin(-1);
    QCOMPARE(page->correctionField()->text(), QStringLiteral("1.000"));
    tearDown();

    setUpHome();
    QVERIFY(startInDemonstration());
    page = show<CAutoSetupView>(VIEW_AUTO_SETUP);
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
    QVERIFY(startConnected());
    CAutoSetupView* page = show<CAutoSetupView>(VIEW_AUTO_SETUP);
    QVERIFY(page != nullptr);

    bool checkedWhileRunning = false;
    bool pageKept = false;
    QTimer stopper;
    stopper.setInterval(50);
    connect(&stopper, &QTimer::timeout, this, [&] {
        if (!page->isRunning() || page->progress()->value() < 2) {
            return;
        }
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

    QCOMPARE(page->correctionField()->text(), shown);
    QCOMPARE(doc().settings().m_mainCorr, shown.toDouble());
    QCOMPARE(writesOf(MSG_TYPE_SETUP), size_t(writes));
    QVERIFY(m_pilot->messages.isEmpty());
}

void TestAutoSetupView::demonstrationRun_completes() {
    QVERIFY(startInDemonstration());
    CAutoSetupView* page = show<CAutoSetupView>(VIEW_AUTO_SETUP);
    QVERIFY(page != nullptr);
    int highest = 0;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this,
            [&] { highest = std::max(highest, page->progress()->value()); });
    watch.start(20);

    page->onStart();

    QVERIFY(!page->isRunning());
    qDebug() << m_pilot->messages << highest;
    QVERIFY(highest > 50);
    QCOMPARE(page->progress()->value(), 0);
    QVERIFY(!m_pilot->messages.isEmpty());
    QCOMPARE(m_pilot->messages.first(), stableRpm());
    QCOMPARE(page->correctionField()->text(),
             QString::asprintf("%.3f", doc().settings().m_mainCorr));
    verifyControls(*page, {true, false, false, false});
}

ORVEN_SHELL_TEST_MAIN(TestAutoSetupView)
#include "autosetupview_test.moc"
