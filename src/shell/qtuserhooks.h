// What the core asks of the user interface, done with Qt windows: the wait window, the splash
// window, the no-connection question, the status bar's indicators, error boxes, the message
// pump, the settings-file dialog, and the timers of the main frame. The reader thread's request
// for reconnection is queued onto the window thread.
#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

#include "link/userhooks.h"
#include "ui/inputgate.h"

class CMainFrame;
class CSplashWnd;
class CWaitDlg;

class CQtUserHooks : public QObject, public IUserHooks, public IInputGate {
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
    void showInformation(const std::string& text) override;
    void showWarning(const std::string& text) override;
    void showMessage(const std::string& text) override;
    bool editMountData(devInfo_t& info) override;
    // Repaints and timers, never the user's input: a second command cannot start inside one.
    // While an input target is set, the user's input reaches that control (a Stop button) and
    // the dialogs, and nothing else of the main window.
    void pumpMessages() override;
    void setInputTarget(QWidget* target) override;
    // The program's own search goes on; nothing to tell the user per port.
    void portFailed(const std::string& message, const std::string& detail) override;
    void requestReconnect(int delayMs) override;
    void startRefresh() override;
    std::string chooseFile(bool save, const std::string& title, const std::string& folder,
                           const std::string& filter, const std::string& extension) override;

    // "Settings file (*.ssf)|*.ssf|" in Qt's form: "Settings file (*.ssf)".
    static QString qtFilter(const std::string& filter);

    bool isWaitShown() const { return !m_waits.empty(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* owner() const;
    bool onWindowThread() const;

    QPointer<CMainFrame> m_frame;
    std::vector<std::unique_ptr<CWaitDlg>> m_waits;
    std::unique_ptr<CSplashWnd> m_splash;
    QPointer<QWidget> m_inputTarget;
};
