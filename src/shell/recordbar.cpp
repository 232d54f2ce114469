#include "shell/recordbar.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QSlider>
#include <QToolButton>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>

#include "diag/replayplayer.h"
#include "diag/samplerecorder.h"
#include "errors/ierror.h"
#include "multilang/translate.h"
#include "shell/lpgdevdoc.h"
#include "shell/mainframe.h"
#include "shell/messagebox.h"

namespace {

const char* const LANGUAGE_CODES[] = {"pl", "en", "ru", "it", "de"};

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
    m_recordItems[0] = addWidget(m_record);
    m_state = new QLabel(this);
    m_state->setContentsMargins(8, 0, 8, 0);
    m_recordItems[1] = addWidget(m_state);
    connect(m_record, &QToolButton::toggled, this, &CRecordBar::onRecordToggled);

    m_play = new QToolButton(this);
    m_replayItems[0] = addWidget(m_play);
    m_speed = new QToolButton(this);
    m_replayItems[1] = addWidget(m_speed);
    m_jump = new QSlider(Qt::Horizontal, this);
    m_jump->setMinimumWidth(240);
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
            player->setSpeed(player->speed() == 1 ? 4 : 1);
            updateReplay();
        }
    });
    // Moving the slider by hand jumps; the timer's own moves are not jumps.
    connect(m_jump, &QSlider::sliderReleased, this, [this] {
        if (CReplayPlayer* player = m_document.replay()) {
            player->seek(int64_t{m_jump->value()} * 1000);
            updateReplay();
        }
    });
    connect(m_jump, &QSlider::actionTriggered, this, [this](int action) {
        CReplayPlayer* player = m_document.replay();
        if (player && action != QAbstractSlider::SliderMove && !m_jump->isSliderDown()) {
            player->seek(int64_t{m_jump->sliderPosition()} * 1000);
        }
    });

    addSeparator();
    m_plots = new QToolButton(this);
    m_plots->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addWidget(m_plots);
    connect(m_plots, &QToolButton::clicked, this, [this] {
        if (auto* frame = qobject_cast<CMainFrame*>(parentWidget())) {
            frame->showView(commands::VIEW_PLOTS);
        }
    });

    m_timer.setInterval(UPDATE_MS);
    connect(&m_timer, &QTimer::timeout, this, &CRecordBar::updateState);
    connect(&m_document, &CLPGDevDoc::replayStarted, this, &CRecordBar::updateState);
    applyLanguage();
}

CRecordBar::~CRecordBar() {
    m_document.setRecorder(nullptr);
}

QString CRecordBar::text(int id) const {
    return QString::fromStdString(m_texts.text(id));
}

void CRecordBar::addMenuItems(QMenu& fileMenu) {
    m_openAction = new QAction(&fileMenu);
    const QList<QAction*> items = fileMenu.actions();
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
    updateState();
}

void CRecordBar::onRecordToggled(bool on) {
    if (on && !m_recorder) {
        startRecording();
    } else if (!on && m_recorder) {
        stopRecording();
    }
}

void CRecordBar::startRecording() {
    if (m_document.isReplay()) {
        CMessageBox::information(parentWidget(), m_texts.text(CRecordTexts::NOT_IN_REPLAY));
        m_record->setChecked(false);
        return;
    }
    const std::time_t now = std::time(nullptr);
    const settings_t& record = m_document.settings();
    const std::string path =
        CSampleRecorder::folder() + "/" + CSampleRecorder::fileName(record.m_devInfo.m_serial, now);
    const std::string program = "ORVEN " + QCoreApplication::applicationVersion().toStdString();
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
    m_lastPath = path;
    m_document.setRecorder(m_recorder);
    m_record->setChecked(true);
    updateState();
}

void CRecordBar::stopRecording() {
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
    if (ticking != m_timer.isActive()) {
        ticking ? m_timer.start() : m_timer.stop();
    }
    // Four times a second: touch the widgets only when what they show changes, since a new
    // style sheet or visibility lays the bar out again.
    for (QAction* item : m_recordItems) {
        if (item->isVisible() == replay) {
            item->setVisible(!replay);
        }
    }
    for (QAction* item : m_replayItems) {
        if (item->isVisible() != replay) {
            item->setVisible(replay);
        }
    }
    if (replay) {
        updateReplay();
        return;
    }
    if (m_recorder && !m_recorder->recording()) {
        // The disk is full or the folder is gone: what was written stays.
        const std::string reason = m_recorder->failure();
        stopRecording();
        CMessageBox::error(parentWidget(), m_texts.text(CRecordTexts::STOPPED) + ": " + reason +
                                               "\n" + m_texts.text(CRecordTexts::KEPT_IN) + ": " +
                                               m_lastPath);
        return;
    }
    const QString style =
        m_recorder ? QStringLiteral("color: #c00000; font-weight: bold;") : QString();
    if (m_state->styleSheet() != style) {
        m_state->setStyleSheet(style);
    }
    m_state->setText(m_recorder ? text(CRecordTexts::RECORDING) + QStringLiteral(" ") +
                                      clockText(m_recorder->elapsedMs())
                                : QString());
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
    m_jump->setMaximum(static_cast<int>(duration / 1000));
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
    if (file.isEmpty() || !readRecording(file.toStdString(), parentWidget())) {
        return;
    }
    const int language = getLanguage();
    QStringList arguments{QStringLiteral("--replay"), file};
    if (language >= 0 && language < 5) {
        arguments << QStringLiteral("--lang") << QString::fromLatin1(LANGUAGE_CODES[language]);
    }
    QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments);
}

std::optional<recording_t> CRecordBar::readRecording(const std::string& path, QWidget* owner) {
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
    const int64_t seconds = ms / 1000;
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}
