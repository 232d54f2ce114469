/*
 * Builds the bottom strip of the main window. On the left are state fields for the connection,
 * errors and mode, with three mode buttons. On the right are six live value fields in two rows
 * with labels and units, and a note that can cover them for a time. Controls are created once in
 * design pixels and registered by id; initialUpdate then scales them, applies the language and
 * starts the connection. Each setter changes state flags and then calls showFieldStates, which
 * derives every state field's text and colours from those flags. Samples update the values and the
 * mode; the buttons switch mode through the current document only while it is live.
 */
#include "shell/bottomview.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "diag/diag.h"
#include "multilang/translate.h"
#include "shell/mainframe.h"
#include "shell/recordtexts.h"
#include "shell/textfit.h"
#include "ui/commandguard.h"
#include "ui/lpgdevdoc.h"
#include "ui/messagebox.h"
#include "ui/pagecolours.h"
#include "ui/qttextwindow.h"
#include "widgets/colourfield.h"
#include "widgets/scaledform.h"
#include "widgets/screeninfo.h"

namespace {

const QColor BLACK(0, 0, 0);
const QColor WHITE(255, 255, 255);
const QColor CONNECTED_GREY(140, 180, 140);
const QColor REPLAY_AMBER(230, 190, 110);
const QColor ALARM_RED(180, 0, 0);
const QColor NO_ERRORS_GREY(195, 195, 195);
// A state the controller has not told yet: neither the quiet nor the alarm colour.
const QColor UNKNOWN_GREY(192, 192, 192);
const QColor PETROL_RED(190, 0, 0);
const QColor LPG_BLUE(0, 0, 190);
const QColor VALUE_WHITE(255, 250, 250);
const QColor NOTICE_YELLOW(255, 255, 160);

// Design geometry (pixels of the 1024 x 746 screen model) of the strip's two groups: the state
// fields with the mode buttons on the left, two rows of three live values on the right.
const QRect CONNECTION_RECT(8, 6, 184, 26);
const QRect ERROR_RECT(198, 6, 94, 26);
const QRect MODE_RECT(8, 37, 284, 26);
// The buttons sit at x 8, 104 and 200 with width 92, so they have 4-pixel gaps. The last ends at
// 292, the right edge of MODE_RECT (8 + 284).
constexpr int BUTTON_TOP = 68;
constexpr int BUTTON_HEIGHT = 27;
constexpr int BUTTON_WIDTH = 92;
constexpr int BUTTON_LEFT[] = {8, 104, 200};

// Column c of the values starts at 306 + c × 237. Inside a cell the label spans 0 to 110, the
// value 112 to 200 and the unit 204 to 236. The third cell ends at 1017.
constexpr int VALUES_LEFT = 306;
constexpr int CELL_WIDTH = 237;
constexpr int ROW_TOP[] = {7, 53};
constexpr int ROW_HEIGHT = 40;
constexpr int LABEL_WIDTH = 110;
constexpr int VALUE_LEFT = 112;
constexpr int VALUE_WIDTH = 88;
constexpr int UNIT_LEFT = 204;
constexpr int UNIT_WIDTH = 32;
// A note covers both rows of live values.
const QRect NOTICE_RECT(VALUES_LEFT, 7, 3 * CELL_WIDTH - 2, 86);

struct valueCell_t {
    int labelId;  // 0: the label has no text in the table
    const char* label;
    int valueId;
    const char* initial;
    const char* unit;
};

// Laid out as on screen. Labels are Polish source texts with ids into the text table. The RPM
// label has id 0, so its text stays as written. An empty unit gets no unit label.
constexpr valueCell_t CELLS[2][3] = {
    {{1107, "Czas benz.", CBottomView::PETROL_TIME_ID, "0.00", "ms"},
     {1109, "Czas LPG", CBottomView::LPG_TIME_ID, "0.00", "ms"},
     {0, "RPM", CBottomView::RPM_ID, "0000", ""}},
    {{1120, "Ciśnienie", CBottomView::PRESSURE_ID, "00", "kPa"},
     {1018, "T. reduktora", CBottomView::REDUCER_TEMPERATURE_ID, "00", "°C"},
     {1019, "Lambda", CBottomView::LAMBDA_ID, "0.0", "V"}},
};

// Takes the Polish source text and returns the current language's text as a QString.
QString translated(const char* polish) {
    return QString::fromStdString(translate(polish));
}

}  // namespace

