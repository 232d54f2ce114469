/*
 * Lays out and drives the autocalibration page. The constructor places each control at its design
 * rectangle, onInitialUpdate swaps the display placeholder for the live panel, and activateView
 * sets the texts and enables controls from the connection and run state. onStart runs the whole
 * CAutoSetup procedure inside a command guard with input routed to Stop, then writes the outcome
 * lines. During the run the procedure reports progress, the shown correction and its running state
 * back through the IAutoSetupObserver overrides. updateView feeds the newest diagnostic sample to
 * the panel.
 */
#include "pages/autosetupview.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

#include "multilang/translate.h"
#include "pages/autosetupoutcometexts.h"
#include "ui/commandguard.h"
#include "ui/inputgate.h"
#include "ui/lpgdevdoc.h"
#include "ui/qttextwindow.h"
#include "widgets/autosetupdisplay.h"
#include "widgets/progress.h"
#include "widgets/updown.h"

namespace {

// Design geometry (left, top, width, height) on the 1024 x 580 page.
constexpr QRect DISPLAY_RECT(10, 5, 1004, 445);
constexpr QRect START_RECT(20, 462, 190, 34);
constexpr QRect STOP_RECT(222, 462, 190, 34);
constexpr QRect CORRECTION_LABEL_RECT(424, 468, 230, 22);
constexpr QRect CORRECTION_RECT(662, 464, 100, 28);
// The spin starts at 763, right where the field ending at 662 + 100 = 762 leaves off, so the two
// read as one control.
constexpr QRect SPIN_RECT(763, 464, 22, 28);
constexpr QRect PROGRESS_LABEL_RECT(20, 514, 120, 22);
constexpr QRect PROGRESS_RECT(150, 510, 854, 30);
// Two lines: the correction in force and whether the controller went back to automatic mode.
constexpr QRect OUTCOME_RECT(20, 542, 984, 36);

// What the car is left on when the controller did not go back to automatic mode.
QString automaticModeText(const autoSetupResult_t& result) {
    using fuel_t = CLPGDevice::fuelSwitch_t;
    // A local instance, filled by its constructor through fillTexts.
    const CAutoSetupOutcomeTexts texts;
    // Nothing to report when the controller went back to automatic; onStart then adds no second
    // line.
    if (result.leftInAutomatic) {
        return {};
    }
    // A lost link is reported in place of whatever leftIn says.
    if (result.linkLost) {
        return QString::fromStdString(texts.text(CAutoSetupOutcomeTexts::LINK_LOST));
    }
    // Any leftIn other than lpg or petrol gives the generic NOT_RESTORED line.
    const CAutoSetupOutcomeTexts::textId_t id =
        result.leftIn == fuel_t::lpg      ? CAutoSetupOutcomeTexts::STAYS_ON_LPG
        : result.leftIn == fuel_t::petrol ? CAutoSetupOutcomeTexts::STAYS_ON_PETROL
                                          : CAutoSetupOutcomeTexts::NOT_RESTORED;
    return QString::fromStdString(texts.text(id));
}

}  // namespace

// Each control is created at its design rectangle carrying its control id; m_display is left out
// here and made in onInitialUpdate.
CAutoSetupView::CAutoSetupView(QWidget* parent)
    : CMainMenuView(parent),
      m_start(CQtTextWindow::place<QPushButton>(this, START_RECT, START_ID)),
      m_stop(CQtTextWindow::place<QPushButton>(this, STOP_RECT, STOP_ID)),
      m_correctionLabel(
          CQtTextWindow::place<QLabel>(this, CORRECTION_LABEL_RECT, CORRECTION_LABEL_ID)),
      m_correction(CQtTextWindow::place<QLineEdit>(this, CORRECTION_RECT, CORRECTION_ID)),
      m_spin(CQtTextWindow::place<CUpDown>(this, SPIN_RECT, SPIN_ID)),
      m_progressLabel(CQtTextWindow::place<QLabel>(this, PROGRESS_LABEL_RECT, PROGRESS_LABEL_ID)),
      m_progress(CQtTextWindow::place<CProgress>(this, PROGRESS_RECT, PROGRESS_ID)),
      m_displayPlace(CQtTextWindow::place<QWidget>(this, DISPLAY_RECT, DISPLAY_ID)),
      m_outcome(CQtTextWindow::place<QLabel>(this, OUTCOME_RECT, OUTCOME_ID)) {
    m_correctionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_outcome->setWordWrap(true);
    m_outcome->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The field only shows the correction; it changes through the spin control, and onSpin reads
    // its text back as the base for a step.
    m_correction->setReadOnly(true);
    m_correction->setAlignment(Qt::AlignRight);
    // Stop starts disabled; activateView enables it only while a run is in progress.
    m_stop->setEnabled(false);
    connect(m_start, &QPushButton::clicked, this, &CAutoSetupView::onStart);
    connect(m_stop, &QPushButton::clicked, this, &CAutoSetupView::onStop);
    connect(m_spin, &CUpDown::stepped, this, &CAutoSetupView::onSpin);
}

CAutoSetupView::~CAutoSetupView() = default;

void CAutoSetupView::onInitialUpdate() {
    // The panel takes its placeholder's place once the page is scaled to the screen.
    CLPGDevDoc* doc = document();
    // The injector count is clamped to 255 before the cast to int; with no document the panel gets
    // zero cylinders.
    const int injCount =
        doc != nullptr
            ? static_cast<int>(std::min<uint32_t>(doc->settings().m_devInfo.m_injCount, 255))
            : 0;
    m_display = new CAutoSetupDisplay(this);
    // The panel takes the placeholder's geometry as scaled by now; the placeholder is then hidden
    // but kept.
    m_display->create(m_displayPlace->geometry(), injCount);
    m_displayPlace->hide();
}

