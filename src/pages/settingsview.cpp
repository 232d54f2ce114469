/*
 * Builds the configuration page as fixed rows of labels, drop-down lists and check boxes, each
 * found again by its control id, and moves values between them and the document's settings record.
 * activateView fills the lists in the current language and then shows the record; updateView only
 * follows the connection state kept in m_shownConnected. A user's choice goes through onListChosen
 * or onCheckBoxClicked to one change method, which alters the record in place and writes it to the
 * controller. Plain list fields go through the LIST_FIELDS table, while the buzzer, the petrol
 * injection and the check boxes edit single bits of the record.
 */
#include "pages/settingsview.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <array>
#include <span>

#include "data/settingschoices.h"
#include "data/settingsframe.h"
#include "data/units.h"
#include "multilang/translate.h"
#include "ui/commandguard.h"
#include "ui/lpgdevdoc.h"
#include "ui/messagebox.h"
#include "ui/qttextwindow.h"
#include "widgets/strvaluecmbbox.h"
#include "widgets/valuecmbbox.h"

namespace {

// Polish source text, passed through translate when writeSettings reports a failed write.
const char* const WRITE_FAILED = "Nie powiodło się wpisanie ustawień do urządzenia!";

// The form in design pixels: a label column and a control column, one row per setting.
constexpr int ROW_TOP = 14;
// Rows are ROW_PITCH apart but ROW_HEIGHT tall, which leaves a 10-pixel gap; row 3 starts at 14 +
// 3 * 37 = 125.
constexpr int ROW_PITCH = 37;
constexpr int ROW_HEIGHT = 27;
constexpr int LABEL_LEFT = 40;
constexpr int LABEL_WIDTH = 560;
// The control column starts 20 pixels after the label column ends (40 + 560 = 600). Check boxes
// span from LABEL_LEFT to the right edge of a text list: 620 + 384 - 40 = 964 pixels wide.
constexpr int CONTROL_LEFT = 620;
constexpr int VALUE_WIDTH = 90;
constexpr int TEXT_WIDTH = 384;

// Rows from the top.
enum row_t : int {
    // Values run from 0 in this order and must match the row each control is placed on in
    // createControls; the rows without a label hold a check box spanning both columns.
    ROW_SWITCH_RPM,
    ROW_RPM_SIGNAL,
    ROW_SWITCH_TEMPERATURE,
    ROW_SWITCH_DELAY,
    ROW_PRESSURE_REF,
    ROW_SWITCH_PRESSURE,
    ROW_PRESSURE_AVERAGE,
    ROW_INJECTOR_TYPE,
    ROW_WARMING,
    ROW_MIN_LPG_TIME,
    ROW_LAMBDA_TYPE,
    ROW_PETROL_INJECTION,
    ROW_PLUS_12V,
    ROW_BUZZER,
    ROW_OVERCURRENT,
};

// Label ids of the rows with a list.
constexpr int SWITCH_RPM_LABEL = 1035;
constexpr int RPM_SIGNAL_LABEL = 1034;
constexpr int SWITCH_TEMPERATURE_LABEL = 1033;
constexpr int SWITCH_DELAY_LABEL = 1032;
constexpr int PRESSURE_REF_LABEL = 1031;
constexpr int SWITCH_PRESSURE_LABEL = 1030;
constexpr int PRESSURE_AVERAGE_LABEL = 1029;
constexpr int INJECTOR_TYPE_LABEL = 1028;
constexpr int MIN_LPG_TIME_LABEL = 1025;
constexpr int LAMBDA_TYPE_LABEL = 1036;
constexpr int PETROL_INJECTION_LABEL = 1037;

// The lists in the order in which they are rebuilt.
constexpr std::array<int, 12> REBUILD_ORDER = {
    CSettingsView::SWITCH_TEMPERATURE_ID, CSettingsView::SWITCH_RPM_ID,
    CSettingsView::SWITCH_DELAY_ID,       CSettingsView::PRESSURE_REF_ID,
    CSettingsView::SWITCH_PRESSURE_ID,    CSettingsView::PRESSURE_AVERAGE_ID,
    CSettingsView::LAMBDA_TYPE_ID,        CSettingsView::INJECTOR_TYPE_ID,
    CSettingsView::RPM_SIGNAL_ID,         CSettingsView::PETROL_INJECTION_ID,
    CSettingsView::MIN_LPG_TIME_ID,       CSettingsView::BUZZER_ID};

// One entry of a text list: value is what the list returns and what showRecord selects by; polish
// is the source text handed to translate.
struct textEntry_t {
    double value;
    const char* polish;
};

// Values are the codes that LIST_FIELDS stores in m_rpmDivider through toByte.
constexpr textEntry_t RPM_SIGNALS[] = {
    {1, "1 cewka na 1 cylinder"},  {2, "1 cewka na 2 cylindry"},  {3, "1 cewka na 3 cylindry"},
    {4, "1 cewka na 4 cylindry"},  {5, "1 cewka na 5 cylindrów"}, {6, "1 cewka na 6 cylindrów"},
    {7, "1 cewka na 8 cylindrów"},
};
constexpr textEntry_t INJECTOR_TYPES[] = {
    {INJECTOR_VALTEK_3_OHM, "VALTEK 3 OHM"},
    {INJECTOR_MATRIX, "MATRIX"},
    {INJECTOR_VALTEK_1_OHM, "VALTEK 1 OHM"},
};
// Listed out of code order; lists select by value, so the order only sets what the user sees.
constexpr textEntry_t LAMBDA_TYPES[] = {
    {1, "0 - 1 Volt"},
    {4, "0.8 - 1.6 Volt"},
    {2, "0 - 5 Volt"},
    {3, "5 - 0 Volt"},
};
// Not in LIST_FIELDS: the chosen code is packed into m_engineSignalBehavior by
// changePetrolInjection and read back with petrolInjectionType.
constexpr textEntry_t PETROL_INJECTIONS[] = {
    {FULL_SEQUENCE, "Pełna sekwencja"},
    {HALF_SEQUENCE, "Półsekwencja"},
    {NON_SEQUENCE, "Niesekwencja"},
};
// Values 0 and 1 stand for the BEHAVIOR_BUZZER_MODE1 bit clear or set, in both showRecord and
// changeBuzzer.
constexpr textEntry_t BUZZER_MODES[] = {
    {0, "Normalna"},
    {1, "Rozszerzona"},
};

// The lists whose value is stored in a field as it is (codes as bytes): the no-change check
// compares with the field, and a change is written at once.
struct listField_t {
    // Control id of the list; listField finds the entry by it.
    int id;
    // Reads the field as a double so that it can be compared with a list entry.
    double (*read)(const settings_t&);
    // Writes an entry's value into the field; the last three entries narrow it with toByte.
    void (*store)(settings_t&, double);
};

// The buzzer and petrol-injection lists have no entry, so listField returns nullptr for them and
// showRecord sets them separately.
constexpr listField_t LIST_FIELDS[] = {
    {CSettingsView::SWITCH_RPM_ID, [](const settings_t& s) { return s.m_switchRPM; },
     [](settings_t& s, double v) { s.m_switchRPM = v; }},
    {CSettingsView::SWITCH_TEMPERATURE_ID, [](const settings_t& s) { return s.m_switchTempr; },
     [](settings_t& s, double v) { s.m_switchTempr = v; }},
    {CSettingsView::SWITCH_DELAY_ID, [](const settings_t& s) { return s.m_switchDelay; },
     [](settings_t& s, double v) { s.m_switchDelay = v; }},
    {CSettingsView::PRESSURE_REF_ID, [](const settings_t& s) { return s.m_pressureRef; },
     [](settings_t& s, double v) { s.m_pressureRef = v; }},
    {CSettingsView::SWITCH_PRESSURE_ID, [](const settings_t& s) { return s.m_switchPressure; },
     [](settings_t& s, double v) { s.m_switchPressure = v; }},
    {CSettingsView::PRESSURE_AVERAGE_ID, [](const settings_t& s) { return s.m_pressAverageCount; },
     [](settings_t& s, double v) { s.m_pressAverageCount = v; }},
    {CSettingsView::MIN_LPG_TIME_ID, [](const settings_t& s) { return s.m_minLPGTime; },
     [](settings_t& s, double v) { s.m_minLPGTime = v; }},
    {CSettingsView::RPM_SIGNAL_ID,
     [](const settings_t& s) { return static_cast<double>(s.m_rpmDivider); },
     [](settings_t& s, double v) { s.m_rpmDivider = toByte(v); }},
    {CSettingsView::LAMBDA_TYPE_ID,
     [](const settings_t& s) { return static_cast<double>(s.m_lambdaType); },
     [](settings_t& s, double v) { s.m_lambdaType = toByte(v); }},
    {CSettingsView::INJECTOR_TYPE_ID,
     [](const settings_t& s) { return static_cast<double>(s.m_injectorType); },
     [](settings_t& s, double v) {
         s.m_injectorType = toByte(v);
         // Choosing an injector type also runs applyInjectorDefaults on the record; since
         // sameInController stores into a copy, the frames it compares include whatever that call
         // changes.
         applyInjectorDefaults(s);
     }},
};

// An entry stands for the record's value when the controller holds the same bytes for both:
// the switching speed goes out as an engine period, so 3500 rpm comes back as 3501.
bool sameInController(const listField_t& field, const settings_t& record, double entry) {
    if (entry == field.read(record)) {
        return true;
    }
    // A copy, so the check never alters the caller's record, even through a store with side
    // effects such as the injector type's.
    settings_t candidate = record;
    field.store(candidate, entry);
    // Equal frames mean that writing the entry would change nothing in the controller.
    return settingsToFrame(candidate) == settingsToFrame(record);
}

const listField_t* listField(int id) {
    for (const listField_t& field : LIST_FIELDS) {
        if (field.id == id) {
            return &field;
        }
    }
    // The buzzer and petrol-injection lists and the check boxes end here.
    return nullptr;
}

// Counts a double from the first value by the step while it does not pass the last, as the
// controller's tools always have (the 0.1 steps still reach 6.0).
void fillValues(CValueCmbBox& box, int precision, double first, double step, double last) {
    box.clear();
    // precision goes to the list with each value; SWITCH_RPM's 500 to 5000 by 100 gives 46
    // entries.
    for (double value = first; value <= last; value += step) {
        box.add(precision, value);
    }
}

void fillEntries(CStrValueCmbBox& box, std::span<const textEntry_t> entries) {
    // Entries get precision 0 and the text in the current language, so a rebuild after a language
    // change shows the new texts.
    box.clear();
    for (const textEntry_t& entry : entries) {
        box.add(0, entry.value, QString::fromStdString(translate(entry.polish)));
    }
    // The drop-down shows every entry whole, however long it is in this language.
    box.view()->setMinimumWidth(box.view()->sizeHintForColumn(0) + box.view()->frameWidth() * 2);
}

QRect rowRect(int row, int left, int width) {
    // Row 2 in the label column gives (40, 88, 560, 27).
    return {left, ROW_TOP + row * ROW_PITCH, width, ROW_HEIGHT};
}

}  // namespace

