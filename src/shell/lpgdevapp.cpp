#include "shell/lpgdevapp.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "about/programversion.h"
#include "multilang/translate.h"
#include "platform/folders.h"
#include "platform/locale.h"
#include "platform/portmap.h"
#include "platform/session.h"
#include "shell/commandlinetexts.h"
#include "shell/injectorsafety.h"
#include "shell/mainframe.h"
#include "shell/recordbar.h"
#include "shell/signalquit.h"
#include "ui/lpgdevdoc.h"
#include "widgets/screeninfo.h"

CLPGDevApp::CLPGDevApp(int& argc, char** argv) : QApplication(argc, argv) {
    // The pages are laid out and tested with Qt's own Fusion style; Windows' native style has
    // wider button margins and cuts the recording bar's buttons in the menu bar. A style the
    // user names (-style, QT_STYLE_OVERRIDE) still wins.
    const QStringList given = arguments();
    if (!given.contains(QStringLiteral("-style")) &&
        qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE")) {
        setStyle(QStringLiteral("Fusion"));
    }
    setApplicationName(QStringLiteral("ORVEN"));
    setApplicationVersion(QString::fromUtf8(programVersion().data(),
                                            static_cast<qsizetype>(programVersion().size())));
}

CLPGDevApp::~CLPGDevApp() {
    exitInstance();
}

int CLPGDevApp::runProgram(int argc, char** argv) {
    const std::vector<std::string> arguments = programArguments(argc, argv);
    startOptions_t options;
    std::string error;
    const CCommandLine::result_t parsed = CCommandLine::parse(arguments, options, error);
    setCurrentLanguage(options.language >= 0 ? options.language : startLanguage());
    const CCommandLineTexts texts;
    if (parsed != CCommandLine::result_t::run || !desktopSessionPresent(arguments)) {
        useParentConsole();
    }
    if (parsed == CCommandLine::result_t::help) {
        std::cout << texts.text(CCommandLineTexts::USAGE);
        return 0;
    }
    if (parsed == CCommandLine::result_t::version) {
        std::cout << versionText("orven");
        return 0;
    }
    if (parsed == CCommandLine::result_t::invalid) {
        std::cerr << texts.text(CCommandLineTexts::INVALID_ARGUMENT) << error << "\n"
                  << texts.text(CCommandLineTexts::USAGE);
        return 2;
    }
    if (!desktopSessionPresent(arguments)) {
        // The command-line tool installed beside this program, wherever that is.
        const std::filesystem::path folder = programFolder();
        std::cerr
            << texts.text(CCommandLineTexts::NO_DESKTOP)
            << (folder.empty() ? std::filesystem::path("orven-cli") : folder / "orven-cli").string()
            << "\n";
        return 1;
    }
    if (options.comPort != 0 && CPortMap().devicePath(options.comPort).empty()) {
        std::cerr << texts.text(CCommandLineTexts::NO_SUCH_PORT) << options.comPort << "\n";
    }
    CLPGDevApp app(argc, argv);
    return app.run(options);
}

int CLPGDevApp::run(const startOptions_t& options) {
    const CSignalQuit onSignal([this] { endOnSignal(); });
    const bool started = initInstance(options);
    if (m_endRequested) {
        exitInstance();
        return 0;
    }
    if (!started) {
        return 1;
    }
    m_inMessageLoop = true;
    const int code = exec();
    m_inMessageLoop = false;
    exitInstance();
    return code;
}

void CLPGDevApp::endOnSignal() {
    m_endRequested = true;
    // A question's own message loop would keep the program waiting for an answer; a closed
    // question is answered as with Escape, which never changes the controller. Bounded: a
    // window that refuses to close must not keep the signal waiting.
    for (int open = 0; open < 16; ++open) {
        QWidget* question = activeModalWidget();
        if (question == nullptr) {
            break;
        }
        if (auto* dialog = qobject_cast<QDialog*>(question)) {
            dialog->reject();
        } else {
            question->close();
        }
    }
    if (m_frame) {
        m_frame->close();
    }
    // Before the message loop runs, run() ends on m_endRequested instead.
    if (m_inMessageLoop) {
        quit();
    }
}

namespace {

// The Windows package carries the faces the program draws with in a fonts folder beside it;
// a Linux installation takes them from the system's font packages and has no such folder.
void addFontsBesideProgram() {
    const QDir fonts(QString::fromStdWString((programFolder() / "fonts").wstring()));
    for (const QFileInfo& face : fonts.entryInfoList({QStringLiteral("*.ttf")}, QDir::Files)) {
        QFontDatabase::addApplicationFont(face.absoluteFilePath());
    }
}

}  // namespace

bool CLPGDevApp::initInstance(const startOptions_t& options) {
    addFontsBesideProgram();
    CScreenInfo::instance();
    if (options.language >= 0) {
        setCurrentLanguage(options.language);
    }
    m_document = std::make_unique<CLPGDevDoc>(m_threads);
    m_document->setHooks(&m_hooks);
    if (options.timing) {
        m_document->setTiming(*options.timing);
    }
    std::string path = options.portPath;
    if (path.empty() && options.comPort != 0) {
        path = CPortMap().devicePath(options.comPort);
    }
    m_document->setExplicitPath(path);
    m_document->setStartInDemonstration(options.demonstration);
    if (!options.replay.empty()) {
        std::optional<recording_t> recording = CRecordBar::readRecording(options.replay);
        if (!recording || m_endRequested) {
            return false;
        }
        m_document->setStartInReplay(std::move(*recording),
                                     QFileInfo(QString::fromStdString(options.replay)).fileName());
    }

    m_frame = std::make_unique<CMainFrame>(*m_document);
    m_hooks.setMainFrame(m_frame.get());
    m_frame->initialUpdate();
    if (m_endRequested) {
        // Ended while the start-up question was open: the window is not shown.
        return false;
    }
    m_frame->placeOnScreen();
    showStartPage(options.page);
    return true;
}

void CLPGDevApp::showStartPage(int page) {
    if (page >= 0) {
        m_frame->showView(static_cast<commands::toolCommand_t>(page));
    }
}

void CLPGDevApp::exitInstance() {
    if (m_document && m_frame && m_frame->isVisible()) {
        // The program ends without its window's closing (a signal during a command).
        CInjectorSafety::restore(*m_document, m_frame.get(), false);
    }
    if (m_document) {
        // The reader may still ask the window for reconnection: it ends before anything goes.
        m_document->stopDiagnostics();
    }
    m_hooks.closeWait();
    m_hooks.closeSplash();
    m_hooks.setMainFrame(nullptr);
    m_frame.reset();
    m_document.reset();
    m_endRequested = false;
}
