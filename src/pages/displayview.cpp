/*
 * Hosts the analog instrument panel. onInitialUpdate creates it to fill the page, with one bar per
 * injector and its speed, temperature and pressure gauges set to zero. It is resized with the
 * page, redrawn on activation and fed the newest diagnostic sample on each update.
 */
#include "pages/displayview.h"

#include <QResizeEvent>

#include "multilang/translate.h"
#include "ui/lpgdevdoc.h"
#include "ui/qttextwindow.h"
#include "widgets/analogdisplay.h"

CDisplayView::CDisplayView(QWidget* parent) : CMainMenuView(parent) {}

void CDisplayView::onInitialUpdate() {
    CLPGDevDoc* doc = document();
    // The injector count is clamped to 255; without a document the panel is created for zero
    // injectors.
    const int injCount =
        doc != nullptr
            ? static_cast<int>(std::min<uint32_t>(doc->settings().m_devInfo.m_injCount, 255))
            : 0;
    m_panel = new CAnalogDisplay(this);
    CQtTextWindow::setCtrlId(*m_panel, PANEL_ID);
    m_panel->create(rect(), injCount);
    m_panel->setEngineSpeed(0);
    m_panel->setTemperature(0);
    m_panel->setPressure(0);
}

void CDisplayView::resizeEvent(QResizeEvent* event) {
    CMainMenuView::resizeEvent(event);
    if (m_panel) {
        m_panel->setGeometry(rect());
    }
}

void CDisplayView::activateView() {
    if (CLPGDevDoc* doc = document()) {
        doc->setTitle(QString::fromStdString(translate("Wyświetlenie")));
    }
    if (m_panel) {
        m_panel->redrawAll();
    }
}

void CDisplayView::updateView() {
    CLPGDevDoc* doc = document();
    // Nothing is drawn before onInitialUpdate, while disconnected, or with an empty sample buffer;
    // the panel keeps its last reading.
    if (doc == nullptr || !m_panel || !doc->isConnected() || doc->diagData().count() == 0) {
        return;
    }
    diag_t sample{};
    if (!doc->diagData().getLast(sample)) {
        return;
    }
    m_panel->updateFromSample(sample, doc->settings());
}
