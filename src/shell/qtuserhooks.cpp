#include "shell/qtuserhooks.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QStringList>
#include <QThread>

#include "shell/bottomview.h"
#include "shell/commandguard.h"
#include "shell/mainframe.h"
#include "shell/messagebox.h"
#include "shell/noconnectiondlg.h"
#include "shell/splashwnd.h"
#include "widgets/waitdlg.h"

CQtUserHooks::CQtUserHooks(QObject* parent) : QObject(parent) {}

CQtUserHooks::~CQtUserHooks() = default;

void CQtUserHooks::setMainFrame(CMainFrame* frame) {
    m_frame = frame;
}

QWidget* CQtUserHooks::owner() const {
    return m_frame.data();
}

bool CQtUserHooks::onWindowThread() const {
    return QThread::currentThread() == thread();
}

void CQtUserHooks::showWait(const std::string& text) {
    auto wait = std::make_unique<CWaitDlg>(QString::fromStdString(text), owner());
    wait->showWait();
    m_waits.push_back(std::move(wait));
}

void CQtUserHooks::closeWait() {
    if (!m_waits.empty()) {
        m_waits.pop_back();
    }
}

void CQtUserHooks::showSplash(const std::string& text) {
    m_splash = std::make_unique<CSplashWnd>(QString::fromStdString(text));
    m_splash->showSplash();
}

void CQtUserHooks::closeSplash() {
    m_splash.reset();
}

bool CQtUserHooks::askDemonstration() {
    // The splash would cover the question.
    if (m_splash) {
        m_splash->hide();
    }
    QStringList reasons;
    {
        const std::lock_guard lock(m_portFailuresLock);
        reasons.swap(m_portFailures);
    }
    CNoConnectionDlg dialog(owner(), reasons);
    const CCommandGuard::CAskCursor ask;
    const bool demonstration = dialog.exec() == CNoConnectionDlg::DEMONSTRATION;
    if (m_splash) {
        m_splash->showSplash();
    }
    return demonstration;
}

void CQtUserHooks::setConnectionIndicator(bool connected) {
    if (!onWindowThread()) {
        QMetaObject::invokeMethod(
            this, [this, connected] { setConnectionIndicator(connected); }, Qt::QueuedConnection);
        return;
    }
    if (m_frame && m_frame->bottomView()) {
        m_frame->bottomView()->setConnected(connected);
    }
}

void CQtUserHooks::setErrorIndicator(bool on) {
    if (!onWindowThread()) {
        QMetaObject::invokeMethod(
            this, [this, on] { setErrorIndicator(on); }, Qt::QueuedConnection);
        return;
    }
    if (m_frame && m_frame->bottomView()) {
        m_frame->bottomView()->setErrorIndicator(on);
    }
}

void CQtUserHooks::showError(const std::string& text) {
    if (!onWindowThread()) {
        QMetaObject::invokeMethod(
            this, [this, text] { showError(text); }, Qt::QueuedConnection);
        return;
    }
    CMessageBox::error(owner(), text);
}

void CQtUserHooks::pumpMessages() {
    if (onWindowThread()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void CQtUserHooks::portFailed(const std::string& message, const std::string& detail) {
    // A search tries many ports; the question has room for a few reasons.
    constexpr qsizetype MOST_REASONS = 6;
    const QString reason = QString::fromStdString(detail.empty() ? message : detail);
    const std::lock_guard lock(m_portFailuresLock);
    if (!m_portFailures.contains(reason) && m_portFailures.size() < MOST_REASONS) {
        m_portFailures << reason;
    }
}

void CQtUserHooks::requestReconnect(int delayMs) {
    // Called from the reader's thread: the timer belongs to the window thread.
    QMetaObject::invokeMethod(
        this,
        [this, delayMs] {
            if (m_frame) {
                m_frame->startReconnectTimer(delayMs);
            }
        },
        Qt::QueuedConnection);
}

void CQtUserHooks::startRefresh() {
    if (m_frame) {
        m_frame->startRefreshTimer();
    }
}

QString CQtUserHooks::qtFilter(const std::string& filter) {
    // Pairs of description and pattern separated by '|'; the description already names the
    // pattern, as Qt's form wants.
    const QStringList parts = QString::fromStdString(filter).split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts.at(i);
        const QString& pattern = parts.at(i + 1);
        if (description.isEmpty()) {
            continue;
        }
        filters << (description.contains(u'(')
                        ? description
                        : description + QStringLiteral(" (") + pattern + QStringLiteral(")"));
    }
    return filters.join(QStringLiteral(";;"));
}

std::string CQtUserHooks::chooseFile(bool save, const std::string& title, const std::string& folder,
                                     const std::string& filter, const std::string& extension) {
    QFileDialog dialog(owner(), QString::fromStdString(title), QString::fromStdString(folder),
                       qtFilter(filter));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QString::fromStdString(extension));
    // An existing file chosen for saving is overwritten without a question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    const CCommandGuard::CAskCursor ask;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst().toStdString();
}
