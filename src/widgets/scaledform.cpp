#include "widgets/scaledform.h"

#include <QFrame>
#include <QGroupBox>
#include <QWidget>
#include <cmath>

namespace {

// Plain containers hold controls placed in their own coordinates; any other widget's children
// are its own business (a spin box's edit field, a scroll area's viewport).
bool isContainer(const QWidget& w) {
    const QMetaObject* type = w.metaObject();
    return type == &QWidget::staticMetaObject || type == &QFrame::staticMetaObject ||
           qobject_cast<const QGroupBox*>(&w) != nullptr;
}

}  // namespace

int CScaledForm::logicalHeightOf(const QWidget& widget) {
    const QFont& font = widget.font();
    if (font.pixelSize() > 0) {
        return -font.pixelSize();
    }
    const double pixels = font.pointSizeF() * widget.logicalDpiY() / 72.0;
    return -static_cast<int>(std::lround(pixels));
}

void CScaledForm::scaleForm(QWidget& window, const CScreenInfo& screen) {
    if (!screen.scales()) {
        return;
    }
    QFont font = window.font();
    font.setPixelSize(std::abs(screen.scaleFont(logicalHeightOf(window))));
    // Children that chose no font of their own inherit this one.
    window.setFont(font);
    scaleChildren(window, screen);
}

void CScaledForm::scaleChildren(QWidget& parent, const CScreenInfo& screen) {
    const auto children = parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (child->isWindow()) {
            continue;
        }
        const QRect g = child->geometry();
        const int left = screen.scaleX(g.x());
        const int top = screen.scaleY(g.y());
        const int right = screen.scaleX(g.x() + g.width());
        const int bottom = screen.scaleY(g.y() + g.height());
        child->setGeometry(left, top, right - left, bottom - top);
        if (isContainer(*child)) {
            scaleChildren(*child, screen);
        }
    }
}
