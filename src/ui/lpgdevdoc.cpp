/*
 * Keeps the current document in a file-level pointer that the constructor sets and the destructor
 * clears only while it still points at the dying document. Start-up takes a queued recording
 * first, then demonstration mode, otherwise a real connection search. A language change rebuilds
 * the error decoders before the window is told.
 */
#include "ui/lpgdevdoc.h"

#include "multilang/translate.h"
#include "platform/folders.h"

namespace {

CLPGDevDoc* currentDocument = nullptr;

}  // namespace

CLPGDevDoc::CLPGDevDoc(CThreadManager& threads)
    : m_threads(threads), m_title(QString::fromStdString(translate("Menu główne"))) {
    currentDocument = this;
}

CLPGDevDoc::~CLPGDevDoc() {
    stopDiagnostics();
    setHooks(nullptr);
    // A document destroyed after a newer one was created must not clear the newer one's pointer.
    if (currentDocument == this) {
        currentDocument = nullptr;
    }
}

CLPGDevDoc* CLPGDevDoc::current() {
    return currentDocument;
}

void CLPGDevDoc::setTitle(const QString& title) {
    if (title == m_title) {
        return;
    }
    m_title = title;
    emit titleChanged(m_title);
}

bool CLPGDevDoc::connectAtStart() {
    // The queued recording is used once: reset empties the optional, so a later call takes the
    // demonstration or connection path. Decoders are built before the replay starts.
    if (m_startReplay) {
        buildDecoders();
        enterReplay(std::move(*m_startReplay));
        m_startReplay.reset();
        emit replayStarted();
        // The title names the recording from now on.
        emit titleChanged(m_title);
        return isConnected();
    }
    if (!m_startInDemonstration) {
        return CLPGDevice::connect();
    }
    buildDecoders();
    enterDemo();
    return isConnected();
}

bool CLPGDevDoc::startDiagnostics() {
    return startDiagnostics(m_threads);
}

void CLPGDevDoc::onLanguageCommand(int language) {
    // Choosing the current language does nothing: no decoder rebuild and no languageChanged
    // signal.
    if (language == getLanguage()) {
        return;
    }
    setLanguage(language);
}

void CLPGDevDoc::setLanguage(int language) {
    setCurrentLanguage(language);
    // Cleared and rebuilt only after the language is current, so the decoders use it; the signal
    // comes last, when they are ready.
    clearDecoders();
    buildDecoders();
    emit languageChanged();
}

std::string CLPGDevDoc::getSettingsFolder() const {
    return settingsFolder().string();
}