CSettingsView::CSettingsView(QWidget* parent) : CMainMenuView(parent) {
    // Controls are created empty here; activateView fills and shows them.
    createControls();
}

// ---- Controls -----------------------------------------------------------------------------

void CSettingsView::createControls() {
    // The ids given here are how later code reaches the controls: list, checkBox and findControl
    // look them up by id.
    addLabel(SWITCH_RPM_LABEL, ROW_SWITCH_RPM);
    addValueList(SWITCH_RPM_ID, ROW_SWITCH_RPM);
    addLabel(RPM_SIGNAL_LABEL, ROW_RPM_SIGNAL);
    addTextList(RPM_SIGNAL_ID, ROW_RPM_SIGNAL);
    addLabel(SWITCH_TEMPERATURE_LABEL, ROW_SWITCH_TEMPERATURE);
    addValueList(SWITCH_TEMPERATURE_ID, ROW_SWITCH_TEMPERATURE);
    addLabel(SWITCH_DELAY_LABEL, ROW_SWITCH_DELAY);
    addValueList(SWITCH_DELAY_ID, ROW_SWITCH_DELAY);
    addLabel(PRESSURE_REF_LABEL, ROW_PRESSURE_REF);
    addValueList(PRESSURE_REF_ID, ROW_PRESSURE_REF);
    addLabel(SWITCH_PRESSURE_LABEL, ROW_SWITCH_PRESSURE);
    addValueList(SWITCH_PRESSURE_ID, ROW_SWITCH_PRESSURE);
    addLabel(PRESSURE_AVERAGE_LABEL, ROW_PRESSURE_AVERAGE);
    addValueList(PRESSURE_AVERAGE_ID, ROW_PRESSURE_AVERAGE);
    addLabel(INJECTOR_TYPE_LABEL, ROW_INJECTOR_TYPE);
    addTextList(INJECTOR_TYPE_ID, ROW_INJECTOR_TYPE);
    addCheckBox(WARMING_ID, ROW_WARMING);
    addLabel(MIN_LPG_TIME_LABEL, ROW_MIN_LPG_TIME);
    addValueList(MIN_LPG_TIME_ID, ROW_MIN_LPG_TIME);
    addLabel(LAMBDA_TYPE_LABEL, ROW_LAMBDA_TYPE);
    addTextList(LAMBDA_TYPE_ID, ROW_LAMBDA_TYPE);
    addLabel(PETROL_INJECTION_LABEL, ROW_PETROL_INJECTION);
    addTextList(PETROL_INJECTION_ID, ROW_PETROL_INJECTION);
    addCheckBox(PLUS_12V_ID, ROW_PLUS_12V);
    addLabel(BUZZER_LABEL_ID, ROW_BUZZER);
    addTextList(BUZZER_ID, ROW_BUZZER);
    addCheckBox(OVERCURRENT_ID, ROW_OVERCURRENT);
}