CBottomView::CBottomView(CMainFrame& frame, QWidget* parent) : QWidget(parent), m_frame(frame) {
    // Sized in design pixels; CScaledForm::scaleForm in initialUpdate rescales the strip for the
    // screen.
    resize(CScreenInfo::DESIGN_WIDTH, DESIGN_HEIGHT);
    createControls();
}

QLabel* CBottomView::addLabel(int id, const char* polish, const QRect& rect,
                              Qt::Alignment alignment) {
    // Source texts are UTF-8 literals. Id 0 registers no control id, as used for the RPM label and
    // the units.
    auto* label = new QLabel(QString::fromUtf8(polish), this);
    label->setGeometry(rect);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    if (id != 0) {
        CQtTextWindow::setCtrlId(*label, id);
    }
    return label;
}

CColourField* CBottomView::addValue(int id, const char* initial, const QRect& rect) {
    auto* value = new CColourField(this);
    value->setText(QString::fromUtf8(initial));
    value->setGeometry(rect);
    value->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setColours(BLACK, VALUE_WHITE);
    CQtTextWindow::setCtrlId(*value, id);
    // field() looks controls up in m_fields, so only ids registered here or by the state lambda
    // are found there.
    m_fields.insert(id, value);
    return value;
}

QPushButton* CBottomView::addButton(int id, const char* polish, const QRect& rect) {
    auto* button = new QPushButton(QString::fromUtf8(polish), this);
    button->setGeometry(rect);
    // Keyboard Tab reaches the buttons, but a mouse click does not move focus to them.
    button->setFocusPolicy(Qt::TabFocus);
    CQtTextWindow::setCtrlId(*button, id);
    return button;
}

void CBottomView::createControls() {
    // Unlike values, state fields get no alignment or colours here; showFieldStates colours them.
    const auto state = [this](int id, const char* initial, const QRect& rect) {
        auto* stateField = new CColourField(this);
        stateField->setText(QString::fromUtf8(initial));
        stateField->setGeometry(rect);
        stateField->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        CQtTextWindow::setCtrlId(*stateField, id);
        m_fields.insert(id, stateField);
    };
    state(CONNECTION_ID, "Błąd komunikacji", CONNECTION_RECT);
    state(ERROR_ID, "BŁĄD", ERROR_RECT);
    state(MODE_ID, "BENZYNA", MODE_RECT);

    // One rectangle, shifted right to each button's column.
    const QRect buttonRect(0, BUTTON_TOP, BUTTON_WIDTH, BUTTON_HEIGHT);
    connect(addButton(PETROL_BUTTON_ID, "BENZYNA", buttonRect.translated(BUTTON_LEFT[0], 0)),
            &QPushButton::clicked, this, &CBottomView::onPetrolButton);
    connect(addButton(AUTO_BUTTON_ID, "AUTO", buttonRect.translated(BUTTON_LEFT[1], 0)),
            &QPushButton::clicked, this, &CBottomView::onAutoButton);
    connect(addButton(LPG_BUTTON_ID, "LPG", buttonRect.translated(BUTTON_LEFT[2], 0)),
            &QPushButton::clicked, this, &CBottomView::onLPGButton);

    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            const valueCell_t& cell = CELLS[row][column];
            const int left = VALUES_LEFT + column * CELL_WIDTH;
            const int top = ROW_TOP[row];
            addLabel(cell.labelId, cell.label, QRect(left, top, LABEL_WIDTH, ROW_HEIGHT),
                     Qt::AlignRight | Qt::AlignVCenter);
            addValue(cell.valueId, cell.initial,
                     QRect(left + VALUE_LEFT, top, VALUE_WIDTH, ROW_HEIGHT));
            if (cell.unit[0] != '\0') {
                addLabel(0, cell.unit, QRect(left + UNIT_LEFT, top, UNIT_WIDTH, ROW_HEIGHT),
                         Qt::AlignLeft | Qt::AlignVCenter);
            }
        }
    }

    m_notice = new CColourField(this);
    m_notice->setGeometry(NOTICE_RECT);
    m_notice->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_notice->setWordWrap(true);
    // Hidden until showNotice. The single-shot timer then clears and hides it again.
    m_notice->hide();
    m_noticeTimer.setSingleShot(true);
    // m_notice is the connection's context, so the connection ends if the note is destroyed.
    connect(&m_noticeTimer, &QTimer::timeout, m_notice, [this] {
        m_notice->clear();
        m_notice->hide();
    });
}

