// Recording the diagnostic stream from the main window and playing a recording back as the
// controller: the panel shows the recorded values, no port is opened, nothing is written.
#include <QLabel>
#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "diag/samplecsv.h"
#include "diag/samplerecorder.h"
#include "multilang/translate.h"
#include "shell/bottomview.h"
#include "shell/displayview.h"
#include "shell/lpgdevdoc.h"
#include "shell/mainframe.h"
#include "shell/recordbar.h"
#include "shell/recordtexts.h"
#include "shell_fixture.h"

using namespace commands;

class TestRecordReplay : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void recordingOfTheSimulator_playsBackToThePanelWithoutAPort();
    void replay_refusesWhatWouldWriteToTheController();
    void recording_removedFolderStopsWithAMessage();

  private:
    CLPGDevDoc& doc() { return *application().document(); }
    CMainFrame& frame() { return *application().mainFrame(); }
    CRecordBar& recordBar() { return *frame().recordBar(); }
    std::string recordSeconds(int samples);
    void startReplay(const std::string& path);

    std::unique_ptr<CTestHome> m_home;
    std::unique_ptr<CDialogPilot> m_pilot;
    std::unique_ptr<CSimRunner> m_sim;
};

void TestRecordReplay::init() {
    m_home = std::make_unique<CTestHome>();
    m_pilot = std::make_unique<CDialogPilot>();
}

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
    if (!doc().isConnected()) {
        return {};
    }
    recordBar().startRecording();
    if (!recordBar().recording()) {
        return {};
    }
    for (int i = 0; i < 1000 && doc().recorder()->written() < static_cast<uint64_t>(samples); ++i) {
        QTest::qWait(10);
    }
    recordBar().stopRecording();
    const std::string path = recordBar().lastPath();
    application().exitInstance();
    m_sim->stop();
    m_sim.reset();
    return path;
}

void TestRecordReplay::startReplay(const std::string& path) {
    startOptions_t options;
    options.replay = path;
    options.language = LANG_PL;
    options.timing = quickTiming();
    QVERIFY(application().initInstance(options));
    QVERIFY(doc().isReplay());
}

void TestRecordReplay::recordingOfTheSimulator_playsBackToThePanelWithoutAPort() {
    const std::string path = recordSeconds(6);
    QVERIFY(!path.empty());
    QCOMPARE(std::filesystem::path(path).parent_path(),
             m_home->path() / "data" / "ORVEN" / "Recordings");
    std::ifstream in(path);
    const recording_t recording = CSampleCsv::read(in);
    QVERIFY(recording.samples.size() >= 6u);
    for (const recordedSample_t& row : recording.samples) {
        QCOMPARE(row.sample.period, uint16_t{2000});
    }

    startReplay(path);
    // The bar turns to the playback's controls and clock without being asked.
    const QString replayClock = QString::fromStdString(CRecordTexts().text(CRecordTexts::REPLAY));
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
    QTRY_COMPARE_WITH_TIMEOUT(page->panel()->rpmClock().value(), 2400.0, 15000);
    QCOMPARE(page->panel()->injTimesBars().channel(0).petrol, 2.5);
    QVERIFY(!doc().port().isOpen());
    QCOMPARE(doc().settings().m_devInfo.m_serial, recording.info.serial);
    QVERIFY(m_pilot->messages.isEmpty());
}

void TestRecordReplay::replay_refusesWhatWouldWriteToTheController() {
    CTempDir dir;
    const std::string path = (dir.path() / "r.csv").string();
    {
        recordingInfo_t info;
        info.serial = "R1";
        CSampleRecorder recorder(path, info, 4);
        recorder.add(makeSample(100, 40, 2000));
    }
    startReplay(path);
    frame().bottomView()->button(CBottomView::LPG_BUTTON_ID)->click();
    QTRY_VERIFY(!m_pilot->messages.isEmpty());
    QCOMPARE(m_pilot->messages.first(),
             QString::fromStdString(
                 translate("Odtwarzanie nagrania: do sterownika nic nie jest wysyłane.")));
    QVERIFY(!doc().port().isOpen());
    // Recording a recording is refused as well.
    m_pilot->messages.clear();
    recordBar().startRecording();
    QVERIFY(!recordBar().recording());
    QTRY_COMPARE(m_pilot->messages.size(), 1);
}

void TestRecordReplay::recording_removedFolderStopsWithAMessage() {
    startOptions_t options;
    options.demonstration = true;
    options.language = LANG_EN;
    options.timing = quickTiming();
    application().initInstance(options);
    recordBar().startRecording();
    QVERIFY(recordBar().recording());
    QTRY_VERIFY(doc().recorder()->written() > 0);
    std::filesystem::remove_all(std::filesystem::path(recordBar().lastPath()).parent_path());
    QTRY_VERIFY_WITH_TIMEOUT(!recordBar().recording(), 15000);
    QCOMPARE(m_pilot->messages.size(), 1);
    QVERIFY(m_pilot->messages.first().startsWith(
        QString::fromStdString(CRecordTexts().text(CRecordTexts::STOPPED))));
    QVERIFY(doc().recorder() == nullptr);
}

ORVEN_SHELL_TEST_MAIN(TestRecordReplay)
#include "shell_record_test.moc"