// Created on first use because it needs the document, and it reports back to this page as its
// observer; a document must exist, since document() is dereferenced here.
CAutoSetup& CAutoSetupView::procedure() {
    if (!m_procedure) {
        m_procedure =
            std::make_unique<CAutoSetup>(*document(), static_cast<IAutoSetupObserver*>(this));
    }
    return *m_procedure;
}

bool CAutoSetupView::isRunning() const {
    return m_procedure && m_procedure->isRunning();
}

void CAutoSetupView::showCorrection(double ms) {
    // Three decimals: for example, 0.75 ms shows as "0.750".
    m_correction->setText(QString::asprintf("%.3f", ms));
}

void CAutoSetupView::activateView() {
    CLPGDevDoc* doc = document();
    if (doc != nullptr) {
        doc->setTitle(QString::fromStdString(translate("Autokalibracja")));
    }
    CQtTextWindow window(*this);
    applyTexts(window);
    m_progressLabel->setText(QString::fromStdString(translate("Postęp")));
    m_progress->update();

    // Demonstration mode counts as connected for the procedure, not for the correction, which
    // only a real controller can take.
    const bool connected = doc != nullptr && doc->isConnected();
    const bool real = connected && !doc->isDemo();
    // For example, connected in demonstration mode and idle: Start on, Stop off, field and spin
    // off.
    const bool running = isRunning();
    m_start->setEnabled(connected && !running);
    m_stop->setEnabled(connected && running);
    m_correction->setEnabled(real && !running);
    m_spin->setEnabled(real && !running);
    if (doc != nullptr) {
        // The field is reloaded from the settings' main correction on each activation.
        showCorrection(doc->settings().m_mainCorr);
    }
}

void CAutoSetupView::updateView() {
    CLPGDevDoc* doc = document();
    // Without the panel, which is the case before onInitialUpdate or once Qt has deleted it and
    // the QPointer reads null, nothing is drawn.
    if (doc == nullptr || !m_display || !doc->isConnected()) {
        return;
    }
    diag_t sample{};
    // Both an empty buffer and a failed read leave the panel showing its last sample.
    if (doc->diagData().count() == 0 || !doc->diagData().getLast(sample)) {
        return;
    }
    std::vector<std::pair<double, double>> times;
    // One (petrol, LPG) pair per cylinder, in the order displayTimes returns them.
    for (const cylinderTimes_t& cylinder : CAutoSetup::displayTimes(sample, doc->settings())) {
        times.emplace_back(cylinder.petrolMs, cylinder.lpgMs);
    }
    m_display->showSample(sample, times);
}

void CAutoSetupView::onStart() {
    CLPGDevDoc* doc = document();
    // A click while a run is in progress, or with no connected controller, does nothing.
    if (doc == nullptr || !doc->isConnected() || isRunning()) {
        return;
    }
    // The waits of the procedure let the user reach "Stop", and nothing else of the window.
    m_outcome->clear();
    // The document's hooks may not implement IInputGate; in that case input is not narrowed to
    // Stop.
    auto* hooks = dynamic_cast<IInputGate*>(&doc->hooks());
    if (hooks != nullptr) {
        hooks->setInputTarget(m_stop);
    }
    // doWork returns only when the run ends, so the code below runs once for each completed,
    // stopped or failed procedure.
    CCommandGuard::runQuiet(this, [this] { procedure().doWork(); });
    if (hooks != nullptr) {
        hooks->setInputTarget(nullptr);
    }
    // activateView now sees isRunning false, so it re-enables Start and the correction controls;
    // then the progress bar goes back to zero.
    activateView();
    m_progress->setValue(0);
    // A run that did not complete says, without a box, which correction the controller holds;
    // any run says when the controller stayed on the fuel it was switched to.
    const autoSetupResult_t& result = procedure().result();
    // For example, a stopped run whose controller stayed on LPG gets two lines: the correction in
    // force, then the STAYS_ON_LPG text.
    const bool interrupted =
        result.end == autoSetupEnd_t::stopped || result.end == autoSetupEnd_t::failed;
    QStringList lines;
    if (interrupted) {
        lines << QString::fromStdString(result.inForceText());
    }
    if (const QString automatic = automaticModeText(result); !automatic.isEmpty()) {
        lines << automatic;
    }
    // An empty list clears the label.
    m_outcome->setText(lines.join(QLatin1Char('\n')));
}

void CAutoSetupView::onStop() {
    // stop only asks the procedure to end; runningChanged refreshes the controls again when the
    // procedure reports its state.
    CCommandGuard::runQuiet(this, [this] {
        if (m_procedure) {
            m_procedure->stop();
        }
        activateView();
    });
}

void CAutoSetupView::onSpin(int delta) {
    CLPGDevDoc* doc = document();
    // The same conditions that enable the spin in activateView: a real, connected controller and
    // no run in progress.
    if (doc == nullptr || !doc->isConnected() || doc->isDemo() || isRunning()) {
        return;
    }
    // The value shown is read before the guarded call and passed as the base for the step; the
    // value returned is what the field then shows.
    const double field = m_correction->text().toDouble();
    CCommandGuard::run(this, [this, delta, field] {
        showCorrection(procedure().stepMainCorrection(delta, field));
    });
}

void CAutoSetupView::progressChanged(int percent) {
    m_progress->setValue(percent);
}

void CAutoSetupView::correctionShown(double ms) {
    showCorrection(ms);
}

// The flag is ignored: activateView recomputes every enabled state from isRunning.
void CAutoSetupView::runningChanged(bool /*running*/) {
    activateView();
}
