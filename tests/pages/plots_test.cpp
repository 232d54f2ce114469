// The plots page: a played recording reaches the plots, the cursor reads the values at a time,
// pausing holds the plots while the history fills; over ten minutes of samples the plots hold
// exactly the history's rows, the time axis counts round minutes and the lambda axis follows the
// probe; each cylinder has a hue of its own, petrol solid and LPG dashed.
#include <qcustomplot.h>
#include <QPushButton>
#include <QSet>
#include <QtTest>

#include "data/lambdatype.h"
#include "diag/samplerecorder.h"
#include "multilang/translate.h"
#include "pages/plotsview.h"
#include "shell/mainframe.h"
#include "shell/shell_fixture.h"
#include "ui/lpgdevdoc.h"

using namespace commands;

class TestPlots : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void replay_reachesThePlotsAndTheCursorReadsThem();
    void pause_holdsThePlotsWhileTheHistoryFills();
    void tenMinutes_plotsHoldTheHistoryWithRoundMinutesAndTheProbesRange();
    void channelPens_oneHuePerCylinderPetrolSolidLpgDashed();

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
    QTRY_VERIFY(page->series(CPlotsView::ENGINE_SPEED, 0)->dataCount() > 0);
    QCOMPARE(page->series(CPlotsView::ENGINE_SPEED, 0)->data()->at(0)->value, 2400.0);
    // Four channels, petrol and LPG each.
    QCOMPARE(page->chartView(CPlotsView::INJECTION)->graphCount(), 8);
    QCOMPARE(page->series(CPlotsView::INJECTION, 0)->data()->at(0)->value, 2.5);
    QCOMPARE(page->series(CPlotsView::INJECTION, 1)->data()->at(0)->value, 3.5);
    QCOMPARE(page->series(CPlotsView::INJECTION, 1)->name(), QStringLiteral("LPG 1"));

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
    QTRY_VERIFY_WITH_TIMEOUT(page->series(CPlotsView::ENGINE_SPEED, 0)->dataCount() > 0, 15000);
    auto* pause = page->findChild<QPushButton*>();
    QCOMPARE(pause->text(), QStringLiteral("Pause"));
    pause->click();
    QVERIFY(page->paused());
    QCOMPARE(pause->text(), QStringLiteral("Resume"));
    const int held = page->series(CPlotsView::ENGINE_SPEED, 0)->dataCount();
    const size_t rows = page->history()->size();
    QTRY_VERIFY_WITH_TIMEOUT(page->history()->size() > rows + 3, 15000);
    QCOMPARE(page->series(CPlotsView::ENGINE_SPEED, 0)->dataCount(), held);
    pause->click();
    QVERIFY(page->series(CPlotsView::ENGINE_SPEED, 0)->dataCount() > held);
}

void TestPlots::tenMinutes_plotsHoldTheHistoryWithRoundMinutesAndTheProbesRange() {
    // Without a document, so that only the samples given here reach the plots.
    const int language = getLanguage();
    setCurrentLanguage(LANG_PL);
    QWidget window;
    window.resize(1024, 700);
    auto* page = new CPlotsView(&window);
    page->setGeometry(0, 0, 1024, 700);
    window.show();
    page->initialUpdate();
    page->setPaused(true);
    const auto add = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            page->addSample(1000.0 + i / 15.0, makeSample(static_cast<uint16_t>(100 + i % 200), 40,
                                                          static_cast<uint16_t>(1500 + i % 1000)));
        }
    };
    add(0, 600 * 15);
    QCOMPARE(page->history()->size(), size_t{600 * 15});
    page->setPaused(false);
    // Appended a refresh at a time past the ten minutes: the plots drop what the history drops
    // and hold exactly its rows.
    for (int refresh = 0; refresh < 4; ++refresh) {
        add(600 * 15 + refresh * 5, 600 * 15 + (refresh + 1) * 5);
        page->redraw();
    }
    const CPlotHistory& history = *page->history();
    for (int index : {0, 7}) {
        const QCPGraph* graph = page->series(CPlotsView::INJECTION, index);
        QCOMPARE(static_cast<size_t>(graph->dataCount()), history.size());
        QCOMPARE(graph->data()->constBegin()->key, history.timeAt(0));
        QCOMPARE((graph->data()->constEnd() - 1)->key, history.timeAt(history.size() - 1));
    }

    // Ten minutes on the axis: whole minutes, said in the axis label.
    QCustomPlot* plot = page->chartView(CPlotsView::ENGINE_SPEED);
    plot->replot();
    QCOMPARE(plot->xAxis->label(), QStringLiteral("Czas [min]"));
    const QVector<QString> labels = plot->xAxis->tickVectorLabels();
    const QVector<double> ticks = plot->xAxis->tickVector();
    QVERIFY(labels.size() >= 3);
    for (int i = 0; i < ticks.size(); ++i) {
        QCOMPARE(std::fmod(ticks[i], 60.0), 0.0);
        QCOMPARE(labels[i], QString::number(ticks[i] / 60.0, 'f', 0));
    }

    // The lambda axis spans the probe's voltages.
    struct probe_t {
        int type;
        double low, high;
    };
    const int kept = lambdaDisplayType();
    for (const probe_t& probe :
         {probe_t{1, 0.0, 1.0}, probe_t{2, 0.0, 5.0}, probe_t{3, 0.0, 5.0}, probe_t{4, 0.8, 1.6}}) {
        setLambdaDisplayType(probe.type);
        page->redraw();
        const QCPRange range = page->chartView(CPlotsView::LAMBDA)->yAxis->range();
        QCOMPARE(range.lower, probe.low);
        QCOMPARE(range.upper, probe.high);
    }
    setLambdaDisplayType(kept);
    setCurrentLanguage(language);
}

void TestPlots::channelPens_oneHuePerCylinderPetrolSolidLpgDashed() {
    QSet<QRgb> hues;
    for (unsigned channel = 0; channel < 8; ++channel) {
        const QPen petrol = CPlotsView::channelPen(channel, false);
        const QPen lpg = CPlotsView::channelPen(channel, true);
        QCOMPARE(petrol.color(), lpg.color());
        QCOMPARE(petrol.style(), Qt::SolidLine);
        QCOMPARE(lpg.style(), Qt::DashLine);
        hues.insert(petrol.color().rgb());
    }
    QCOMPARE(hues.size(), 8);
}

ORVEN_SHELL_TEST_MAIN(TestPlots)
#include "plots_test.moc"
