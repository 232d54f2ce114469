/*
 * Runs a page's first showing once, guarded by m_initialized, in the fixed order texts, scaling,
 * colours, then the page's own hook; later calls return at once.
 */
#include "ui/mainmenuview.h"

#include "ui/lpgdevdoc.h"
#include "ui/pagecolours.h"
#include "widgets/scaledform.h"

CMainMenuView::CMainMenuView(QWidget* parent) : QWidget(parent) {}

CMainMenuView::~CMainMenuView() = default;

CLPGDevDoc* CMainMenuView::document() {
    return CLPGDevDoc::current();
}

void CMainMenuView::initialUpdate() {
    if (m_initialized) {
        return;
    }
    m_initialized = true;
    activateView();
    CScaledForm::scaleForm(*this);
    CPageColours::apply(*this);
    onInitialUpdate();
}