QLabel* CSettingsView::addLabel(int id, int row) {
    auto* label = new QLabel(this);
    label->setGeometry(rowRect(row, LABEL_LEFT, LABEL_WIDTH));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    CQtTextWindow::setCtrlId(*label, id);
    return label;
}

void CSettingsView::addValueList(int id, int row) {
    auto* box = new CValueCmbBox(this);
    box->setGeometry(rowRect(row, CONTROL_LEFT, VALUE_WIDTH));
    CQtTextWindow::setCtrlId(*box, id);
    // QComboBox::activated fires only on a user's choice, also when the same entry is chosen
    // again, so filling and selecting in code never writes to the controller.
    connect(box, &QComboBox::activated, this, [this, id] { onListChosen(id); });
}

void CSettingsView::addTextList(int id, int row) {
    auto* box = new CStrValueCmbBox(this);
    box->setGeometry(rowRect(row, CONTROL_LEFT, TEXT_WIDTH));
    CQtTextWindow::setCtrlId(*box, id);
    connect(box, &QComboBox::activated, this, [this, id] { onListChosen(id); });
}

void CSettingsView::addCheckBox(int id, int row) {
    auto* box = new QCheckBox(this);
    box->setGeometry(rowRect(row, LABEL_LEFT, CONTROL_LEFT + TEXT_WIDTH - LABEL_LEFT));
    CQtTextWindow::setCtrlId(*box, id);
    // QCheckBox::clicked fires on a user's click and not on setChecked, so showRecord can set the
    // boxes without a write.
    connect(box, &QCheckBox::clicked, this, [this, id] { onCheckBoxClicked(id); });
}

