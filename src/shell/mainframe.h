// The main window: menu, toolbar, and a splitter with the page area above the live status bar.
// It switches pages, owns the refresh timer (5001) that drives every live display and polls
// the controller's errors, and the reconnection timer (5003) that searches the ports again.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "link/portprobe.h"
#include "multilang/texttables.h"
#include "shell/toolbartexts.h"
#include "shell/toolkitlanguage.h"
#include "ui/commandids.h"

class CBottomView;
class CInstallationReport;
class CLPGDevDoc;
class CMainMenuView;
class CRecordBar;
class CToolBarButton;
class QAction;
class QMenu;
class QPrinter;
class QSplitter;
class QToolBar;

class CMainFrame : public QMainWindow, public CMainMenuTexts {
    Q_OBJECT

  public:
    static constexpr int REFRESH_TIMER_ID = 5001;
    static constexpr int RECONNECT_TIMER_ID = 5003;
    static constexpr int REFRESH_MS = 300;
    static constexpr int SEARCH_AGAIN_MS = 5000;
    static constexpr int ERROR_POLL_TICKS = 20;
    // Design heights of the two panes.
    static constexpr int PAGE_HEIGHT = 580;
    static constexpr int STATUS_HEIGHT = 100;

    explicit CMainFrame(CLPGDevDoc& document, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The first showing of the start page and of the status bar, whose first showing connects
    // to the controller.
    void initialUpdate();
    // Top-left corner of the screen at the screen information's size, shown and painted.
    void placeOnScreen();

    // Pages: the shown page is destroyed and the chosen one created afresh.
    void showView(commands::toolCommand_t page);
    CMainMenuView* currentView() const;
    // The page command of the page shown, or -1 for the start page.
    int currentPage() const { return m_currentPage; }

    // Menu, toolbar faces and tips, the page shown and the status bar in the current language.
    void applyLanguage();

    void startRefreshTimer();
    void startReconnectTimer(int delayMs);
    const QTimer& refreshTimer() const { return m_refreshTimer; }
    const QTimer& reconnectTimer() const { return m_reconnectTimer; }
    // True while the ports are searched in the background for a lost controller.
    bool searching() const { return m_searching; }

    static constexpr int MINIMUM_WIDTH = 800;
    static constexpr int MINIMUM_HEIGHT = 600;

    CBottomView* bottomView() const { return m_bottomView; }
    CRecordBar* recordBar() const { return m_recordBar; }
    CToolBarButton* toolButton(commands::toolCommand_t command) const;
    // The menu item with this command id, or nullptr.
    QAction* menuCommand(int id) const;

    // Toolbar commands 10 to 12 and the menu's.
    void onFactorySettings();
    void onLoadSettings();
    void onSaveSettings();
    // File menu: the installation report as a PDF, named after the serial number and date.
    void onReport();
    // File menu: the installation report on a printer chosen in the print dialog.
    void onPrintReport();
    // The report, its fields asked for first, onto a printer the caller has set up; false when
    // the fields were not given or, with a message, when it could not be printed.
    bool printReport(QPrinter& printer);
    void onAbout();
    // Says in the status line that a command has succeeded (a CStatusTexts id), and where
    // the file it wrote is when it wrote one.
    void noteDone(int statusTextId, const std::string& path = {});

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void createMenu();
    void createToolBar();
    void createPanes();
    void addLanguageItem(QMenu& menu, const char* polish, int commandId, int language);
    void onToolCommand(commands::toolCommand_t command);
    void updateToolBar();
    void updateLanguageChecks();
    void updateCaption();
    void activateCurrentView();
    void onRefreshTick();
    void onReconnectTick();
    // The background search found a port that answers (or none): the controller is identified
    // there on the window thread, with its wait window.
    void onProbeDone(const std::optional<portCandidate_t>& found);
    // The port doctor's findings for the ports a search tries, in the current language.
    QString searchAdvice() const;
    void pollErrors();
    // The report of what the document holds now, with the car's, the customer's and the
    // workshop's fields asked for in a dialog (none when it was cancelled); the counters and,
    // after a clearing not yet followed by a read, the error memory are read first.
    std::optional<CInstallationReport> askReport();
    bool printReport(QPrinter& printer, const CInstallationReport& report);
    // True while a command or another timer's exchange uses the controller's line.
    bool lineBusy() const;

    CLPGDevDoc& m_document;
    QSplitter* m_splitter = nullptr;
    QToolBar* m_toolBar = nullptr;
    std::array<CToolBarButton*, commands::TOOL_COUNT> m_toolButtons{};
    CToolBarTexts m_toolTexts;
    CBottomView* m_bottomView = nullptr;
    CRecordBar* m_recordBar = nullptr;
    QPointer<CMainMenuView> m_view;
    int m_currentPage = -1;
    QTimer m_refreshTimer;
    QTimer m_reconnectTimer;
    // Declared after the timers and destroyed before them: its thread ends before the window.
    CPortProbe m_probe;
    bool m_searching = false;
    int m_errorsCountdown = ERROR_POLL_TICKS;
    bool m_timerWork = false;
    CToolkitLanguage m_toolkitLanguage;
};
