// The one document of the program, which is at the same time the device object: every page
// reaches the controller, the settings record and the sample buffer through it. The document
// is the current document from its creation to its destruction.
#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <string>

#include "link/lpgdevice.h"
#include "ui/commandids.h"

class CThreadManager;

class CLPGDevDoc : public QObject, public CLPGDevice {
    Q_OBJECT

  public:
    // Workers of the diagnostic stream go to threads, which must outlive the document.
    explicit CLPGDevDoc(CThreadManager& threads);
    // Stops and waits for the diagnostic reader before any member goes.
    ~CLPGDevDoc() override;

    // The current document, or nullptr when there is none.
    static CLPGDevDoc* current();

    const QString& title() const { return m_title; }
    void setTitle(const QString& title);

    // Set by the access code of the service pages; never cleared during the run.
    bool hiddenFeatures() const { return m_hiddenFeatures; }
    void enableHiddenFeatures() { m_hiddenFeatures = true; }

    // Demonstration mode at once at start-up, without any search.
    void setStartInDemonstration(bool demonstration) { m_startInDemonstration = demonstration; }
    // A recording played as the controller from the start, without any search; name is its
    // file's, for the window's title.
    void setStartInReplay(recording_t recording, QString name) {
        m_startReplay = std::move(recording);
        m_replayName = std::move(name);
    }
    // The file name of the recording played, or an empty text.
    const QString& replayName() const { return m_replayName; }
    // The connection at start-up: the search behind the splash window and the no-connection
    // question, or demonstration mode at once. True when connected.
    bool connectAtStart();

    // Starts the diagnostic reader (and with it the refresh timer) when the controller serves
    // samples.
    using CLPGDevice::startDiagnostics;
    bool startDiagnostics();

    // A command of the "Język" menu: nothing when the language is already current.
    void onLanguageCommand(int language);
    // Makes the language current, rebuilds the error decoders in it and lets the main window
    // show it everywhere (languageChanged).
    void setLanguage(int language);
    // Asks the main window for another page (pageRequested); a page that asks from its own
    // handler queues the request, because the switch destroys it.
    void requestPage(commands::toolCommand_t page) { emit pageRequested(page); }

    // The folder of the settings files, created when missing.
    std::string getSettingsFolder() const;

  signals:
    void titleChanged(const QString& title);
    // A recording is being played in place of a controller.
    void replayStarted();
    // The language has changed: the main window translates its menu, toolbar, page and status
    // bar at once.
    void languageChanged();
    void pageRequested(commands::toolCommand_t page);

  private:
    CThreadManager& m_threads;
    QString m_title;
    bool m_hiddenFeatures = false;
    bool m_startInDemonstration = false;
    std::optional<recording_t> m_startReplay;
    QString m_replayName;
};
