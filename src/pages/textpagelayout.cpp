/*
 * Lays a page out with the read-only, unwrapped text taking all spare height (stretch 1) above a
 * button row centred by stretches on both sides, the two buttons a scaled 16 pixels apart and with
 * autoDefault turned off.
 */
#include "pages/textpagelayout.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/screeninfo.h"

void CTextPageLayout::build(QWidget& page, QPlainTextEdit& text, QPushButton& first,
                            QPushButton& second) {
    text.setReadOnly(true);
    text.setLineWrapMode(QPlainTextEdit::NoWrap);
    const CScreenInfo& screen = CScreenInfo::instance();
    for (QPushButton* button : {&first, &second}) {
        button->setMinimumWidth(screen.scaleX(BUTTON_WIDTH));
        button->setAutoDefault(false);
    }
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(&first);
    buttons->addSpacing(screen.scaleX(16));
    buttons->addWidget(&second);
    buttons->addStretch();
    auto* column = new QVBoxLayout(&page);
    column->addWidget(&text, 1);
    column->addLayout(buttons);
}
