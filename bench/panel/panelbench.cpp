// The window thread's share of the desktop program's work with the instrument panel live: the
// CPU time of one refresh (a new sample shown on the panel, and six status fields changed, then
// painted), on an offscreen window of the program's usual size. The samples walk the way a
// driven engine's do, from a fixed seed, so that two builds paint the same sequence. One refresh
// follows another here, so the caches are warm: the program's refreshes, 300 ms apart, each
// pay for touching their memory again, which this figure leaves out.
#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <memory>
#include <random>
#include <vector>

#include "data/settings.h"
#include "diag/diag.h"
#include "shell/colourfield.h"
#include "shell/mainframe.h"
#include "widgets/analogdisplay.h"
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

class CDrive {
  public:
    // The next sample: each reading a step of a bounded random walk.
    diag_t next() {
        m_period = walk(m_period, 900, 6000, 300);
        m_pressure = walk(m_pressure, 60, 140, 6);
        m_lambda = walk(m_lambda, 5, 45, 8);
        m_temperature = walk(m_temperature, 80, 120, 1);
        m_petrol = walk(m_petrol, 1500, 9000, 400);
        diag_t sample{};
        sample.mode = 1;
        sample.period = static_cast<uint16_t>(m_period);
        sample.pressure = static_cast<uint8_t>(m_pressure);
        sample.lambda = static_cast<uint8_t>(m_lambda);
        sample.lpgTempr = static_cast<uint8_t>(m_temperature);
        sample.reducerTempr = static_cast<uint8_t>(m_temperature + 10);
        for (size_t channel = 0; channel < INJECTORS; ++channel) {
            sample.A(channel) = static_cast<uint16_t>(m_petrol + 37 * channel);
            sample.inj[2 * channel].correction = static_cast<uint16_t>(120 + 11 * channel);
        }
        return sample;
    }

  private:
    int walk(int value, int low, int high, int step) {
        std::uniform_int_distribution<int> change(-step, step);
        return std::clamp(value + change(m_random), low, high);
    }

    std::mt19937 m_random{20261213};
    int m_period = 3000, m_pressure = 100, m_lambda = 25, m_temperature = 100, m_petrol = 4000;
};

void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Mean CPU seconds of one refresh over REFRESHES refreshes.
double measure(CAnalogDisplay& panel, std::vector<CColourField*>& fields, CDrive& drive,
               const settings_t& settings) {
    const double start = threadCpuSeconds();
    for (int i = 0; i < REFRESHES; ++i) {
        const diag_t sample = drive.next();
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
    CDrive drive;
    settle();
    measure(*panel, fields, drive, settings);  // warms the caches of glyphs and paths
    std::array<double, RUNS> runs{};
    for (double& run : runs) {
        run = measure(*panel, fields, drive, settings);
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
