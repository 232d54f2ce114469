// The window thread's share of the plots page at line speed with ten minutes of history: the CPU
// time of one refresh (the samples that arrived since the last one added, the plots brought up
// to date and painted) on an offscreen window of the program's usual size, after ten minutes of
// the simulated engine's drive cycle have filled the history. Samples are counted, not timed, so
// that two builds draw the same sequence.
#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>

#include "diag/diag.h"
#include "pages/plotsview.h"
#include "shell/mainframe.h"
#include "sim/controllerstate.h"
#include "sim/enginemodel.h"
#include "widgets/screeninfo.h"

namespace {

constexpr int REFRESHES = 100;
constexpr int RUNS = 5;
// Diagnostic samples a second at 14400 baud, as the program shows them.
constexpr double SAMPLES_PER_S = 15;
constexpr double HISTORY_S = 600;

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

class CFeed {
  public:
    CFeed() : m_engine(config()) { m_controller.fuelMode = controllerState_t::MODE_LPG; }

    // Adds the samples up to time `until` (seconds).
    void addUntil(CPlotsView& page, double until) {
        while (m_count / SAMPLES_PER_S <= until) {
            page.addSample(m_count / SAMPLES_PER_S, m_engine.nextSample(m_controller));
            ++m_count;
        }
    }
    double now() const { return m_count / SAMPLES_PER_S; }

  private:
    static engineConfig_t config() {
        engineConfig_t c;
        c.pattern = enginePattern_t::driving;
        c.warm = true;
        return c;
    }
    CEngineModel m_engine;
    controllerState_t m_controller;
    double m_count = 0;
};

// Mean CPU seconds of one refresh over REFRESHES refreshes.
double measure(CPlotsView& page, CFeed& feed) {
    const double period = CMainFrame::REFRESH_MS / 1000.0;
    const double start = threadCpuSeconds();
    for (int i = 0; i < REFRESHES; ++i) {
        feed.addUntil(page, feed.now() + period);
        page.updateView();
        settle();
    }
    return (threadCpuSeconds() - start) / REFRESHES;
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const CScreenInfo& screen = CScreenInfo::instance();
    QWidget window;
    window.resize(screen.width(), screen.height());
    auto* page = new CPlotsView(&window);
    page->setGeometry(0, 0, screen.width(), screen.height() - screen.scaleY(60));
    window.show();
    page->initialUpdate();
    settle();
    CFeed feed;
    feed.addUntil(*page, HISTORY_S);
    measure(*page, feed);  // warms the caches of glyphs and paths
    std::array<double, RUNS> runs{};
    for (double& run : runs) {
        run = measure(*page, feed);
    }
    std::sort(runs.begin(), runs.end());
    std::printf(
        "One refresh of the plots page with %.0f minutes of history: %.0f us of the window "
        "thread's CPU (median of %d runs of %d refreshes, %dx%d, %.0f samples/s)\n",
        HISTORY_S / 60, runs[RUNS / 2] * 1e6, RUNS, REFRESHES, page->width(), page->height(),
        SAMPLES_PER_S);
    std::printf("  at one refresh every %d ms: %.2f %% of one core\n", CMainFrame::REFRESH_MS,
                100 * runs[RUNS / 2] / (CMainFrame::REFRESH_MS / 1000.0));
    return 0;
}
