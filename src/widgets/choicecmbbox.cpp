#include "widgets/choicecmbbox.h"

#include <QKeyEvent>
#include <QWheelEvent>

CChoiceCmbBox::CChoiceCmbBox(QWidget* parent) : QComboBox(parent) {}

void CChoiceCmbBox::showUnlisted(const QString& valueText) {
    setPlaceholderText(QStringLiteral("? (%1)").arg(valueText));
    setCurrentIndex(-1);
}

QString CChoiceCmbBox::shownText() const {
    // As the combo box paints itself: the placeholder stands in for a missing selection.
    return currentIndex() < 0 && !placeholderText().isEmpty() ? placeholderText() : currentText();
}

void CChoiceCmbBox::clearEntries() {
    setPlaceholderText(QString());
    QComboBox::clear();
}

void CChoiceCmbBox::selectEntry(int index) {
    setPlaceholderText(QString());
    setCurrentIndex(index);
}

void CChoiceCmbBox::wheelEvent(QWheelEvent* event) {
    // The page under the list may scroll instead.
    event->ignore();
}

void CChoiceCmbBox::keyPressEvent(QKeyEvent* event) {
    const bool alt = (event->modifiers() & Qt::AltModifier) != 0;
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (alt) {
                showPopup();
            }
            event->accept();
            return;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            event->accept();
            return;
        default:
            break;
    }
    // A typed letter would select the entry it begins, as an arrow key would.
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint() && event->key() != Qt::Key_Space) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}
