/*
 * Carries out the core's user-interface requests with Qt dialogs and the main frame, which is held
 * by a QPointer and may be absent. Indicator updates and error boxes called from another thread
 * re-post themselves to this object's thread; requestReconnect always queues. Wait dialogs stack.
 * While an input target is set, an application-wide event filter swallows user input to the main
 * window except for the target, and pumpMessages also lets user input through.
 */
#include "shell/qtuserhooks.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QThread>

#include "platform/portdoctor.h"
#include "shell/bottomview.h"
#include "shell/mainframe.h"
#include "shell/mountdataask.h"
#include "shell/noconnectiondlg.h"
#include "shell/splashwnd.h"
#include "ui/commandguard.h"
#include "ui/lpgdevdoc.h"
#include "ui/messagebox.h"
#include "widgets/waitdlg.h"

CQtUserHooks::CQtUserHooks(QObject* parent) : QObject(parent) {}

CQtUserHooks::~CQtUserHooks() = default;

void CQtUserHooks::setMainFrame(CMainFrame* frame) {
    m_frame = frame;
}

// Null until setMainFrame, or once the frame is destroyed, so dialogs then open without a parent.
QWidget* CQtUserHooks::owner() const {
    return m_frame.data();
}

bool CQtUserHooks::onWindowThread() const {
    return QThread::currentThread() == thread();
}

// Each call pushes a new dialog that the vector owns, so popping one in closeWait destroys it;
// closeWait removes only the newest and ignores an empty stack.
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
    // The splash stays until the question is answered, so that the program is seen to be
    // starting; the question goes over it, in the middle of the screen.
    CNoConnectionDlg dialog(owner());
    // Why no port answered, and the fixes, below the question.
    const CPortDoctor doctor;
    const CLPGDevDoc* document = CLPGDevDoc::current();
    // The searched ports include the open document's explicit path when a document exists,
    // otherwise an empty path, across the device's first to last port.
    dialog.showDiagnosis(doctor.report(
        doctor.searchedPorts(document != nullptr ? document->explicitPath() : std::string(),
                             CLPGDevice::FIRST_PORT, CLPGDevice::LAST_PORT)));
    // The flag keeps the question above the splash. adjustSize takes the diagnosis into account
    // before the frame is centred on the primary screen's available area.
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect placed = dialog.frameGeometry();
        placed.moveCenter(screen->availableGeometry().center());
        dialog.move(placed.topLeft());
    }
    const CCommandGuard::CAskCursor ask;
    // Closing the window gives a result other than DEMONSTRATION, so it counts as no connection.
    return dialog.exec() == CNoConnectionDlg::DEMONSTRATION;
}

void CQtUserHooks::setConnectionIndicator(bool connected) {
    if (!onWindowThread()) {
        // Re-posted with the same argument to run later on this object's thread, where the frame's
        // widgets may be touched.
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

void CQtUserHooks::showInformation(const std::string& text) {
    CMessageBox::information(owner(), text);
}

void CQtUserHooks::showWarning(const std::string& text) {
    CMessageBox::warning(owner(), text);
}

void CQtUserHooks::showMessage(const std::string& text) {
    CMessageBox::plain(owner(), text);
}

bool CQtUserHooks::editMountData(devInfo_t& info) {
    return askMountData(owner(), info);
}

void CQtUserHooks::pumpMessages() {
    if (!onWindowThread()) {
        return;
    }
    // With a target set, user input must flow so the target can be pressed, and the event filter
    // keeps it from the rest of the main window. Without a target, all user input waits.
    QCoreApplication::processEvents(m_inputTarget ? QEventLoop::AllEvents
                                                  : QEventLoop::ExcludeUserInputEvents);
}

void CQtUserHooks::setInputTarget(QWidget* target) {
    // The filter is installed only on the change from no target to a target and removed only on
    // the reverse, so repeated calls never install it twice.
    if (target != nullptr && !m_inputTarget) {
        qApp->installEventFilter(this);
    } else if (target == nullptr && m_inputTarget) {
        qApp->removeEventFilter(this);
    }
    m_inputTarget = target;
}

bool CQtUserHooks::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::Close:
            break;
        default:
            return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only the input-type events above are considered; anything else, or a missing target or
    // frame, passes through.
    if (widget == nullptr || !m_inputTarget || !m_frame) {
        return false;
    }
    // Dialogs opened during the work answer as usual; of the main window only the target.
    if (widget->window() != m_frame.data()) {
        return false;
    }
    // Returning true consumes the event, here for any widget of the main window that is neither
    // the target nor inside it.
    return widget != m_inputTarget.data() && !m_inputTarget->isAncestorOf(widget);
}

void CQtUserHooks::portFailed(const std::string& /*message*/, const std::string& /*detail*/) {}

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
    // Walks the parts in pairs, so a trailing unpaired part is ignored. With "Settings
    // file|*.ssf|" the parts are "Settings file", "*.ssf" and an empty tail, giving "Settings file
    // (*.ssf)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts.at(i);
        const QString& pattern = parts.at(i + 1);
        if (description.isEmpty()) {
            continue;
        }
        // A description already containing '(' is taken as naming its pattern and kept as it is.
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
    // Cancelling, or accepting with no file selected, gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst().toStdString();
}