QComboBox* CSettingsView::list(int id) const {
    // nullptr when no control has the id or it is not a combo box.
    return qobject_cast<QComboBox*>(CQtTextWindow::findControl(*this, id));
}

CValueCmbBox* CSettingsView::valueList(int id) const {
    // nullptr for a text list; listValue and showRecord rely on this to tell the two kinds apart.
    return qobject_cast<CValueCmbBox*>(list(id));
}

CStrValueCmbBox* CSettingsView::textList(int id) const {
    return qobject_cast<CStrValueCmbBox*>(list(id));
}

QCheckBox* CSettingsView::checkBox(int id) const {
    return qobject_cast<QCheckBox*>(CQtTextWindow::findControl(*this, id));
}

double CSettingsView::listValue(int id) const {
    if (const CValueCmbBox* values = valueList(id)) {
        return values->get();
    }
    if (const CStrValueCmbBox* texts = textList(id)) {
        return texts->get();
    }
    // changeField and changePetrolInjection treat a negative value as nothing chosen.
    return -1.0;
}

// ---- Activation ---------------------------------------------------------------------------

void CSettingsView::activateView() {
    CLPGDevDoc* doc = document();
    if (doc != nullptr) {
        doc->setTitle(QString::fromStdString(translate("Konfiguracja")));
    }
    showFeatureRows();
    CQtTextWindow window(*this);
    applyTexts(window);
    // Rebuilt before showRecord, which selects entries by value in the new lists.
    rebuildLists();
    showRecord();
    // Set here so that the next updateView compares against the state just shown.
    m_shownConnected = doc != nullptr && doc->isConnected();
    enableControls(*m_shownConnected);
}

