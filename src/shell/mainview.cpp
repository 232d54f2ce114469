/*
 * A start page that keeps its picture child covering the whole page, at construction and after
 * every resize.
 */
#include "shell/mainview.h"

#include <QResizeEvent>

#include "shell/startpicture.h"

CMainView::CMainView(QWidget* parent) : CMainMenuView(parent), m_picture(new CStartPicture(this)) {
    m_picture->setGeometry(rect());
}

void CMainView::resizeEvent(QResizeEvent* event) {
    CMainMenuView::resizeEvent(event);
    m_picture->setGeometry(rect());
}
