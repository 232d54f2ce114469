/*
 * Stores each control's numeric id as a dynamic property and finds a control by walking every
 * descendant of a window for a matching id, so each lookup walks the child tree again. Id 0 means
 * none and is never searched; the text-table methods treat -1 as no control.
 */
#include "ui/qttextwindow.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* CTRL_ID_PROPERTY = "orvenCtrlId";

}  // namespace

void CQtTextWindow::setCtrlId(QWidget& control, int32_t id) {
    control.setProperty(CTRL_ID_PROPERTY, id);
}

int32_t CQtTextWindow::ctrlId(const QWidget& control) {
    const QVariant id = control.property(CTRL_ID_PROPERTY);
    // A control without the property reads as 0, the same as having no id, which is why
    // findControl refuses 0.
    return id.isValid() ? id.toInt() : 0;
}

QWidget* CQtTextWindow::findControl(const QWidget& window, int32_t id) {
    if (id == 0) {
        return nullptr;
    }
    // The search is recursive, so controls inside group boxes are found too; when two controls
    // share an id the first one in the list wins.
    const auto controls = window.findChildren<QWidget*>();
    for (QWidget* control : controls) {
        if (ctrlId(*control) == id) {
            return control;
        }
    }
    return nullptr;
}

bool CQtTextWindow::hasControl(int32_t id) const {
    // -1 counts as absent without any search.
    return id != -1 && findControl(m_window, id) != nullptr;
}

void CQtTextWindow::setControlText(int32_t id, const std::string& text) {
    if (id == -1) {
        return;
    }
    QWidget* control = findControl(m_window, id);
    const QString value = QString::fromStdString(text);
    // The kinds are tried in turn; a control of none of them, or nullptr for an unknown id, takes
    // no text.
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(value);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(value);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(value);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(value);
    }
}

void CQtTextWindow::setCaption(const std::string& text) {
    m_window.setWindowTitle(QString::fromStdString(text));
}

void CQtTextWindow::repaint() {
    m_window.repaint();
}