void CSettingsView::updateView() {
    CLPGDevDoc* doc = document();
    const bool connected = doc != nullptr && doc->isConnected();
    // An optional<bool> equals a bool only when it holds that value, so a view never activated
    // always goes on below.
    if (m_shownConnected == connected) {
        return;
    }
    // A controller found again may be another one: its rows and record are shown afresh.
    const bool foundAgain = m_shownConnected.has_value() && connected;
    m_shownConnected = connected;
    if (foundAgain) {
        showFeatureRows();
        showRecord();
    }
    enableControls(connected);
}

void CSettingsView::showFeatureRows() {
    const CLPGDevDoc* doc = document();
    // Without a document no feature bit is set, so the buzzer row and the overcurrent box are
    // hidden.
    const uint32_t features = doc != nullptr ? doc->settings().m_devInfo.m_flags.flags1 : 0;
    const bool buzzer = (features & FLAGS1_BUZZER) != 0;
    CQtTextWindow::findControl(*this, BUZZER_LABEL_ID)->setVisible(buzzer);
    list(BUZZER_ID)->setVisible(buzzer);
    checkBox(OVERCURRENT_ID)->setVisible((features & FLAGS1_OVERCURRENT_DETECTION) != 0);
}

void CSettingsView::rebuildLists() {
    for (int id : REBUILD_ORDER) {
        QComboBox* box = list(id);
        // The index survives the refill, as after a language change; an index that no longer fits,
        // or none (-1), falls back to the first entry.
        const int remembered = box->currentIndex();
        fillList(id);
        box->setCurrentIndex(remembered >= 0 && remembered < box->count() ? remembered : 0);
    }
}

