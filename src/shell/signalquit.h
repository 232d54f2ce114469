// POSIX: ends the program cleanly on SIGINT and SIGTERM (Ctrl+C in the terminal that started it, a
// session's logout): the main window closes and the message loop ends on the window thread,
// so that the diagnostic reader is stopped and joined as on "Wyjście". Windows: a window
// program gets no such signals; Qt ends the session itself.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

class CSignalQuit : public QObject {
    Q_OBJECT

  public:
    // onSignal runs on the window thread when a signal has come.
    explicit CSignalQuit(std::function<void()> onSignal, QObject* parent = nullptr);
    ~CSignalQuit() override;
    CSignalQuit(const CSignalQuit&) = delete;
    CSignalQuit& operator=(const CSignalQuit&) = delete;

  private:
    std::function<void()> m_onSignal;
    QSocketNotifier* m_notifier = nullptr;
};
