/*
 * Builds the level sensor page at fixed design positions: four threshold spin boxes set between
 * five level labels, a sensor type list, a read-only reading field, a write button and an LED
 * console. onShowView reads the thresholds from the controller into the fields and selects the
 * matching type. Picking a preset type copies its values into the fields, and the write button
 * checks the fields and writes them as one block. On every tick updateView keeps the write button
 * in step with the link, and on every third tick it shows the newest diagnostic sample's level and
 * the LEDs that level gives.
 */
#include "pages/fuelsensorview.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include "diag/diag.h"
#include "multilang/translate.h"
#include "ui/commandguard.h"
#include "ui/lpgdevdoc.h"
#include "ui/messagebox.h"
#include "ui/qttextwindow.h"
#include "widgets/console.h"

namespace {

// Design geometry (pixels of the 1024 x 746 screen model). In the group the thresholds sit
// between the labels of the levels they part: R, T1, 1/4, T2, 1/2, T3, 3/4, T4, 1/1.
const QRect GROUP_RECT(40, 40, 640, 120);
// Label i starts at 15 + 130·i and field i at 60 + 130·i. For i = 1, the label spans 145 to 190
// and the field spans 190 to 270, so each field sits between its two levels with 5 pixels to spare
// before the next label.
constexpr int SCALE_TOP = 55;
constexpr int SCALE_HEIGHT = 34;
constexpr int SCALE_LEFT = 15;
constexpr int SCALE_STEP = 130;
constexpr int LEVEL_WIDTH = 45;
constexpr int FIELD_LEFT = 60;
constexpr int FIELD_WIDTH = 80;
constexpr const char* LEVEL_LABELS[] = {"R", "1/4", "1/2", "3/4", "1/1"};

const QRect TYPE_LABEL_RECT(40, 195, 230, 32);
const QRect TYPE_BOX_RECT(280, 195, 260, 32);
const QRect READING_LABEL_RECT(40, 245, 230, 32);
const QRect READING_RECT(280, 245, 100, 32);
const QRect WRITE_RECT(280, 310, 260, 44);
const QRect CONSOLE_RECT(760, 40, 190, 420);

}  // namespace

CFuelSensorView::CFuelSensorView(QWidget* parent) : CMainMenuView(parent) {
    createControls();
}

void CFuelSensorView::createControls() {
    m_group = new QGroupBox(QStringLiteral("Kalibracja"), this);
    m_group->setGeometry(GROUP_RECT);
    CQtTextWindow::setCtrlId(*m_group, GROUP_ID);
    // There are five labels and four fields: no field follows the last label, so m_fields gets
    // indexes 0 to 3 only.
    for (int i = 0; i < 5; ++i) {
        auto* level = new QLabel(QString::fromLatin1(LEVEL_LABELS[i]), m_group);
        level->setGeometry(SCALE_LEFT + i * SCALE_STEP, SCALE_TOP, LEVEL_WIDTH, SCALE_HEIGHT);
        level->setAlignment(Qt::AlignCenter);
        if (i < 4) {
            auto* field = new QSpinBox(m_group);
            // The range matches the uint8_t cast in thresholds(), so no field value can overflow
            // there.
            field->setRange(0, 255);
            field->setGeometry(FIELD_LEFT + i * SCALE_STEP, SCALE_TOP, FIELD_WIDTH, SCALE_HEIGHT);
            field->setAlignment(Qt::AlignRight);
            m_fields[static_cast<size_t>(i)] = field;
        }
    }

    auto* typeLabel = new QLabel(QStringLiteral("Typ czujnika"), this);
    typeLabel->setGeometry(TYPE_LABEL_RECT);
    typeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CQtTextWindow::setCtrlId(*typeLabel, TYPE_LABEL_ID);
    m_types = new QComboBox(this);
    m_types->setGeometry(TYPE_BOX_RECT);
    fillTypes();
    // fillTypes appends the "other" entry after the presets, so the page starts on it. The signal
    // is connected only afterwards, so this first selection does not overwrite the fields with a
    // preset.
    m_types->setCurrentIndex(m_types->count() - 1);
    connect(m_types, &QComboBox::currentIndexChanged, this, &CFuelSensorView::selectSensorType);

    auto* readingLabel = new QLabel(QStringLiteral("Wskazanie"), this);
    readingLabel->setGeometry(READING_LABEL_RECT);
    readingLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CQtTextWindow::setCtrlId(*readingLabel, READING_LABEL_ID);
    m_reading = new QLineEdit(this);
    m_reading->setGeometry(READING_RECT);
    m_reading->setReadOnly(true);
    m_reading->setAlignment(Qt::AlignRight);

    m_write = new QPushButton(QStringLiteral("Wpisz"), this);
    m_write->setGeometry(WRITE_RECT);
    CQtTextWindow::setCtrlId(*m_write, WRITE_ID);
    connect(m_write, &QPushButton::clicked, this, &CFuelSensorView::writeThresholds);
    // The button stays disabled until activateView or updateView finds a connection.
    m_write->setEnabled(false);

    m_console = new CConsole(this);
    m_console->setGeometry(CONSOLE_RECT);
}