void CBottomView::showNotice(const QString& text) {
    m_notice->setColours(BLACK, NOTICE_YELLOW);
    QFont bold = m_labelFont;
    bold.setBold(true);
    const CTextFit::fit_t fitted =
        CTextFit::fit(bold, m_notice->contentsRect().adjusted(6, 2, -6, -2), Qt::AlignCenter, text);
    m_notice->setFont(fitted.font);
    m_notice->setText(text);
    m_notice->show();
    m_notice->raise();
    // repaint() draws the note at once rather than at the next pass of the event loop.
    m_notice->repaint();
    // Each call restarts the timer, so a newer note stays for the full NOTICE_MS.
    m_noticeTimer.start(NOTICE_MS);
}

QString CBottomView::notice() const {
    // A hidden note reads as empty, including after the timer has cleared it.
    return m_notice->isHidden() ? QString() : m_notice->text();
}

CColourField* CBottomView::field(int id) const {
    // Null for ids that are not in m_fields, such as buttons and labels.
    return m_fields.value(id, nullptr);
}

QPushButton* CBottomView::button(int id) const {
    return qobject_cast<QPushButton*>(CQtTextWindow::findControl(*this, id));
}

QString CBottomView::fieldText(int id) const {
    const auto* label = qobject_cast<const QLabel*>(CQtTextWindow::findControl(*this, id));
    return label != nullptr ? label->text() : QString();
}

void CBottomView::setFieldText(int id, const QString& value) {
    // Unknown ids are ignored.
    if (CColourField* f = field(id)) {
        if (f->text() != value) {
            f->setText(value);
        }
    }
}

void CBottomView::initialUpdate() {
    // Runs once; later calls return here.
    if (m_initialized) {
        return;
    }
    m_initialized = true;
    const CScreenInfo& screen = CScreenInfo::instance();
    // The fields start with their initial texts in the current language.
    setFieldText(CONNECTION_ID, translated("Błąd komunikacji"));
    setFieldText(MODE_ID, translated("BENZYNA"));
    setFieldText(ERROR_ID, translated("BŁĄD"));
    CScaledForm::scaleForm(*this, screen);

    m_valueFont = CScreenInfo::logicalFont(CScreenInfo::fontName(), screen.scaleFont(-24), 400);
    m_labelFont = font();
    m_stateFont = font();
    m_stateFont.setBold(true);
    CPageColours::apply(*this);
    // Disconnected, with the errors and mode unknown: applyLanguage's showFieldStates shows the
    // error and mode fields empty and grey until the controller reports them.
    m_connected = false;
    m_errors = false;
    m_errorsKnown = false;
    m_petrolLook = true;
    m_modeKnown = false;
    // Texts and fonts are set before startUp, so the connection result is shown in the current
    // language.
    applyLanguage();
    startUp();
}

void CBottomView::startUp() {
    CLPGDevDoc* doc = CLPGDevDoc::current();
    if (doc == nullptr) {
        return;
    }
    // The frame's language is applied before connecting.
    m_frame.applyLanguage();
    doc->connectAtStart();
    setConnected(doc->isConnected());
    if (doc->isConnected()) {
        doc->startDiagnostics();
    } else {
        // Without a connection, the frame tries again after SEARCH_AGAIN_MS.
        m_frame.startReconnectTimer(CMainFrame::SEARCH_AGAIN_MS);
    }
}

QString CBottomView::statusText(int id) const {
    return QString::fromStdString(m_statusTexts.text(id));
}

bool CBottomView::replaying() {
    const CLPGDevDoc* doc = CLPGDevDoc::current();
    return doc != nullptr && doc->isReplay();
}

