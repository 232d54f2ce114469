/*
 * A toolbar placed as the menu bar's corner widget that records live samples to a file and
 * controls a replay of one. In normal mode it shows a checkable record button and, while
 * recording, a running clock. In replay mode those hide, and play, speed, a position slider and a
 * time label show instead. The recorder is shared with the document through setRecorder and
 * dropped from both when recording stops. A timer runs only while recording or replaying and
 * drives updateState, which swaps the visible groups, stops on a recorder failure and refits the
 * menu bar. Opening a recording starts another instance of the program in replay mode.
 */
#include "shell/recordbar.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QResizeEvent>
#include <QSlider>
#include <QToolButton>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>

#include "diag/replayplayer.h"
#include "diag/samplerecorder.h"
#include "errors/ierror.h"
#include "multilang/translate.h"
#include "shell/bottomview.h"
#include "shell/mainframe.h"
#include "ui/lpgdevdoc.h"
#include "ui/messagebox.h"

namespace {

// Indexed by getLanguage's result to pick the --lang argument for a replay instance; an index
// outside the five entries passes no language.
const char* const LANGUAGE_CODES[] = {"pl", "en", "ru", "it", "de"};

// Formats the local start time for the recording's description; localtime_r fills the caller's
// struct instead of a shared static one.
std::string startedText(std::time_t start) {
    std::tm local{};
    localtime_r(&start, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace

CRecordBar::CRecordBar(CLPGDevDoc& document, QWidget* parent)
    : QToolBar(QStringLiteral("ORVEN recording"), parent), m_document(document) {
    setObjectName(QStringLiteral("recordBar"));
    setMovable(false);
    setFloatable(false);
    setContextMenuPolicy(Qt::PreventContextMenu);

    m_record = new QToolButton(this);
    m_record->setCheckable(true);
    m_record->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // In a toolbar, visibility is set through the returned actions rather than the widgets, so
    // they are kept for updateState.
    m_recordItems[0] = addWidget(m_record);
    m_state = new QLabel(this);
    m_state->setContentsMargins(8, 0, 8, 0);
    m_state->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    m_recordItems[1] = addWidget(m_state);
    connect(m_record, &QToolButton::toggled, this, &CRecordBar::onRecordToggled);

    m_play = new QToolButton(this);
    m_replayItems[0] = addWidget(m_play);
    m_speed = new QToolButton(this);
    m_replayItems[1] = addWidget(m_speed);
    m_jump = new QSlider(Qt::Horizontal, this);
    // Narrow enough that the playback's controls and the menus share an 800-pixel window.
    m_jump->setFixedWidth(SLIDER_WIDTH);
    m_replayItems[2] = addWidget(m_jump);
    m_time = new QLabel(this);
    m_time->setContentsMargins(8, 0, 8, 0);
    m_replayItems[3] = addWidget(m_time);
    connect(m_play, &QToolButton::clicked, this, [this] {
        if (CReplayPlayer* player = m_document.replay()) {
            player->setPaused(!player->paused());
            updateReplay();
        }
    });
    connect(m_speed, &QToolButton::clicked, this, [this] {
        if (CReplayPlayer* player = m_document.replay()) {
            // Toggles between normal and four-times speed; any speed other than 1 goes back to 1.
            player->setSpeed(player->speed() == 1 ? 4 : 1);
            updateReplay();
        }
    });
    // Moving the slider by hand jumps; the timer's own moves are not jumps.
    connect(m_jump, &QSlider::sliderReleased, this, [this] {
        if (CReplayPlayer* player = m_document.replay()) {
            // Slider units are seconds and the player's positions are milliseconds, so 90 on the
            // slider seeks to 90000.
            player->seek(int64_t{m_jump->value()} * 1000);
            updateReplay();
        }
    });
    connect(m_jump, &QSlider::actionTriggered, this, [this](int action) {
        CReplayPlayer* player = m_document.replay();
        // Clicks on the groove and keyboard steps seek here, while drags are left to
        // sliderReleased; setValue from updateReplay triggers no action.
        if (player && action != QAbstractSlider::SliderMove && !m_jump->isSliderDown()) {
            player->seek(int64_t{m_jump->sliderPosition()} * 1000);
        }
    });

    addSeparator();
    m_plots = new QToolButton(this);
    m_plots->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addWidget(m_plots);
    // The menu bar holds the bar as its corner widget: the frame is the window.
    connect(m_plots, &QToolButton::clicked, this, [this] {
        if (CMainFrame* frame = mainFrame()) {
            frame->showView(commands::VIEW_PLOTS);
        }
    });

    // Started and stopped only in updateState, depending on whether anything moves by itself.
    m_timer.setInterval(UPDATE_MS);
    connect(&m_timer, &QTimer::timeout, this, &CRecordBar::updateState);
    // A replay that begins elsewhere switches the bar to its replay layout at once.
    connect(&m_document, &CLPGDevDoc::replayStarted, this, &CRecordBar::updateState);
    applyLanguage();
}

CRecordBar::~CRecordBar() {
    // Detaches the recorder from the document so that no samples reach it once the bar is gone.
    m_document.setRecorder(nullptr);
}

CMainFrame* CRecordBar::mainFrame() const {
    // Null when the bar's window is not a CMainFrame.
    return qobject_cast<CMainFrame*>(window());
}

QString CRecordBar::text(int id) const {
    return QString::fromStdString(m_texts.text(id));
}

void CRecordBar::addMenuItems(QMenu& fileMenu) {
    m_openAction = new QAction(&fileMenu);
    const QList<QAction*> items = fileMenu.actions();
    // The new item and then a separator go before the last existing item, or are appended when the
    // menu is empty. The list is taken before inserting, so both calls use the same last item.
    fileMenu.insertAction(items.isEmpty() ? nullptr : items.last(), m_openAction);
    fileMenu.insertSeparator(items.isEmpty() ? nullptr : items.last());
    connect(m_openAction, &QAction::triggered, this, &CRecordBar::onOpenRecording);
    applyLanguage();
}

void CRecordBar::applyLanguage() {
    m_record->setText(QStringLiteral("\u25CF ") + text(CRecordTexts::RECORD));
    m_record->setToolTip(text(CRecordTexts::RECORD_TIP));
    m_speed->setToolTip(text(CRecordTexts::SPEED_TIP));
    m_plots->setText(text(CRecordTexts::PLOTS));
    m_plots->setToolTip(text(CRecordTexts::PLOTS_TIP));
    m_jump->setToolTip(text(CRecordTexts::JUMP_TIP));
    if (m_openAction) {
        m_openAction->setText(text(CRecordTexts::OPEN_RECORDING));
    }
    // Widths depend on the new texts, so they are reserved before updateState refills the labels.
    reserveWidths();
    updateState();
}

void CRecordBar::reserveWidths() {
    // The texts that change while the bar is shown get the room of their longest form, so
    // that the clock's ticking and play or pause neither move the buttons nor widen the bar.
    const auto reserve = [](auto& widget, const QStringList& texts) {
        const QString shown = widget.text();
        widget.setMinimumWidth(0);
        int widest = 0;
        for (const QString& text : texts) {
            widget.setText(text);
            widest = std::max(widest, widget.sizeHint().width());
        }
        widget.setText(shown);
        widget.setMinimumWidth(widest);
    };
    // Sized for up to three minute digits, as in 125:07.
    reserve(*m_state, {text(CRecordTexts::RECORDING) + QStringLiteral(" 000:00")});
    reserve(*m_time, {text(CRecordTexts::REPLAY) + QStringLiteral(" 000:00 / 000:00")});
    reserve(*m_play,
            {QStringLiteral("\u25B6 ") + text(CRecordTexts::PLAY), text(CRecordTexts::PAUSE)});
}

void CRecordBar::fitMenuBar() {
    // The menu bar gives its corner widget the width it asks for only when it lays itself
    // out: after a new language, a recording that starts or ends, or a replay.
    auto* menuBar = qobject_cast<QMenuBar*>(parentWidget());
    // Nothing to do when the bar is not inside a menu bar or already has the width it asks for.
    if (menuBar == nullptr || sizeHint().width() == width()) {
        return;
    }
    // A resize event of unchanged size makes the menu bar lay itself out again and give the corner
    // widget its new size hint.
    QResizeEvent relayout(menuBar->size(), menuBar->size());
    QCoreApplication::sendEvent(menuBar, &relayout);
}

void CRecordBar::onRecordToggled(bool on) {
    // Only a change of state acts, so the setChecked calls inside startRecording and stopQuietly,
    // which may fire toggled again, do nothing more.
    if (on && !m_recorder) {
        startRecording();
    } else if (!on && m_recorder) {
        stopRecording();
    }
}

void CRecordBar::startRecording() {
    // Recording is refused during a replay, and the button is unchecked again.
    if (m_document.isReplay()) {
        CMessageBox::information(parentWidget(), m_texts.text(CRecordTexts::NOT_IN_REPLAY));
        m_record->setChecked(false);
        return;
    }
    const std::time_t now = std::time(nullptr);
    const settings_t& record = m_document.settings();
    // The file name is built from the device serial and the start time, inside the recorder's
    // folder.
    const std::string path =
        CSampleRecorder::folder() + "/" + CSampleRecorder::fileName(record.m_devInfo.m_serial, now);
    const std::string program = "ORVEN " + QCoreApplication::applicationVersion().toStdString();
    // A recorder that cannot start throws IError; the button returns to unchecked, and neither the
    // document nor m_lastPath changes.
    try {
        m_recorder = std::make_shared<CSampleRecorder>(
            path, CSampleCsv::describe(record, program, startedText(now)),
            CSampleCsv::channelCount(record.m_devInfo.m_injCount));
    } catch (const IError& error) {
        CMessageBox::error(parentWidget(),
                           m_texts.text(CRecordTexts::CANNOT_START) + ": " + error.getReason());
        m_record->setChecked(false);
        return;
    }
    // Kept after stopping, so the saved or kept file can be named to the user.
    m_lastPath = path;
    m_document.setRecorder(m_recorder);
    m_record->setChecked(true);
    updateState();
}

void CRecordBar::stopRecording() {
    stopQuietly();
    // Where the file is: the folder is one the mechanic does not know by heart.
    CMainFrame* frame = mainFrame();
    if (frame != nullptr && frame->bottomView() != nullptr) {
        frame->bottomView()->showNotice(text(CRecordTexts::SAVED_IN) + QStringLiteral(": ") +
                                        QString::fromStdString(m_lastPath));
    }
}

void CRecordBar::stopQuietly() {
    m_document.setRecorder(nullptr);
    // The last owner: the writer empties the queue and closes the file here.
    m_recorder.reset();
    m_record->setChecked(false);
    updateState();
}

void CRecordBar::updateState() {
    const bool replay = m_document.isReplay();
    // Only a recording's clock and a playback move on their own: otherwise the bar changes
    // only through the calls above, and an idle program is not woken four times a second.
    const bool ticking = replay || m_recorder != nullptr;
    // Changed only on a change of state, because start on a running timer would restart its
    // interval.
    if (ticking != m_timer.isActive()) {
        ticking ? m_timer.start() : m_timer.stop();
    }
    // Four times a second: touch the widgets only when what they show changes, since a new
    // visibility lays the bar out again.
    if (m_recordItems[0]->isVisible() == replay) {
        m_recordItems[0]->setVisible(!replay);
    }
    if (replay && m_recordItems[1]->isVisible()) {
        m_recordItems[1]->setVisible(false);
    }
    for (QAction* item : m_replayItems) {
        if (item->isVisible() != replay) {
            item->setVisible(replay);
        }
    }
    if (replay) {
        updateReplay();
        fitMenuBar();
        return;
    }
    // A recorder that stopped by itself is found here on a timer tick. stopQuietly runs first and,
    // through updateState, stops the timer, so no further tick arrives here while the box is open.
    if (m_recorder && !m_recorder->recording()) {
        // The disk is full or the folder is gone: what was written stays.
        const std::string reason = m_recorder->failure();
        stopQuietly();
        CMessageBox::error(parentWidget(), m_texts.text(CRecordTexts::STOPPED) + ": " + reason +
                                               "\n" + m_texts.text(CRecordTexts::KEPT_IN) + ": " +
                                               m_lastPath);
        return;
    }
    // The indicator takes its room only while a recording runs.
    if (m_recordItems[1]->isVisible() != (m_recorder != nullptr)) {
        m_recordItems[1]->setVisible(m_recorder != nullptr);
    }
    // For example, 75500 ms elapsed shows the recording text followed by 01:15.
    m_state->setText(m_recorder ? text(CRecordTexts::RECORDING) + QStringLiteral(" ") +
                                      clockText(m_recorder->elapsedMs())
                                : QString());
    fitMenuBar();
}

void CRecordBar::updateReplay() {
    CReplayPlayer* player = m_document.replay();
    if (!player) {
        return;
    }
    m_play->setText(player->paused() ? QStringLiteral("\u25B6 ") + text(CRecordTexts::PLAY)
                                     : text(CRecordTexts::PAUSE));
    m_speed->setText(player->speed() == 1 ? QStringLiteral("1\u00D7") : QStringLiteral("4\u00D7"));
    const int64_t position = player->position();
    const int64_t duration = player->duration();
    // The slider's range is whole seconds, so a 125400 ms recording gives a maximum of 125.
    m_jump->setMaximum(static_cast<int>(duration / 1000));
    // While the user holds the slider, it keeps the user's position instead of the playing one.
    if (!m_jump->isSliderDown()) {
        m_jump->setValue(static_cast<int>(position / 1000));
    }
    m_time->setText(text(CRecordTexts::REPLAY) + QStringLiteral(" ") + clockText(position) +
                    QStringLiteral(" / ") + clockText(duration));
}

void CRecordBar::onOpenRecording() {
    const QString file = QFileDialog::getOpenFileName(
        parentWidget(), QString::fromUtf8(CMessageBox::caption()),
        QString::fromStdString(CSampleRecorder::folder()), text(CRecordTexts::FILE_FILTER));
    // A file that cannot be opened or parsed is reported, and no replay instance starts; only the
    // success of the read is used here.
    if (file.isEmpty() || !readRecording(file.toStdString(), parentWidget())) {
        return;
    }
    const int language = getLanguage();
    QStringList arguments{QStringLiteral("--replay"), file};
    if (language >= 0 && language < 5) {
        arguments << QStringLiteral("--lang") << QString::fromLatin1(LANGUAGE_CODES[language]);
    }
    // The replay runs in a separate process of the same program, given --replay with the file and,
    // when the index is valid, the current language.
    QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments);
}

std::optional<recording_t> CRecordBar::readRecording(const std::string& path, QWidget* owner) {
    // Static, so the texts come from a local table. Each failure shows an error box naming the
    // path and gives nullopt.
    const CRecordTexts texts;
    std::ifstream in(path);
    if (!in) {
        CMessageBox::error(owner, texts.text(CRecordTexts::CANNOT_READ) + ": " + path + ": " +
                                      std::strerror(errno));
        return std::nullopt;
    }
    try {
        return CSampleCsv::read(in);
    } catch (const IError& error) {
        CMessageBox::error(
            owner, texts.text(CRecordTexts::CANNOT_READ) + ": " + path + ": " + error.getReason());
    }
    return std::nullopt;
}

QString CRecordBar::clockText(int64_t ms) {
    // Whole seconds, with minutes padded to at least two digits: 75500 ms gives 01:15, and 7260000
    // ms gives 121:00.
    const int64_t seconds = ms / 1000;
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}
