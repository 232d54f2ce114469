/*
 * Base widget for composite controls: place positions and shows it, and a list of rectangle tool
 * tips, searched in the order they were added, takes precedence over the widget's own tool tip.
 */
#include "widgets/compctrl.h"

#include <QHelpEvent>
#include <QToolTip>

CCompCtrl::CCompCtrl(QWidget* owner) : QWidget(owner) {}

void CCompCtrl::place(const QRect& rect) {
    setGeometry(rect);
    show();
}

void CCompCtrl::addToolTip(const QRect& area, const QString& text) {
    m_toolTips.push_back({area, text});
}

void CCompCtrl::clearToolTips() {
    m_toolTips.clear();
}

QString CCompCtrl::toolTipAt(const QPoint& pos) const {
    for (const toolTip_t& tip : m_toolTips) {
        if (tip.area.contains(pos)) {
            return tip.text;
        }
    }
    return toolTip();
}

bool CCompCtrl::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString text = toolTipAt(help->pos());
        // With no text, any tip already showing is hidden. Returning true in both cases keeps
        // QWidget's own tool-tip handling from running.
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, this);
        }
        return true;
    }
    return QWidget::event(event);
}
