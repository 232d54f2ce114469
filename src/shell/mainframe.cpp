#include "shell/mainframe.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QSplitter>
#include <QToolBar>

#include "data/settingsfile.h"
#include "multilang/translate.h"
#include "pages/pagefactory.h"
#include "platform/folders.h"
#include "platform/portdoctor.h"
#include "report/handoverstore.h"
#include "shell/bottomview.h"
#include "shell/injectorsafety.h"
#include "shell/installationreport.h"
#include "shell/languageflags.h"
#include "shell/mainview.h"
#include "shell/qttextmenubar.h"
#include "shell/recordbar.h"
#include "shell/recordtexts.h"
#include "shell/reportfieldsdlg.h"
#include "shell/startpicture.h"
#include "shell/toolbarbutton.h"
#include "ui/commandguard.h"
#include "ui/confirmchanges.h"
#include "ui/lpgdevdoc.h"
#include "ui/messagebox.h"
#include "widgets/screeninfo.h"

using namespace commands;

namespace {

// The page buttons' faces: the pages' titles (the shorter title where a page has two).
constexpr const char* PAGE_FACES[PAGE_COUNT] = {
    "Konfiguracja",    "Wyświetlenie",        "Autokalibracja", "Autokalibracja w czasie jazdy",
    "Poprawki",        "Czujnik poziomu LPG", "Kody błędów",    "Narzędzia serwisowe",
    "Dane sterownika "};

// Pages that get onShowView right after they are brought up.
bool wantsShowView(toolCommand_t page) {
    return page == VIEW_CORRECTIONS || page == VIEW_FUEL_SENSOR || page == VIEW_DEVICE_INFO;
}

QString qtText(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

CMainFrame::CMainFrame(CLPGDevDoc& document, QWidget* parent)
    : QMainWindow(parent), m_document(document) {
    setWindowIcon(QIcon(CStartPicture::emblem(64)));
    m_refreshTimer.setObjectName(QString::number(REFRESH_TIMER_ID));
    m_reconnectTimer.setObjectName(QString::number(RECONNECT_TIMER_ID));
    m_reconnectTimer.setSingleShot(true);
    connect(&m_refreshTimer, &QTimer::timeout, this, &CMainFrame::onRefreshTick);
    connect(&m_reconnectTimer, &QTimer::timeout, this, &CMainFrame::onReconnectTick);
    connect(&m_document, &CLPGDevDoc::titleChanged, this, &CMainFrame::updateCaption);
    connect(&m_document, &CLPGDevDoc::languageChanged, this, &CMainFrame::applyLanguage);
    connect(&m_document, &CLPGDevDoc::pageRequested, this, &CMainFrame::showView);

    const CScreenInfo& screen = CScreenInfo::instance();
    resize(screen.width(), screen.height());
    // The smallest screen the pages are laid out for: any smaller and the injection bars and
    // the values are cut off.
    setMinimumSize(std::min(screen.width(), MINIMUM_WIDTH),
                   std::min(screen.height(), MINIMUM_HEIGHT));
    createMenu();
    createToolBar();
    // Recording and replay in the menu bar's free right end: the pages are laid out for the
    // height left by the menu and the toolbar alone.
    m_recordBar = new CRecordBar(m_document, this);
    m_recordBar->setContentsMargins(0, 0, 0, 0);
    m_recordBar->layout()->setContentsMargins(0, 0, 0, 0);
    // As high as the menu's own items, so that the menu bar keeps its height.
    m_recordBar->setFixedHeight(menuBar()->fontMetrics().height());
    menuBar()->setCornerWidget(m_recordBar, Qt::TopRightCorner);
    m_recordBar->addMenuItems(*menuBar()->actions().constFirst()->menu());
    createPanes();
    updateCaption();
}

CMainFrame::~CMainFrame() {
    m_refreshTimer.stop();
    m_reconnectTimer.stop();
    m_probe.stop();
}

// ---- Building the window ------------------------------------------------------------------

void CMainFrame::addLanguageItem(QMenu& menu, const char* polish, int commandId, int language) {
    QAction* item = menu.addAction(CLanguageFlags::icon(language), QString::fromUtf8(polish));
    CQtTextMenuBar::setCommandId(*item, commandId);
    item->setCheckable(true);
    connect(item, &QAction::triggered, this, [this, language] {
        m_document.onLanguageCommand(language);
        // A click toggles the item by itself: the current language decides the marks.
        updateLanguageChecks();
    });
}

void CMainFrame::createMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("Plik"));
    QAction* history = file->addAction(QStringLiteral("Historia ustawień..."));
    CQtTextMenuBar::setCommandId(*history, VIEW_HISTORY_MENU);
    connect(history, &QAction::triggered, this, [this] { showView(VIEW_HISTORY); });
    QAction* plots = file->addAction(QStringLiteral("Wykresy"));
    CQtTextMenuBar::setCommandId(*plots, VIEW_PLOTS_MENU);
    connect(plots, &QAction::triggered, this, [this] { showView(VIEW_PLOTS); });
    QAction* report = file->addAction(QStringLiteral("Raport montażu..."));
    CQtTextMenuBar::setCommandId(*report, INSTALLATION_REPORT);
    connect(report, &QAction::triggered, this, &CMainFrame::onReport);
    QAction* print = file->addAction(QStringLiteral("Drukuj raport montażu..."));
    CQtTextMenuBar::setCommandId(*print, INSTALLATION_REPORT_PRINT);
    connect(print, &QAction::triggered, this, &CMainFrame::onPrintReport);
    file->addSeparator();
    QAction* exit = file->addAction(QStringLiteral("Wyjście"));
    CQtTextMenuBar::setCommandId(*exit, APP_EXIT);
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu* language = menuBar()->addMenu(QStringLiteral("Język"));
    addLanguageItem(*language, "Polski", LANGUAGE_PL, LANG_PL);
    addLanguageItem(*language, "Rosyjski", LANGUAGE_RU, LANG_RU);
    addLanguageItem(*language, "Angielski", LANGUAGE_EN, LANG_EN);
    addLanguageItem(*language, "Niemiecki", LANGUAGE_DE, LANG_DE);
    addLanguageItem(*language, "Włoski", LANGUAGE_IT, LANG_IT);
    updateLanguageChecks();