void CBottomView::showFieldStates() {
    const bool replay = replaying();
    // The buttons and fonts change only when replay starts or ends, not on every call.
    if (replay != m_replayLook) {
        m_replayLook = replay;
        showReplayState();
    }
    if (replay) {
        // The samples come from a file: no controller is connected.
        setFieldText(CONNECTION_ID,
                     QString::fromStdString(CRecordTexts().text(CRecordTexts::PLAYING)));
        field(CONNECTION_ID)->setColours(BLACK, REPLAY_AMBER);
    } else {
        setFieldText(CONNECTION_ID, m_connected ? statusText(CStatusTexts::CONNECTED)
                                                : translated("Błąd komunikacji"));
        field(CONNECTION_ID)->setColours(BLACK, m_connected ? CONNECTED_GREY : ALARM_RED);
    }

    // "No errors" or "Petrol" before the controller said so would be a claim about the car.
    if (!m_errorsKnown) {
        setFieldText(ERROR_ID, QString());
        field(ERROR_ID)->setColours(BLACK, UNKNOWN_GREY);
    } else {
        setFieldText(ERROR_ID, m_errors ? translated("BŁĄD") : statusText(CStatusTexts::NO_ERRORS));
        field(ERROR_ID)->setColours(BLACK, m_errors ? ALARM_RED : NO_ERRORS_GREY);
    }

    if (!m_modeKnown) {
        setFieldText(MODE_ID, QString());
        field(MODE_ID)->setColours(BLACK, UNKNOWN_GREY);
    } else {
        setFieldText(MODE_ID, m_petrolLook ? translated("BENZYNA") : translated("LPG"));
        // Petrol shows black on red; LPG shows white on blue.
        field(MODE_ID)->setColours(m_petrolLook ? BLACK : WHITE,
                                   m_petrolLook ? PETROL_RED : LPG_BLUE);
    }
}

void CBottomView::showReplayState() {
    // Nothing is sent to a controller while a recording plays: the buttons say why they do
    // nothing instead of answering with an error.
    const QString reason =
        m_replayLook
            ? QString::fromStdString(translate("Odtwarzanie nagrania: do sterownika nic nie jest "
                                               "wysyłane."))
            : QString();
    // button() can be null for an id, so each is checked.
    for (int id : {PETROL_BUTTON_ID, AUTO_BUTTON_ID, LPG_BUTTON_ID}) {
        if (QPushButton* modeButton = button(id)) {
            modeButton->setEnabled(!m_replayLook);
            modeButton->setToolTip(reason);
        }
    }
    // The connection field's possible texts differ between replay and live, so the fonts are
    // fitted again.
    fitTexts();
}

void CBottomView::setConnected(bool connected) {
    m_connected = connected;
    showFieldStates();
}

void CBottomView::setConnectionAdvice(const QString& advice) {
    // Does nothing when the connection field is absent.
    if (CColourField* connection = field(CONNECTION_ID)) {
        connection->setToolTip(advice);
    }
}

void CBottomView::setErrorIndicator(bool on) {
    m_errors = on;
    m_errorsKnown = true;
    showFieldStates();
}

void CBottomView::showPetrol() {
    m_petrolLook = true;
    m_modeKnown = true;
    showFieldStates();
}

void CBottomView::showLPG() {
    m_petrolLook = false;
    m_modeKnown = true;
    showFieldStates();
}

void CBottomView::applyLanguage() {
    CQtTextWindow window(*this);
    applyTexts(window);
    // The table wrote the initial texts into the state fields: show their states again.
    showFieldStates();
    // The buttons' reason in the new language too; the fonts fitted to the new texts.
    showReplayState();
}

void CBottomView::fitTexts() {
    // Value fields: the design's font unless a five-character value would not fit.
    const CColourField* sample = field(PETROL_TIME_ID);
    // A five-character sample "00.00" is fitted once, and the one font is given to all six value
    // fields so they match.
    const QRect valueArea = sample->contentsRect().adjusted(2, 0, -2, 0);
    const QFont values =
        CTextFit::fit(m_valueFont, valueArea, Qt::AlignRight, QStringLiteral("00.00"), false).font;
    for (int id :
         {PETROL_TIME_ID, LPG_TIME_ID, RPM_ID, PRESSURE_ID, REDUCER_TEMPERATURE_ID, LAMBDA_ID}) {
        field(id)->setFont(values);
    }
    // State fields: the longer of each field's texts.
    const auto fitState = [this](int id, const QString& a, const QString& b) {
        CColourField* f = field(id);
        // The longer text is chosen by character count, not by measured width.
        const QString& longer = a.size() >= b.size() ? a : b;
        f->setFont(CTextFit::fit(m_stateFont, f->contentsRect().adjusted(2, 0, -2, 0),
                                 Qt::AlignCenter, longer, false)
                       .font);
    };
    // During replay the connection field only ever shows the playing text.
    if (m_replayLook) {
        const QString playing = QString::fromStdString(CRecordTexts().text(CRecordTexts::PLAYING));
        fitState(CONNECTION_ID, playing, playing);
    } else {
        fitState(CONNECTION_ID, translated("Błąd komunikacji"),
                 statusText(CStatusTexts::CONNECTED));
    }
    fitState(ERROR_ID, translated("BŁĄD"), statusText(CStatusTexts::NO_ERRORS));
    fitState(MODE_ID, translated("BENZYNA"), translated("LPG"));
    // Labels and buttons: their own texts.
    const auto labels = findChildren<QLabel*>();
    for (QLabel* label : labels) {
        // The value and state fields and the note are CColourField labels too. They are skipped so
        // the fonts set above, and the note's own font from showNotice, stay as they are.
        if (qobject_cast<CColourField*>(label) != nullptr) {
            continue;
        }
        label->setFont(CTextFit::fit(m_labelFont, label->contentsRect(),
                                     static_cast<int>(label->alignment()), label->text())
                           .font);
    }
    const auto buttons = findChildren<QPushButton*>();
    for (QPushButton* b : buttons) {
        b->setFont(CTextFit::fit(m_labelFont, b->rect().adjusted(4, 2, -4, -2), Qt::AlignCenter,
                                 b->text(), false)
                       .font);
    }
}

