/*
 * Shows the setup times table as a chart that fills the page inside a 4-pixel margin, and writes
 * each completed point change to the controller. The chart's pointChanged signal reaches
 * setCorrection, which truncates the value, stores it in the settings and calls writeSetupTimes
 * inside a command guard. showTable pushes the table back into the chart on activation and on each
 * showing.
 */
#include "pages/corrview.h"

#include <QResizeEvent>
#include <cmath>

#include "multilang/translate.h"
#include "ui/commandguard.h"
#include "ui/lpgdevdoc.h"
#include "ui/messagebox.h"

namespace {

// The chart's margin inside the page.
constexpr int MARGIN = 4;

}  // namespace

CCorrView::CCorrView(QWidget* parent) : CMainMenuView(parent), m_chart(new CTimeCorrChart(this)) {
    connect(m_chart, &CTimeCorrChart::pointChanged, this, &CCorrView::setCorrection);
    // The same placement is repeated in onInitialUpdate and resizeEvent because the page's rect
    // changes with scaling.
    m_chart->setGeometry(rect().adjusted(MARGIN, MARGIN, -MARGIN, -MARGIN));
}

void CCorrView::onInitialUpdate() {
    // The chart fills the page, which the scaling to the screen has shrunk with the rest.
    m_chart->setGeometry(rect().adjusted(MARGIN, MARGIN, -MARGIN, -MARGIN));
}

void CCorrView::resizeEvent(QResizeEvent* event) {
    CMainMenuView::resizeEvent(event);
    m_chart->setGeometry(rect().adjusted(MARGIN, MARGIN, -MARGIN, -MARGIN));
}

void CCorrView::showTable() {
    CLPGDevDoc* doc = document();
    if (doc == nullptr || !m_chart) {
        return;
    }
    const auto& table = doc->settings().m_setupTimes;
    for (int i = 0; i < CTimeCorrChart::POINT_COUNT; ++i) {
        // The chart gets whole numbers: 12.7 shows as 12 and -3.4 as -3, since truncation goes
        // toward zero.
        m_chart->setValue(i, std::trunc(table[static_cast<size_t>(i)]));
    }
}

void CCorrView::activateView() {
    if (CLPGDevDoc* doc = document()) {
        doc->setTitle(QString::fromStdString(translate("Ręczna modyfikacja mieszanki")));
    }
    if (m_chart) {
        m_chart->refreshTexts();
    }
    showTable();
}

void CCorrView::onShowView() {
    showTable();
    // The arrow keys work at once, without a click on the chart first.
    m_chart->setFocus();
}

void CCorrView::setCorrection(int index, double value) {
    CLPGDevDoc* doc = document();
    if (doc == nullptr || !doc->isConnected() || index < 0 ||
        index >= CTimeCorrChart::POINT_COUNT) {
        return;
    }
    CCommandGuard::run(this, [this, doc, index, value] {
        double& entry = doc->settings().m_setupTimes[static_cast<size_t>(index)];
        const double v = std::trunc(value);
        // An unchanged whole value skips the write: with an entry of 12, dragging to 12.9 sends
        // nothing because 12.9 truncates to 12.
        if (v == entry) {
            return;
        }
        entry = v;
        // The truncated value stays in the settings even when the write fails; only the error box
        // reports the failure.
        if (!doc->writeSetupTimes()) {
            CMessageBox::error(this,
                               translate("Nie powiodło się wpisanie ustawień do urządzenia!"));
        }
    });
}
