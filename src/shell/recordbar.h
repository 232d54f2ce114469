// The recording bar at the right end of the menu bar. With a controller (or in demonstration mode)
// it records the diagnostic stream: a toggle, and while recording the state and elapsed time in
// red. When a recording is played it holds the playback controls instead: play or pause, 1x or 4x,
// and a slider that jumps to a time, with the position and length of the recording.
#pragma once

#include <QTimer>
#include <QToolBar>
#include <memory>
#include <optional>
#include <string>

#include "diag/samplecsv.h"
#include "shell/recordtexts.h"

class CLPGDevDoc;
class CMainFrame;
class CSampleRecorder;
class QLabel;
class QMenu;
class QSlider;
class QToolButton;

class CRecordBar : public QToolBar {
    Q_OBJECT

  public:
    static constexpr int UPDATE_MS = 250;
    static constexpr int SLIDER_WIDTH = 150;

    CRecordBar(CLPGDevDoc& document, QWidget* parent);
    ~CRecordBar() override;

    // "Open recording..." before the menu's last item; it opens the recording in a new window
    // of the program, so that a live session goes on beside it.
    void addMenuItems(QMenu& fileMenu);
    void applyLanguage();

    void startRecording();
    // Ends the recording and says in the status line where the file is.
    void stopRecording();
    bool recording() const { return m_recorder != nullptr; }
    const std::string& lastPath() const { return m_lastPath; }

    // The recording at path, or nothing with the reason shown.
    static std::optional<recording_t> readRecording(const std::string& path,
                                                    QWidget* owner = nullptr);
    // "mm:ss" of a time in ms.
    static QString clockText(int64_t ms);

  private:
    CMainFrame* mainFrame() const;
    void stopQuietly();
    void reserveWidths();
    void fitMenuBar();
    void onRecordToggled(bool on);
    void onOpenRecording();
    void updateState();
    void updateReplay();
    QString text(int id) const;

    CLPGDevDoc& m_document;
    CRecordTexts m_texts;
    QTimer m_timer;
    std::shared_ptr<CSampleRecorder> m_recorder;
    std::string m_lastPath;
    QAction* m_openAction = nullptr;

    QToolButton* m_record = nullptr;
    QLabel* m_state = nullptr;
    QToolButton* m_play = nullptr;
    QToolButton* m_speed = nullptr;
    QSlider* m_jump = nullptr;
    QLabel* m_time = nullptr;
    QToolButton* m_plots = nullptr;
    QAction* m_recordItems[2] = {};
    QAction* m_replayItems[4] = {};
};