void CBottomView::updateFromSample() {
    CLPGDevDoc* doc = CLPGDevDoc::current();
    if (doc == nullptr || !doc->isConnected()) {
        return;
    }
    diag_t sample{};
    // With no sample yet, the fields keep their previous texts.
    if (!doc->diagData().getLast(sample)) {
        return;
    }
    showSample(sample);
}

void CBottomView::showSample(const diag_t& sample) {
    // Decimals match the initial texts: 2 for the times in ms, 0 for RPM, pressure and
    // temperature, 1 for lambda volts.
    const double petrol = injectionTimeMs(sample.A(0));
    const double lpg = lpgTimeMs(sample.inj[0]);
    setFieldText(PETROL_TIME_ID, QString::asprintf("%.2f", petrol));
    setFieldText(LPG_TIME_ID, QString::asprintf("%.2f", lpg));
    setFieldText(RPM_ID, QString::asprintf("%.0f", engineRpm(sample.period)));
    setFieldText(PRESSURE_ID, QString::asprintf("%.0f", pressureKpa(sample.pressure)));
    setFieldText(REDUCER_TEMPERATURE_ID,
                 QString::asprintf("%.0f", static_cast<double>(temperatureC(sample.reducerTempr))));
    setFieldText(LAMBDA_ID, QString::asprintf("%.1f", inputVolts(sample.lambda)));
    // Mode 2 shows petrol; any other mode value shows LPG.
    const bool petrolLook = sample.mode == 2;
    // !m_modeKnown makes the first sample set the mode even when it equals the petrol default.
    if (petrolLook != m_petrolLook || !m_modeKnown) {
        m_petrolLook = petrolLook;
        m_modeKnown = true;
        showFieldStates();
    }
}

// operation is the document's switch and returns success. toLPG chooses what is shown after a
// success, and failure is a Polish source text translated for the error box. The AUTO button
// passes false, so it shows petrol until a sample reports the mode.
void CBottomView::switchMode(bool (CLPGDevDoc::*operation)(), bool toLPG, const char* failure) {
    CLPGDevDoc* doc = CLPGDevDoc::current();
    // A recording has no controller to switch: the disabled buttons say so.
    if (doc == nullptr || !doc->isConnected() || doc->isReplay()) {
        return;
    }
    bool switched = false;
    // When the guard's run returns false, nothing is shown and the fields stay as they were.
    if (!CCommandGuard::run(&m_frame, [&] { switched = (doc->*operation)(); })) {
        return;
    }
    if (!switched) {
        CMessageBox::error(&m_frame, translate(failure));
    } else if (toLPG) {
        showLPG();
    } else {
        showPetrol();
    }
}

void CBottomView::onPetrolButton() {
    switchMode(&CLPGDevDoc::workGas, false, "Nie powiodło się przełączenie na benzynę!");
}

void CBottomView::onAutoButton() {
    switchMode(&CLPGDevDoc::workAuto, false, "Nie powiodło się przełączenie w tryb AUTO!");
}

void CBottomView::onLPGButton() {
    switchMode(&CLPGDevDoc::workLPG, true, "Nie powiodło się przełączenie na LPG!");
}
