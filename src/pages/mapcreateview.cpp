/*
 * Runs the page for autocalibration while driving through a CMapCreate procedure that is made
 * lazily from the document. Drive starts gathering; each update tick adds a sample and shows the
 * vacuum, and the chart and data panel are refreshed from the map when the procedure reports a
 * change, on start and on stop. Compute writes the corrections and, once they are written, queues
 * a switch to the corrections page. While driving, only Stop can be enabled, and it is enabled
 * only with a connection; when idle, Drive and Compute follow the connection.
 */
#include "pages/mapcreateview.h"

#include <QLabel>
#include <QPushButton>

#include "calibration/mapcreate.h"
#include "multilang/translate.h"
#include "pages/mapconfidenceview.h"
#include "ui/commandguard.h"
#include "ui/commandids.h"
#include "ui/lpgdevdoc.h"
#include "ui/qttextwindow.h"
#include "widgets/mapchart.h"

namespace {

// Design geometry (left, top, width, height) on the 1024 x 580 page.
constexpr QRect CHART_RECT(5, 5, 700, 525);
// The panel takes the strip right of the chart: 712 + 306 = 1018, leaving 6 pixels to the page's
// width of 1024.
constexpr QRect CONFIDENCE_RECT(712, 5, 306, 525);
constexpr QRect DRIVE_RECT(20, 538, 150, 34);
constexpr QRect STOP_RECT(180, 538, 150, 34);
constexpr QRect COMPUTE_RECT(340, 538, 230, 34);
constexpr QRect VACUUM_LABEL_RECT(580, 544, 250, 22);
constexpr QRect VACUUM_RECT(840, 541, 70, 28);

// Copies each point into the chart's own type, field for field, keeping order and series.
std::vector<CMapChart::point_t> chartPoints(const std::vector<mapPoint_t>& points) {
    std::vector<CMapChart::point_t> shown;
    shown.reserve(points.size());
    for (const mapPoint_t& p : points) {
        shown.push_back({p.x, p.y, p.series});
    }
    return shown;
}

}  // namespace

CMapCreateView::CMapCreateView(QWidget* parent)
    : CMainMenuView(parent),
      m_drive(CQtTextWindow::place<QPushButton>(this, DRIVE_RECT, DRIVE_ID)),
      m_stop(CQtTextWindow::place<QPushButton>(this, STOP_RECT, STOP_ID)),
      m_compute(CQtTextWindow::place<QPushButton>(this, COMPUTE_RECT, COMPUTE_ID)),
      m_vacuumLabel(CQtTextWindow::place<QLabel>(this, VACUUM_LABEL_RECT, VACUUM_LABEL_ID)),
      m_vacuum(CQtTextWindow::place<QLabel>(this, VACUUM_RECT, VACUUM_ID)),
      m_chart(CQtTextWindow::place<CMapChart>(this, CHART_RECT, CHART_ID)),
      m_confidence(CQtTextWindow::place<CMapConfidenceView>(this, CONFIDENCE_RECT, CONFIDENCE_ID)) {
    m_vacuumLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_vacuum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_vacuum->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_stop->setEnabled(false);
    connect(m_drive, &QPushButton::clicked, this, &CMapCreateView::onDrive);
    connect(m_stop, &QPushButton::clicked, this, &CMapCreateView::onStop);
    connect(m_compute, &QPushButton::clicked, this, &CMapCreateView::onCompute);
}

CMapCreateView::~CMapCreateView() = default;

// Creates the procedure on first use and keeps it for the page's lifetime; without a document it
// returns nullptr and tries again on the next call.
CMapCreate* CMapCreateView::map() {
    CLPGDevDoc* doc = document();
    if (!m_procedure && doc != nullptr) {
        m_procedure = std::make_unique<CMapCreate>(*doc);
    }
    return m_procedure.get();
}

// False before the procedure exists, and it does not create one, so it can stay const.
bool CMapCreateView::isDriving() const {
    return m_procedure && m_procedure->isDriving();
}

// The idle state: Drive and Compute are enabled only with a connection, and Stop is always off.
void CMapCreateView::enableStopped() {
    CLPGDevDoc* doc = document();
    const bool connected = doc != nullptr && doc->isConnected();
    m_drive->setEnabled(connected);
    m_compute->setEnabled(connected);
    m_stop->setEnabled(false);
}

// Each time the page is shown, a drive still running is stopped, so the page comes up idle; then
// the texts are applied again and the chart and panel are redrawn.
void CMapCreateView::activateView() {
    if (CLPGDevDoc* doc = document()) {
        doc->setTitle(QString::fromStdString(translate("Autokalibracja w czasie jazdy")));
    }
    if (CMapCreate* procedure = map()) {
        procedure->stopDriving();
    }
    enableStopped();
    CQtTextWindow window(*this);
    applyTexts(window);
    m_chart->refreshTexts();
    m_confidence->update();
}

void CMapCreateView::updateView() {
    CLPGDevDoc* doc = document();
    CMapCreate* procedure = map();
    // Without a connection nothing is sampled and the vacuum field keeps its last value.
    if (doc == nullptr || procedure == nullptr || !doc->isConnected()) {
        return;
    }
    // The vacuum figure updates every tick, but the chart updates only when addSample reports a
    // change.
    const bool refresh = procedure->addSample();
    // The vacuum is rounded to a whole number: 42.6 shows as 43.
    m_vacuum->setText(QString::asprintf("%.0f", procedure->vacuumKpa()));
    if (refresh) {
        refreshChart();
    }
}

void CMapCreateView::refreshChart() {
    if (const CMapCreate* procedure = map()) {
        m_chart->setPoints(chartPoints(procedure->plotPoints()));
        m_confidence->setConfidence(procedure->confidence(), procedure->map().petrolCount(),
                                    procedure->map().lpgCount());
    }
}

void CMapCreateView::onDrive() {
    CCommandGuard::run(this, [this] {
        CMapCreate* procedure = map();
        if (procedure == nullptr) {
            return;
        }
        const bool started = procedure->startDriving();
        // The map was cleared either way.
        refreshChart();
        if (!started) {
            return;
        }
        CLPGDevDoc* doc = document();
        // The buttons change only when the start succeeded; a refused start leaves the idle state
        // as it was.
        m_drive->setEnabled(false);
        m_stop->setEnabled(doc != nullptr && doc->isConnected());
        m_compute->setEnabled(false);
    });
}

void CMapCreateView::onStop() {
    CCommandGuard::run(this, [this] {
        if (CMapCreate* procedure = map()) {
            procedure->stopDriving();
        }
        enableStopped();
        // What was gathered since the last refresh shows before anything is written.
        refreshChart();
    });
}

void CMapCreateView::onCompute() {
    CLPGDevDoc* doc = document();
    // onCompute is public, so the connection and driving state are checked here as well as by the
    // button's enabled state.
    if (doc == nullptr || !doc->isConnected() || isDriving()) {
        return;
    }
    bool written = false;
    // map() cannot be null here, because a document exists and map() creates the procedure for it.
    CCommandGuard::run(this, [this, &written] { written = map()->computeAndWrite(); });
    // When writing fails, the page stays as it is.
    if (written) {
        // This page goes with the switch: the switch waits until its handler has returned.
        QMetaObject::invokeMethod(
            doc, [doc] { doc->requestPage(commands::VIEW_CORRECTIONS); }, Qt::QueuedConnection);
    }
}
