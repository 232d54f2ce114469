// What the core asks of the user interface, done with Qt windows: the wait window, the splash
// window, the no-connection question, the status bar's indicators, error boxes, the message
// pump, the settings-file dialog, and the timers of the main frame. The reader thread's request
// for reconnection is queued onto the window thread.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <mutex>
#include <vector>

#include "link/userhooks.h"

class CMainFrame;
class CSplashWnd;
class CWaitDlg;

class CQtUserHooks : public QObject, public IUserHooks {
    Q_OBJECT

  public:
    explicit CQtUserHooks(QObject* parent = nullptr);
    ~CQtUserHooks() override;

    // Indicators, timers and window ownership go to this frame; nullptr before it exists.
    void setMainFrame(CMainFrame* frame);

    void showWait(const std::string& text) override;
    void closeWait() override;
    void showSplash(const std::string& text) override;
    void closeSplash() override;
    bool askDemonstration() override;
    void setConnectionIndicator(bool connected) override;
    void setErrorIndicator(bool on) override;
    void showError(const std::string& text) override;
    // Repaints and timers, never the user's input: a second command cannot start inside one.
    void pumpMessages() override;
    // Kept for the no-connection question, which shows why each port failed (a user not in the
    // port's group would otherwise never learn it).
    void portFailed(const std::string& message, const std::string& detail) override;
    void requestReconnect(int delayMs) override;
    void startRefresh() override;
    std::string chooseFile(bool save, const std::string& title, const std::string& folder,
                           const std::string& filter, const std::string& extension) override;

    // "Settings file (*.ssf)|*.ssf|" in Qt's form: "Settings file (*.ssf)".
    static QString qtFilter(const std::string& filter);

    bool isWaitShown() const { return !m_waits.empty(); }

  private:
    QWidget* owner() const;
    bool onWindowThread() const;

    QPointer<CMainFrame> m_frame;
    std::vector<std::unique_ptr<CWaitDlg>> m_waits;
    std::unique_ptr<CSplashWnd> m_splash;
    // Why ports failed since the last question, one line per port; the search may run on a
    // worker thread.
    std::mutex m_portFailuresLock;
    QStringList m_portFailures;
};
