// Runs a command the user started: busy cursor while it works; an error of the hierarchy that
// escapes it shows its message, anything else "Błąd krytyczny."; the program goes on.
#pragma once

#include <functional>

class QWidget;

class CCommandGuard {
  public:
    // True when the command ran to its end without an exception.
    static bool run(QWidget* owner, const std::function<void()>& command);
    // The same without the busy cursor, for commands that ask a question first.
    static bool runQuiet(QWidget* owner, const std::function<void()>& command);

    // True while a command runs on the window thread. Long commands keep the window alive by
    // processing its messages; the timers then leave the controller line to the command.
    static bool isRunning();

    // The busy cursor for a scope.
    class CWaitCursor {
      public:
        CWaitCursor();
        ~CWaitCursor();
        CWaitCursor(const CWaitCursor&) = delete;
        CWaitCursor& operator=(const CWaitCursor&) = delete;
    };

    // The ordinary cursor for a scope in which a busy command asks the user something.
    class CAskCursor {
      public:
        CAskCursor();
        ~CAskCursor();
        CAskCursor(const CAskCursor&) = delete;
        CAskCursor& operator=(const CAskCursor&) = delete;

      private:
        bool m_pushed;
    };
};