void CSettingsView::fillList(int id) {
    switch (id) {
        case SWITCH_TEMPERATURE_ID:
            fillValues(*valueList(id), 0, 0, 1, 70);
            break;
        case SWITCH_RPM_ID:
            fillValues(*valueList(id), 0, 500, 100, 5000);
            break;
        case SWITCH_DELAY_ID:
            fillValues(*valueList(id), 0, 0, 1, 120);
            break;
        case PRESSURE_REF_ID:
            fillValues(*valueList(id), 0, 50, 1, 200);
            break;
        case SWITCH_PRESSURE_ID:
            fillValues(*valueList(id), 0, 0, 1, 100);
            break;
        case PRESSURE_AVERAGE_ID: {
            CValueCmbBox& box = *valueList(id);
            box.clear();
            // Counting by the integer k computes each value as k * 0.1 directly, so no error piles
            // up over the 40 steps: 0.1 to 4.0 with one decimal.
            for (int k = 1; k <= 40; ++k) {
                box.add(1, k * 0.1);
            }
            break;
        }
        case MIN_LPG_TIME_ID:
            fillValues(*valueList(id), 1, 0.0, 0.1, 6.0);
            break;
        case LAMBDA_TYPE_ID:
            fillEntries(*textList(id), LAMBDA_TYPES);
            break;
        case INJECTOR_TYPE_ID:
            fillEntries(*textList(id), INJECTOR_TYPES);
            break;
        case RPM_SIGNAL_ID:
            fillEntries(*textList(id), RPM_SIGNALS);
            break;
        case PETROL_INJECTION_ID:
            fillEntries(*textList(id), PETROL_INJECTIONS);
            break;
        case BUZZER_ID:
            fillEntries(*textList(id), BUZZER_MODES);
            break;
        // Other ids leave the list as it is.
        default:
            break;
    }
}

void CSettingsView::showRecord() {
    const CLPGDevDoc* doc = document();
    // Without a document the lists keep the indexes that rebuildLists restored.
    if (doc == nullptr) {
        return;
    }
    const settings_t& record = doc->settings();
    // A value that no entry stands for is shown as it is, never as another entry.
    for (const listField_t& field : LIST_FIELDS) {
        const double value = field.read(record);
        // Value lists may fall back to an entry the controller stores identically; text lists
        // accept only the exact code.
        if (CValueCmbBox* values = valueList(field.id)) {
            // Example: a record holding 3501 rpm matches no entry exactly, but 3500 encodes to the
            // same frame and is selected.
            if (!values->select(value) && !values->selectWhere([&](double entry) {
                    return sameInController(field, record, entry);
                })) {
                values->showUnlisted(value);
            }
        } else if (!textList(field.id)->select(value)) {
            textList(field.id)->showUnlisted(value);
        }
    }
    // These two lists take their values from bits of the record; the buzzer list gets 1.0 or 0.0,
    // matching BUZZER_MODES.
    textList(PETROL_INJECTION_ID)->select(petrolInjectionType(record.m_engineSignalBehavior));
    textList(BUZZER_ID)->select((record.m_behaviorFlags & BEHAVIOR_BUZZER_MODE1) != 0 ? 1.0 : 0.0);
    checkBox(WARMING_ID)->setChecked((record.m_behaviorFlags & BEHAVIOR_INJECTOR_WARMING) != 0);
    checkBox(PLUS_12V_ID)
        ->setChecked((record.m_engineSignalBehavior & ENGINE_SIGNAL_PLUS_12V) != 0);
    checkBox(OVERCURRENT_ID)
        ->setChecked((record.m_behaviorFlags & BEHAVIOR_OVERCURRENT_DETECTION) != 0);
}

void CSettingsView::enableControls(bool connected) {
    // All lists and check boxes, hidden ones included, follow the connection.
    for (QComboBox* box : findChildren<QComboBox*>()) {
        box->setEnabled(connected);
    }
    for (QCheckBox* box : findChildren<QCheckBox*>()) {
        box->setEnabled(connected);
    }
}

// ---- Changes ------------------------------------------------------------------------------

