// The LPG level sensor page: the four thresholds with which the controller turns the raw reading
// of the tank sensor into the four LEDs of the driver's switch, preset for known sensor types or
// typed, checked and written; the live reading and an imitation of the switch's LEDs.
#pragma once

#include <array>

#include "calibration/levelleds.h"
#include "calibration/levelsensor.h"
#include "multilang/texttables.h"
#include "ui/mainmenuview.h"

class CConsole;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
struct diag_t;

class CFuelSensorView : public CMainMenuView, public CFuelSensorTexts {
    Q_OBJECT

  public:
    static constexpr int WRITE_ID = 1068;
    static constexpr int READING_LABEL_ID = 1240;
    static constexpr int GROUP_ID = 1285;
    static constexpr int TYPE_LABEL_ID = 1242;
    static constexpr int REFRESH_TICKS = 3;

    explicit CFuelSensorView(QWidget* parent = nullptr);

    // Title, texts, "Wpisz" enabled when connected, the list of types in the language.
    void activateView() override;
    // The thresholds read from the controller when connected.
    void onShowView() override;
    // Every third tick: the newest sample's reading and the LEDs.
    void updateView() override;

    // The reading of the newest sample, then the thresholds from the controller and their type.
    void readThresholds();
    // A preset's values into the fields; "Inny" leaves them.
    void selectSensorType(int index);
    // Checks the fields and writes them.
    void writeThresholds();

    // T1..T4 as the fields hold them.
    levelThresholds_t thresholds() const;
    void setThresholds(const levelThresholds_t& thresholds);

    QComboBox* typeBox() const { return m_types; }
    QSpinBox* thresholdField(int index) const { return m_fields.at(static_cast<size_t>(index)); }
    QLineEdit* readingField() const { return m_reading; }
    QPushButton* writeButton() const { return m_write; }
    CConsole* console() const { return m_console; }

  private:
    void createControls();
    void fillTypes();
    void selectTypeOf(const levelThresholds_t& thresholds);
    void showReading(const diag_t& sample);
    void showLevel(const diag_t& sample);

    QGroupBox* m_group = nullptr;
    std::array<QSpinBox*, 4> m_fields{};
    QComboBox* m_types = nullptr;
    QLineEdit* m_reading = nullptr;
    QPushButton* m_write = nullptr;
    CConsole* m_console = nullptr;
    CLevelLeds m_leds;
    int m_divider = REFRESH_TICKS;
    bool m_shownConnected = false;
};
