// The application: the process-wide thread manager, the user-interface side of the core's
// hooks, and the start-up and ending of the program with its one document and main window.
#pragma once

#include <QApplication>
#include <memory>

#include "msglib/threadlib.h"
#include "shell/commandline.h"
#include "shell/qtuserhooks.h"

class CLPGDevDoc;
class CMainFrame;

class CLPGDevApp : public QApplication {
    Q_OBJECT

  public:
    CLPGDevApp(int& argc, char** argv);
    ~CLPGDevApp() override;

    // The whole program: options, then (with a desktop) the application. The exit code. Not
    // named main: Qt for Windows renames main to qMain in the file that holds the entry point.
    static int runProgram(int argc, char** argv);
    // Start-up, the message loop, the end. The exit code.
    int run(const startOptions_t& options);

    // Start-up: screen information, language, document, main window; the status bar's first
    // showing connects to the controller; then the window is placed and shown.
    bool initInstance(const startOptions_t& options);
    // The end: the diagnostic reader stopped and joined, then window and document destroyed.
    void exitInstance();

    CLPGDevDoc* document() const { return m_document.get(); }
    CMainFrame* mainFrame() const { return m_frame.get(); }
    CQtUserHooks& hooks() { return m_hooks; }
    CLPGThreadManager& threads() { return m_threads; }

  private:
    // The page chosen on the command line, once connected (or not) and shown.
    void showStartPage(int page);
    // SIGINT or SIGTERM: every open question is closed and the program ends as its window's
    // closing ends it, also before the message loop has started.
    void endOnSignal();

    // Destroyed last: every worker has returned by then.
    CLPGThreadManager m_threads;
    CQtUserHooks m_hooks;
    std::unique_ptr<CLPGDevDoc> m_document;
    std::unique_ptr<CMainFrame> m_frame;
    bool m_endRequested = false;
    bool m_inMessageLoop = false;
};
