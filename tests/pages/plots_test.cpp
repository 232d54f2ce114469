// The plots page: a played recording reaches the plots, the cursor reads the values at a time,
// pausing holds the plots while the history fills; and the cost of a redraw over ten minutes
// of samples, written out for the record.
#include <QChartView>
#include <QElapsedTimer>
#include <QLineSeries>
#include <QPushButton>
#include <QtTest>

#include "diag/samplerecorder.h"
#include "multilang/translate.h"
#include "pages/plotsview.h"
#include "shell/lpgdevdoc.h"
#include "shell/mainframe.h"
#include "shell/shell_fixture.h"

using namespace commands;

class TestPlots : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void replay_reachesThePlotsAndTheCursorReadsThem();
    void pause_holdsThePlotsWhileTheHistoryFills();
    void redrawCost_tenMinutesAtFifteenSamplesASecond();

  private:
    CMainFrame& frame() { return *application().mainFrame(); }
    CPlotsView* startPlots(const startOptions_t& options);

    std::unique_ptr<CTestHome> m_home;
    std::unique_ptr<CDialogPilot> m_pilot;
    std::unique_ptr<CTempDir> m_dir;
};

void TestPlots::init() {
    m_home = std::make_unique<CTestHome>();
    m_pilot = std::make_unique<CDialogPilot>();
    m_dir = std::make_unique<CTempDir>();
}

void TestPlots::cleanup() {
    application().exitInstance();
    m_pilot.reset();
    m_home.reset();
    m_dir.reset();
}

CPlotsView* TestPlots::startPlots(const startOptions_t& options) {
    if (!application().initInstance(options)) {
        return nullptr;
    }
    frame().showView(VIEW_PLOTS);
    return qobject_cast<CPlotsView*>(frame().currentView());
}

void TestPlots::replay_reachesThePlotsAndTheCursorReadsThem() {
    const std::string path = (m_dir->path() / "drive.csv").string();
    {
        recordingInfo_t info;
        info.injectors = 4;
        CSampleRecorder recorder(path, info, 4);
        for (int i = 0; i < 10; ++i) {
            recorder.add(makeSample(100, 40, 2000));
        }
    }
    startOptions_t options;
    options.replay = path;
    options.language = LANG_PL;
    options.timing = quickTiming();
    CPlotsView* page = startPlots(options);
    QVERIFY(page != nullptr);
    // The short recording may have ended before the page came up: play it again.
    QTRY_VERIFY_WITH_TIMEOUT(application().document()->replay()->paused(), 15000);
    application().document()->replay()->setPaused(false);
    QTRY_VERIFY_WITH_TIMEOUT(page->history()->size() >= 10u, 15000);
    QTRY_VERIFY(page->series(CPlotsView::ENGINE_SPEED, 0)->count() > 0);
    QCOMPARE(page->series(CPlotsView::ENGINE_SPEED, 0)->at(0).y(), 2400.0);
    // Four channels, petrol and LPG each.
    QCOMPARE(page->chartView(CPlotsView::INJECTION)->chart()->series().size(), 8 + 1);
    QCOMPARE(page->series(CPlotsView::INJECTION, 0)->at(0).y(), 2.5);
    QCOMPARE(page->series(CPlotsView::INJECTION, 1)->at(0).y(), 3.5);

    page->setCursor(page->history()->timeAt(0));
    QVERIFY2(page->cursorText().contains(QStringLiteral("2400 obr/min")),
             qPrintable(page->cursorText()));
    QVERIFY(page->cursorText().contains(QStringLiteral("2.50/3.50")));
    QVERIFY(m_pilot->messages.isEmpty());
}

void TestPlots::pause_holdsThePlotsWhileTheHistoryFills() {
    startOptions_t options;
    options.demonstration = true;
    options.language = LANG_EN;
    options.timing = quickTiming();
    CPlotsView* page = startPlots(options);
    QVERIFY(page != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(page->series(CPlotsView::ENGINE_SPEED, 0)->count() > 0, 15000);
    auto* pause = page->findChild<QPushButton*>();
    QCOMPARE(pause->text(), QStringLiteral("Pause"));
    pause->click();
    QVERIFY(page->paused());
    QCOMPARE(pause->text(), QStringLiteral("Resume"));
    const qsizetype held = page->series(CPlotsView::ENGINE_SPEED, 0)->count();
    const size_t rows = page->history()->size();
    QTRY_VERIFY_WITH_TIMEOUT(page->history()->size() > rows + 3, 15000);
    QCOMPARE(page->series(CPlotsView::ENGINE_SPEED, 0)->count(), held);
    pause->click();
    QVERIFY(page->series(CPlotsView::ENGINE_SPEED, 0)->count() > held);
}

void TestPlots::redrawCost_tenMinutesAtFifteenSamplesASecond() {
    startOptions_t options;
    options.demonstration = true;
    options.language = LANG_PL;
    options.timing = quickTiming();
    CPlotsView* page = startPlots(options);
    QVERIFY(page != nullptr);
    page->setPaused(true);
    for (int i = 0; i < 600 * 15; ++i) {
        diag_t sample = makeSample(static_cast<uint16_t>(100 + i % 200), 40,
                                   static_cast<uint16_t>(1500 + i % 1000));
        page->addSample(1000.0 + i / 15.0, sample);
    }
    QCOMPARE(page->history()->size(), size_t{600 * 15});
    page->setPaused(false);
    QElapsedTimer paint;
    paint.start();
    page->grab();
    const qint64 paintMs = paint.elapsed();
    // Drawn points stay bounded by the plot's width, whatever the history holds.
    QVERIFY(page->series(CPlotsView::ENGINE_SPEED, 0)->count() <
            4 * page->chartView(CPlotsView::ENGINE_SPEED)->width());
    qInfo("redraw of 9000 samples: series %lld ms, painting %lld ms", page->lastRedrawMs(),
          paintMs);
}

ORVEN_SHELL_TEST_MAIN(TestPlots)
#include "plots_test.moc"
