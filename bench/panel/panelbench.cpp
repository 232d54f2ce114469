// The window thread's share of the desktop program's work with the instrument panel live: the
// CPU time of one refresh (a new sample shown on the panel, and six status fields changed, then
// painted), on an offscreen window of the program's usual size. The samples are the simulated
// engine's on its drive cycle, counted in samples, so that two builds paint the same sequence. One
// refresh follows another here, so the caches are warm: the program's refreshes, 300 ms apart, each
// pay for touching their memory again, which this figure leaves out.
#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <vector>

#include "data/settings.h"
#include "diag/diag.h"
#include "shell/mainframe.h"
#include "sim/controllerstate.h"
#include "sim/enginemodel.h"
#include "widgets/analogdisplay.h"
#include "widgets/colourfield.h"
#include "widgets/screeninfo.h"

namespace {

constexpr int REFRESHES = 300;
constexpr int RUNS = 5;
constexpr int INJECTORS = 4;
constexpr int STATUS_FIELDS = 6;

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

// Mean CPU seconds of one refresh over REFRESHES refreshes.
double measure(CAnalogDisplay& panel, std::vector<CColourField*>& fields, CEngineModel& engine,
               const controllerState_t& controller, const settings_t& settings) {
    const double start = threadCpuSeconds();
    for (int i = 0; i < REFRESHES; ++i) {
        const diag_t sample = engine.nextSample(controller);
        panel.updateFromSample(sample, settings);
        for (size_t f = 0; f < fields.size(); ++f) {
            fields[f]->setText(QString::asprintf("%.0f", engineRpm(sample.period) + f));
        }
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
    auto* panel = new CAnalogDisplay(&window, screen);
    const int statusTop = screen.height() - screen.scaleY(60);
    panel->create(QRect(0, 0, screen.width(), statusTop), INJECTORS);
    std::vector<CColourField*> fields;
    for (int f = 0; f < STATUS_FIELDS; ++f) {
        auto* field = new CColourField(&window);
        const int width = screen.width() / STATUS_FIELDS;
        field->setGeometry(f * width, statusTop, width - 2, screen.scaleY(60));
        field->setColours(Qt::black, QColor(0, 190, 0));
        fields.push_back(field);
    }
    window.show();
    settings_t settings{};
    settings.m_devInfo.m_injCount = INJECTORS;
    engineConfig_t config;
    config.pattern = enginePattern_t::driving;
    config.warm = true;
    CEngineModel engine(config);
    controllerState_t controller;
    controller.fuelMode = controllerState_t::MODE_LPG;
    settle();
    measure(*panel, fields, engine, controller, settings);  // warms the caches of glyphs and paths
    std::array<double, RUNS> runs{};
    for (double& run : runs) {
        run = measure(*panel, fields, engine, controller, settings);
    }
    std::sort(runs.begin(), runs.end());
    std::printf(
        "One refresh of the instrument panel and the status fields: %.0f us of the window "
        "thread's CPU (median of %d runs of %d refreshes, %dx%d)\n",
        runs[RUNS / 2] * 1e6, RUNS, REFRESHES, screen.width(), screen.height());
    std::printf("  at one refresh every %d ms: %.2f %% of one core\n", CMainFrame::REFRESH_MS,
                100 * runs[RUNS / 2] / (CMainFrame::REFRESH_MS / 1000.0));
    return 0;
}