void CSettingsView::onListChosen(int id) {
    CCommandGuard::run(this, [this, id] {
        // The buzzer and petrol injection edit bits rather than a LIST_FIELDS entry, so they have
        // their own methods.
        if (id == BUZZER_ID) {
            changeBuzzer();
        } else if (id == PETROL_INJECTION_ID) {
            changePetrolInjection();
        } else {
            changeField(id);
        }
    });
}

void CSettingsView::onCheckBoxClicked(int id) {
    CCommandGuard::run(this, [this, id] {
        if (id == PLUS_12V_ID) {
            changePlus12V();
        } else if (id == WARMING_ID) {
            changeBehaviorBit(id, BEHAVIOR_INJECTOR_WARMING);
        } else if (id == OVERCURRENT_ID) {
            changeBehaviorBit(id, BEHAVIOR_OVERCURRENT_DETECTION);
        }
    });
}

void CSettingsView::changeField(int id) {
    CLPGDevDoc* doc = document();
    const listField_t* field = listField(id);
    // Nothing is written while disconnected; ids without a LIST_FIELDS entry are ignored.
    if (doc == nullptr || field == nullptr || !doc->isConnected()) {
        return;
    }
    const double value = listValue(id);
    // Choosing the entry already held, or one that encodes to the same bytes, writes nothing.
    if (value < 0 || sameInController(*field, doc->settings(), value)) {
        return;
    }
    // Stored through the table, so an injector type also applies its defaults to the record.
    field->store(doc->settings(), value);
    writeSettings();
}

void CSettingsView::changeBuzzer() {
    CLPGDevDoc* doc = document();
    if (doc == nullptr || !doc->isConnected()) {
        return;
    }
    uint8_t& flags = doc->settings().m_behaviorFlags;
    // Any value other than 1.0, including -1 for no list, clears the bit.
    if (listValue(BUZZER_ID) == 1.0) {
        flags |= BEHAVIOR_BUZZER_MODE1;
    } else {
        flags &= static_cast<uint8_t>(~BEHAVIOR_BUZZER_MODE1);
    }
    writeSettings();
}

void CSettingsView::changePetrolInjection() {
    CLPGDevDoc* doc = document();
    const double value = listValue(PETROL_INJECTION_ID);
    if (doc == nullptr || value < 0) {
        return;
    }
    uint8_t& bits = doc->settings().m_engineSignalBehavior;
    // The list's double is rounded to the nearest integer code, halves away from zero, before the
    // cast to petrolInjection_t.
    bits = withPetrolInjectionType(
        bits, static_cast<petrolInjection_t>(static_cast<int>(roundHalfAway(value))));
    doc->writeSettingsAndReset();
}

void CSettingsView::changePlus12V() {
    CLPGDevDoc* doc = document();
    if (doc == nullptr) {
        return;
    }
    uint8_t& bits = doc->settings().m_engineSignalBehavior;
    // The box's state after the click decides the bit.
    if (checkBox(PLUS_12V_ID)->isChecked()) {
        bits |= ENGINE_SIGNAL_PLUS_12V;
    } else {
        bits &= static_cast<uint8_t>(~ENGINE_SIGNAL_PLUS_12V);
    }
    doc->writeSettingsAndReset();
}

void CSettingsView::changeBehaviorBit(int id, uint8_t bit) {
    CLPGDevDoc* doc = document();
    if (doc == nullptr) {
        return;
    }
    uint8_t& flags = doc->settings().m_behaviorFlags;
    // Shared by the warming and overcurrent boxes: bit is that box's flag in m_behaviorFlags, set
    // or cleared by the box's state after the click.
    if (checkBox(id)->isChecked()) {
        flags |= bit;
    } else {
        flags &= static_cast<uint8_t>(~bit);
    }
    writeSettings();
}

void CSettingsView::writeSettings() {
    // Every caller has already checked that document() is not null.
    if (!document()->writeSettings()) {
        CMessageBox::error(this, translate(WRITE_FAILED));
    }
}
