/*
 * Lays two auto-repeating arrow buttons in one widget and turns their clicks into the stepped
 * signal: -1 from the upper button, +1 from the lower.
 */
#include "widgets/updown.h"

#include <QResizeEvent>
#include <QToolButton>

CUpDown::CUpDown(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this)) {
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {m_up, m_down}) {
        button->setAutoRepeat(true);
        // Auto-repeat emits again while a button is held; no focus keeps the keyboard in the field
        // being stepped.
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { emit stepped(-1); });
    connect(m_down, &QToolButton::clicked, this, [this] { emit stepped(1); });
}

void CUpDown::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int half = height() / 2;
    // An odd height gives the extra pixel to the lower button: 21 splits into 10 and 11.
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half, width(), height() - half);
}