void CFuelSensorView::fillTypes() {
    // Blocking the signals keeps clear, addItem and setCurrentIndex from calling selectSensorType,
    // which would overwrite typed fields with a preset. The list is rebuilt in the same order in
    // the current language, so the saved index still names the same type.
    const QSignalBlocker quiet(m_types);
    const int selected = m_types->currentIndex();
    m_types->clear();
    for (const levelPreset_t& preset : CLevelSensor::presets()) {
        m_types->addItem(QString::fromStdString(translate(preset.name)));
    }
    m_types->addItem(QString::fromStdString(translate(CLevelSensor::OTHER_TYPE)));
    m_types->setCurrentIndex(selected);
}

void CFuelSensorView::activateView() {
    CLPGDevDoc* doc = document();
    if (doc != nullptr) {
        doc->setTitle(QString::fromStdString(translate("Czujnik poziomu LPG")));
    }
    CQtTextWindow window(*this);
    applyTexts(window);
    // Recording the state the button shows lets updateView touch the button only when the link
    // changes.
    m_shownConnected = doc != nullptr && doc->isConnected();
    m_write->setEnabled(m_shownConnected);
    fillTypes();
}

void CFuelSensorView::onShowView() {
    // readThresholds uses the document without checking it, so the check is made here before the
    // call.
    CCommandGuard::run(this, [this] {
        CLPGDevDoc* doc = document();
        if (doc != nullptr && doc->isConnected()) {
            readThresholds();
        }
    });
}

levelThresholds_t CFuelSensorView::thresholds() const {
    levelThresholds_t values{};
    for (size_t i = 0; i < values.size(); ++i) {
        values[i] = static_cast<uint8_t>(m_fields[i]->value());
    }
    return values;
}

void CFuelSensorView::setThresholds(const levelThresholds_t& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        m_fields[i]->setValue(values[i]);
    }
}

// Signals are blocked because the fields already hold these values. The item whose text equals
// typeName is selected, and with no matching item the current index stays as it was.
void CFuelSensorView::selectTypeOf(const levelThresholds_t& values) {
    const QSignalBlocker quiet(m_types);
    m_types->setCurrentText(QString::fromStdString(CLevelSensor::typeName(values)));
}

void CFuelSensorView::readThresholds() {
    CLPGDevDoc* doc = document();
    diag_t sample{};
    // The reading is shown even when the threshold read below fails. getLast returning false means
    // there is no sample to show.
    if (doc->diagData().getLast(sample)) {
        showReading(sample);
    }
    CLPGDevice::fuelSensorBlock_t block{};
    if (!doc->readFuelSensor(block)) {
        CMessageBox::error(
            this, translate("Nie można wczytać ustawień czujnika poziomu gazu z urządzenia"));
        return;
    }
    const levelThresholds_t read = CLevelSensor::fromBlock(block);
    setThresholds(read);
    selectTypeOf(read);
}

void CFuelSensorView::selectSensorType(int index) {
    const auto presets = CLevelSensor::presets();
    // Index -1 and the trailing "other" entry fall outside the presets and leave the fields as
    // they are.
    if (index >= 0 && static_cast<size_t>(index) < presets.size()) {
        setThresholds(presets[static_cast<size_t>(index)].thresholds);
    }
}

void CFuelSensorView::writeThresholds() {
    CLPGDevDoc* doc = document();
    // This check runs before the guard, and doc is captured for use inside it.
    if (doc == nullptr || !doc->isConnected()) {
        return;
    }
    CCommandGuard::run(this, [this, doc] {
        for (QSpinBox* field : m_fields) {
            // interpretText commits text still being typed in a spin box, so thresholds() reads
            // what the user sees.
            field->interpretText();
        }
        const levelThresholds_t values = thresholds();
        // Values that CLevelSensor::isValid rejects stop here, before anything is sent to the
        // controller.
        if (!CLevelSensor::isValid(values)) {
            CMessageBox::error(
                this, translate("Nieprawidłowe wartości.") + "\n" +
                          translate("Powinny być wprowadzone w porządku rosnącym lub malejącym."));
            return;
        }
        if (!doc->writeFuelSensor(CLevelSensor::toBlock(values))) {
            CMessageBox::error(
                this, translate("Nie można wpisać ustawień czujnika poziomu gazu do urządzenia"));
        }
    });
}

void CFuelSensorView::updateView() {
    CLPGDevDoc* doc = document();
    if (doc == nullptr) {
        return;
    }
    // This runs on every tick, unlike the divided part below, so the button follows the link at
    // once.
    if (doc->isConnected() != m_shownConnected) {
        m_shownConnected = doc->isConnected();
        m_write->setEnabled(m_shownConnected);
    }
    // With REFRESH_TICKS = 3, the first two ticks take the divider to 2 and then 1 and return. The
    // third tick reaches 0, resets it to 3 and shows the sample.
    if (--m_divider > 0) {
        return;
    }
    m_divider = REFRESH_TICKS;
    diag_t sample{};
    // The divider is already reset at this point, so after a miss the next attempt comes three
    // ticks later.
    if (!doc->isConnected() || !doc->diagData().getLast(sample)) {
        return;
    }
    showReading(sample);
    showLevel(sample);
}

void CFuelSensorView::showReading(const diag_t& sample) {
    const QString text = QString::number(sample.level);
    // The field is set only when the text differs, so an unchanged reading does not rewrite it on
    // each refresh.
    if (m_reading->text() != text) {
        m_reading->setText(text);
    }
}

void CFuelSensorView::showLevel(const diag_t& sample) {
    // The LEDs are computed from the values now in the fields, not from those stored in the
    // controller, so edits show in the imitation before they are written.
    m_console->setLeds(m_leds.update(sample.level, sample.status, sample.mode, thresholds()));
}