    QMenu* about = menuBar()->addMenu(QStringLiteral("O programie"));
    QAction* aboutItem = about->addAction(QStringLiteral("O programie ORVEN..."));
    CQtTextMenuBar::setCommandId(*aboutItem, APP_ABOUT);
    connect(aboutItem, &QAction::triggered, this, &CMainFrame::onAbout);
}

void CMainFrame::createToolBar() {
    m_toolBar = addToolBar(QStringLiteral("ORVEN"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    m_toolBar->layout()->setSpacing(0);
    m_toolBar->setContentsMargins(2, 1, 2, 1);
    // Twelve buttons fill the design width; a narrower screen narrows them so all stay there.
    const int width = CScreenInfo::instance().scaleX(CToolBarButton::WIDTH);
    for (int i = 0; i < TOOL_COUNT; ++i) {
        const auto command = static_cast<toolCommand_t>(i);
        if (command == FACTORY_SETTINGS) {
            m_toolBar->addSeparator();
        }
        auto* button = new CToolBarButton(m_toolBar);
        button->setFixedSize(width, CToolBarButton::HEIGHT);
        button->setCheckable(i < PAGE_COUNT);
        connect(button, &QToolButton::clicked, this, [this, command] { onToolCommand(command); });
        m_toolBar->addWidget(button);
        m_toolButtons[static_cast<size_t>(i)] = button;
    }
    updateToolBar();
}

void CMainFrame::createPanes() {
    const CScreenInfo& screen = CScreenInfo::instance();
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setHandleWidth(1);
    auto* start = new CMainView(m_splitter);
    m_view = start;
    m_bottomView = new CBottomView(*this, m_splitter);
    m_splitter->addWidget(start);
    m_splitter->addWidget(m_bottomView);
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    m_bottomView->setMinimumHeight(screen.scaleY(STATUS_HEIGHT));
    m_bottomView->setMaximumHeight(screen.scaleY(STATUS_HEIGHT));
    m_splitter->setSizes({screen.scaleY(PAGE_HEIGHT), screen.scaleY(STATUS_HEIGHT)});
    // The panes have fixed heights: the pages are laid out for them.
    m_splitter->handle(1)->setEnabled(false);
    setCentralWidget(m_splitter);
}

void CMainFrame::initialUpdate() {
    if (m_view) {
        m_view->initialUpdate();
    }
    m_bottomView->initialUpdate();
}

void CMainFrame::placeOnScreen() {
    const CScreenInfo& info = CScreenInfo::instance();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect();
    resize(info.width(), info.height());
    move(available.topLeft());
    if (available.isValid() && (available.width() <= CScreenInfo::DESIGN_WIDTH ||
                                available.height() <= CScreenInfo::DESIGN_HEIGHT)) {
        // The screen is no larger than the design: the window takes the work area, and the
        // window system fits its frame in, so that the status bar stays on the screen.
        showMaximized();
    } else {
        show();
    }
    repaint();
}

// ---- Pages --------------------------------------------------------------------------------

CMainMenuView* CMainFrame::currentView() const {
    return m_view.data();
}

void CMainFrame::showView(toolCommand_t page) {
    // Leaving a page (the service tools above all) never leaves an LPG injector off.
    CInjectorSafety::restore(m_document, this, false);
    CMainMenuView* created = CPageFactory::create(page);
    if (created == nullptr) {
        return;
    }
    // The new page takes the old one's place and size; the old one goes.
    QWidget* old = m_splitter->replaceWidget(0, created);
    if (old != nullptr) {
        old->hide();
        old->deleteLater();
    }
    m_view = created;
    m_currentPage = page;
    const CScreenInfo& screen = CScreenInfo::instance();
    m_splitter->setSizes({screen.scaleY(PAGE_HEIGHT), screen.scaleY(STATUS_HEIGHT)});
    created->resize(m_splitter->width(), created->height());
    created->show();
    created->initialUpdate();
    if (wantsShowView(page)) {
        created->onShowView();
    }
    updateToolBar();
}

void CMainFrame::activateCurrentView() {
    if (m_view) {
        m_view->activateView();
    }
}

void CMainFrame::onToolCommand(toolCommand_t command) {
    switch (command) {
        case FACTORY_SETTINGS:
            onFactorySettings();
            break;
        case LOAD_SETTINGS:
            onLoadSettings();
            break;
        case SAVE_SETTINGS:
            onSaveSettings();
            break;
        default:
            showView(command);
            break;
    }
    // A click toggles a checkable button by itself: the page shown decides.
    updateToolBar();
}

CToolBarButton* CMainFrame::toolButton(toolCommand_t command) const {
    return m_toolButtons.at(static_cast<size_t>(command));
}

QAction* CMainFrame::menuCommand(int id) const {
    for (QAction* entry : menuBar()->actions()) {
        if (entry->menu() == nullptr) {
            continue;
        }
        for (QAction* item : entry->menu()->actions()) {
            if (!item->isSeparator() && CQtTextMenuBar::commandId(*item) == id) {
                return item;
            }
        }
    }
    return nullptr;
}

// ---- Language -----------------------------------------------------------------------------

void CMainFrame::applyLanguage() {
    CQtTextMenuBar menu(*menuBar());
    applyMenuTexts(menu);
    updateLanguageChecks();
    m_toolkitLanguage.apply(getLanguage());
    updateToolBar();
    activateCurrentView();
    m_bottomView->applyLanguage();
    m_recordBar->applyLanguage();
}

void CMainFrame::updateLanguageChecks() {
    for (const auto& [id, language] : {std::pair{LANGUAGE_PL, LANG_PL},
                                       {LANGUAGE_EN, LANG_EN},
                                       {LANGUAGE_RU, LANG_RU},
                                       {LANGUAGE_IT, LANG_IT},
                                       {LANGUAGE_DE, LANG_DE}}) {
        if (QAction* item = menuCommand(id)) {
            item->setChecked(language == getLanguage());
        }
    }
}

void CMainFrame::updateToolBar() {
    for (int i = 0; i < TOOL_COUNT; ++i) {
        CToolBarButton* button = m_toolButtons[static_cast<size_t>(i)];
        const int position = i + 1;
        const std::string face = i < PAGE_COUNT ? translate(PAGE_FACES[i])
                                                : m_toolTexts.text(CToolBarTexts::faceId(position));
        button->setText(qtText(face).trimmed());
        button->setToolTip(qtText(m_toolTexts.text(CToolBarTexts::tipId(position))));
        if (i < PAGE_COUNT) {
            button->setChecked(i == m_currentPage);
        }
        button->update();
    }
}

void CMainFrame::updateCaption() {
    // A recording played must not pass for a controller on the line.
    const QString replay =
        m_document.isReplay()
            ? QString::fromStdString(CRecordTexts().text(CRecordTexts::PLAYING)) +
                  QStringLiteral(" ") + m_document.replayName() + QStringLiteral(" - ")
            : QString();
    setWindowTitle(QStringLiteral("ORVEN - ") + replay + m_document.title());
}

// ---- Timers -------------------------------------------------------------------------------

void CMainFrame::startRefreshTimer() {
    m_errorsCountdown = ERROR_POLL_TICKS;
    m_refreshTimer.start(REFRESH_MS);
}

void CMainFrame::startReconnectTimer(int delayMs) {
    m_reconnectTimer.start(delayMs);
}

bool CMainFrame::lineBusy() const {
    return m_timerWork || CCommandGuard::isRunning();
}

void CMainFrame::onRefreshTick() {
    m_bottomView->updateFromSample();
    if (m_view) {
        m_view->updateView();
    }
    if (--m_errorsCountdown <= 0) {
        if (lineBusy()) {
            // The poll waits for the first tick on which the line is free.
            m_errorsCountdown = 1;
        } else {
            m_errorsCountdown = ERROR_POLL_TICKS;
            if (m_document.isConnected()) {
                pollErrors();
            }
        }
    }
    m_bottomView->setConnected(m_document.isConnected());
}

void CMainFrame::pollErrors() {
    m_timerWork = true;
    CCommandGuard::runQuiet(this, [this] {
        deviceErrors_t errors{};
        if (m_document.readErrors(errors)) {
            m_bottomView->setErrorIndicator(!m_document.decodeErrors(errors).empty());
        }
    });
    m_timerWork = false;
}

void CMainFrame::onReconnectTick() {
    m_reconnectTimer.stop();
    if (lineBusy() || m_searching) {
        // Never search under a running operation: replacing the line would cut it off.
        m_reconnectTimer.start(REFRESH_MS);
        return;
    }
    m_bottomView->setConnected(m_document.isConnected());
    if (m_document.isConnected()) {
        // Connected meanwhile, or in demonstration mode: there is nothing to search for.
        return;
    }
    // A silent port holds a read for 0.7 s three times over: the ports are asked on a thread
    // of their own, and only a port that answers is taken over here.
    m_document.releasePort();
    m_probe.setTiming(m_document.timing());
    m_searching = true;
    m_probe.start(m_document.searchCandidates(), [this](std::optional<portCandidate_t> found) {
        QMetaObject::invokeMethod(
            this, [this, found] { onProbeDone(found); }, Qt::QueuedConnection);
    });
}

void CMainFrame::onProbeDone(const std::optional<portCandidate_t>& found) {
    m_searching = false;
    if (m_document.isConnected()) {
        return;
    }
    if (found && lineBusy()) {
        // A command started meanwhile: take the port over on the next free tick.
        m_reconnectTimer.start(REFRESH_MS);
        return;
    }
    bool connected = false;
    if (found) {
        m_timerWork = true;
        CCommandGuard::runQuiet(
            this, [this, &found, &connected] { connected = m_document.tryCandidate(*found); });
        m_timerWork = false;
    }
    m_bottomView->setConnected(connected);
    // Until the controller is back, the connection field says why each port failed.
    m_bottomView->setConnectionAdvice(connected ? QString() : searchAdvice());
    if (connected) {
        m_document.hooks().setConnectionIndicator(true);
        // The link came back: the controller may still hold an injector switched off.
        CInjectorSafety::restore(m_document, this, true);
        m_document.startDiagnostics();
    } else {
        m_reconnectTimer.start(SEARCH_AGAIN_MS);
    }
}

QString CMainFrame::searchAdvice() const {
    const CPortDoctor doctor;
    return QString::fromStdString(doctor.report(doctor.searchedPorts(
        m_document.explicitPath(), CLPGDevice::FIRST_PORT, CLPGDevice::LAST_PORT)));
}

// ---- Commands -----------------------------------------------------------------------------

void CMainFrame::onFactorySettings() {
    if (!CMessageBox::question(this, translate("Czy chcesz przywrócić ustawienia fabryczne?"))) {
        return;
    }
    CCommandGuard::run(this, [this] {
        if (m_document.restoreFactorySettings()) {
            noteDone(CStatusTexts::FACTORY_RESTORED);
        }
    });
    // Connected or not, the page shows the document's data again.
    CCommandGuard::run(this, [this] { activateCurrentView(); });
}

void CMainFrame::onLoadSettings() {
    CCommandGuard::run(this, [this] {
        settings_t loaded = m_document.settings();
        if (m_document.loadSettings(loaded) != SETTINGS_FILE_OK) {
            return;
        }
        if (!confirmChanges(this, m_document.settings(), loaded)) {
            return;
        }
        if (m_document.applySettings(loaded)) {
            noteDone(CStatusTexts::SETTINGS_LOADED);
            activateCurrentView();
        }
    });
}

std::optional<CInstallationReport> CMainFrame::askReport() {
    if (m_document.isConnected()) {
        // The counters are not part of the record read at connection.
        m_document.readStatistic();
        // A clearing's "after" is the first read after it: made now if the poll has not yet.
        const CSessionJournal::contents_t session = m_document.journal().contents();
        if (!session.clearings.empty() && !session.clearings.back().after) {
            deviceErrors_t errors{};
            m_document.readErrors(errors);
        }
    }
    handOverInput_t input;
    input.record = m_document.settings();
    input.session = m_document.journal().contents();
    input.decoder = [this](const CSessionJournal::errorBytes_t& bytes) {
        return m_document.decodeErrors(bytes);
    };
    input.date = CHandOverReport::today();
    const std::string& serial = input.record.m_devInfo.m_serial;
    const CHandOverStore store(serial);
    const handOver_t last = serial.empty() ? handOver_t{} : store.last();
    workshop_t workshop = store.workshop();
    if (workshop.name.empty()) {
        workshop.name = input.record.m_devInfo.m_mountService;
    }
    CReportFieldsDlg dialog(last, workshop, last != handOver_t{}, this);
    {
        const CCommandGuard::CAskCursor ask;
        if (dialog.exec() != QDialog::Accepted) {
            return std::nullopt;
        }
    }
    input.handOver = dialog.handOver();
    input.workshop = dialog.workshop();
    // The next report of this controller proposes them; the workshop's stay for every report.
    if (!serial.empty()) {
        store.keep(input.handOver);
    }
    store.keepWorkshop(input.workshop);
    return CInstallationReport(input);
}

void CMainFrame::onReport() {
    CCommandGuard::runQuiet(this, [this] {
        const std::optional<CInstallationReport> report = askReport();
        if (!report) {
            return;
        }
        const std::string path = m_document.hooks().chooseFile(
            true, translate("Raport montażu instalacji LPG"),
            (settingsFolder() / report->fileName().toStdString()).string(), "PDF (*.pdf)|*.pdf|",
            "pdf");
        if (path.empty()) {
            return;
        }
        if (!report->writePdf(QString::fromStdString(path))) {
            CMessageBox::error(this, translate("Nie można zapisać raportu.") + " " + path);
        } else {
            noteDone(CStatusTexts::REPORT_SAVED, path);
        }
    });
}

void CMainFrame::onPrintReport() {
    CCommandGuard::runQuiet(this, [this] {
        const std::optional<CInstallationReport> report = askReport();
        if (!report) {
            return;
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::A4));
        // The print queue and "Print to file" offer the report's own name.
        printer.setDocName(QFileInfo(report->fileName()).completeBaseName());
        bool chosen = false;
        {
            const CCommandGuard::CAskCursor ask;
            QPrintDialog dialog(&printer, this);
            chosen = dialog.exec() == QDialog::Accepted;
        }
        if (chosen) {
            printReport(printer, *report);
        }
    });
}

bool CMainFrame::printReport(QPrinter& printer) {
    std::optional<CInstallationReport> report;
    CCommandGuard::runQuiet(this, [this, &report] { report = askReport(); });
    return report && printReport(printer, *report);
}

bool CMainFrame::printReport(QPrinter& printer, const CInstallationReport& report) {
    bool printed = false;
    CCommandGuard::run(this, [this, &printer, &printed, &report] {
        printed = report.print(printer);
        if (!printed) {
            CMessageBox::error(this, translate("Nie można wydrukować raportu."));
        }
    });
    return printed;
}

void CMainFrame::onSaveSettings() {
    CCommandGuard::run(this, [this] {
        if (m_document.saveSettings() == SETTINGS_FILE_OK) {
            noteDone(CStatusTexts::SETTINGS_SAVED);
        }
    });
}

void CMainFrame::noteDone(int statusTextId, const std::string& path) {
    if (bottomView() != nullptr) {
        const std::string text = CStatusTexts().text(statusTextId);
        bottomView()->showNotice(QString::fromStdString(path.empty() ? text : text + ": " + path));
    }
}

void CMainFrame::onAbout() {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(CMessageBox::caption()),
                    QStringLiteral("ORVEN ") + QCoreApplication::applicationVersion(),
                    QMessageBox::Ok, this);
    box.setIconPixmap(CStartPicture::emblem(64));
    box.exec();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (CCommandGuard::isRunning()) {
        // An operation on the controller is half done: let it finish first.
        event->ignore();
        return;
    }
    CInjectorSafety::restore(m_document, this, false);
    m_refreshTimer.stop();
    m_reconnectTimer.stop();
    m_probe.stop();
    m_document.stopDiagnostics();
    event->accept();
}
