/*
 * Builds the start-up splash: a bold, centred label above a CStartPicture, with both sizes scaled
 * through CScreenInfo. showSplash centres the window and shows it, then has it painted at once
 * without waiting for the event loop.
 */
#include "shell/splashwnd.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/startpicture.h"
#include "ui/pagecolours.h"
#include "widgets/screeninfo.h"

CSplashWnd::CSplashWnd(const QString& text, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_text(new QLabel(text, this)) {
    setWindowTitle(QStringLiteral("ORVEN"));
    const CScreenInfo& screen = CScreenInfo::instance();
    QFont font = m_text->font();
    // The size is passed to scaleFont as -16, and abs keeps the resulting pixel size positive.
    font.setPixelSize(std::abs(screen.scaleFont(-16)));
    font.setBold(true);
    m_text->setFont(font);
    m_text->setAlignment(Qt::AlignCenter);

    auto* picture = new CStartPicture(this);
    // The picture is 380 x 260 before scaling, so the window takes its size mostly from it.
    picture->setFixedSize(screen.scaleX(380), screen.scaleY(260));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 12, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(m_text);
    layout->addWidget(picture);
    CPageColours::apply(*this);
}

void CSplashWnd::showSplash() {
    CScreenInfo::centreOnScreen(*this);
    show();
    raise();
    // Handles pending events, painting included, while ignoring input. The splash therefore shows
    // even if the caller keeps the loop busy afterwards.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString CSplashWnd::text() const {
    return m_text->text();
}
