/*
 * Counts the commands in progress in a file-level counter that a scoped object raises and lowers,
 * so isRunning stays true across nested commands and falls back even when a command throws. run
 * puts the command under a wait cursor and hands it to runQuiet, which catches whatever escapes,
 * shows it in a plain box and returns false. The two cursor guards push and pop the toolkit's
 * override cursor stack, the ask guard only over an already pushed cursor.
 */
#include "ui/commandguard.h"

#include <QApplication>
#include <QCursor>

#include "errors/ierror.h"
#include "multilang/translate.h"
#include "ui/messagebox.h"

namespace {

// Commands nest when one opens a dialog whose buttons start another.
int runningCommands = 0;

// The count rises in the constructor and falls in the destructor, so an exception leaving the
// command still brings it back; a command started from another's dialog makes it 2, and isRunning
// stays true until both have ended.
class CRunningCommand {
  public:
    CRunningCommand() { ++runningCommands; }
    ~CRunningCommand() { --runningCommands; }
    CRunningCommand(const CRunningCommand&) = delete;
    CRunningCommand& operator=(const CRunningCommand&) = delete;
};

}  // namespace

CCommandGuard::CWaitCursor::CWaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

CCommandGuard::CWaitCursor::~CWaitCursor() {
    QApplication::restoreOverrideCursor();
}

// Pushes the arrow only when some override cursor is already set, and remembers that, so the
// destructor pops exactly what was pushed and a question asked outside any command leaves the
// cursor stack alone.
CCommandGuard::CAskCursor::CAskCursor() : m_pushed(QApplication::overrideCursor() != nullptr) {
    if (m_pushed) {
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
}

CCommandGuard::CAskCursor::~CAskCursor() {
    if (m_pushed) {
        QApplication::restoreOverrideCursor();
    }
}

bool CCommandGuard::isRunning() {
    return runningCommands > 0;
}

bool CCommandGuard::run(QWidget* owner, const std::function<void()>& command) {
    // The wait cursor lives inside the lambda, so it is restored before runQuiet shows an error
    // box rather than over it.
    return runQuiet(owner, [&command] {
        CWaitCursor busy;
        command();
    });
}

bool CCommandGuard::runQuiet(QWidget* owner, const std::function<void()>& command) {
    // Held for the whole call, the error box included, so isRunning is still true while the
    // message is on screen.
    CRunningCommand running;
    try {
        command();
        return true;
    } catch (const IError& error) {
        CMessageBox::plain(owner, error.getMessage());
    } catch (...) {
        CMessageBox::plain(owner, translate("Błąd krytyczny."));
    }
    return false;
}
