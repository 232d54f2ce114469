/*
 * Builds a small application-modal dialog with a text label above a progress bar whose range is
 * 0..0, which Qt draws as a looping busy animation. showWait centres it, shows it and processes
 * pending events, so it appears before the caller's work holds the event loop.
 */
#include "widgets/waitdlg.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "widgets/screeninfo.h"

// CustomizeWindowHint with only the title hint asks for a caption bar without the usual window
// buttons.
CWaitDlg::CWaitDlg(const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_text(new QLabel(text, this)),
      m_busy(new QProgressBar(this)) {
    setWindowTitle(QStringLiteral("ORVEN"));
    // The work runs on the window thread and pumps messages: keep the user's clicks out of it.
    setWindowModality(Qt::ApplicationModal);
    m_text->setAlignment(Qt::AlignCenter);
    // A range of 0..0 gives the looping indicator; isAnimating checks for this same range.
    m_busy->setRange(0, 0);
    m_busy->setTextVisible(false);
    m_busy->setFixedHeight(14);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->setSpacing(10);
    layout->addWidget(m_text);
    layout->addWidget(m_busy);
    setMinimumWidth(300);
}

void CWaitDlg::showWait() {
    CScreenInfo::centreOnScreen(*this);
    show();
    // Without this the window would not paint until the caller returned to the event loop.
    QCoreApplication::processEvents();
}

QString CWaitDlg::text() const {
    return m_text->text();
}

void CWaitDlg::setText(const QString& text) {
    m_text->setText(text);
}

bool CWaitDlg::isAnimating() const {
    return isVisible() && m_busy->minimum() == 0 && m_busy->maximum() == 0;
}
