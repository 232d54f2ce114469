// The configuration page: the controller's basic settings as a column of drop-down lists and
// check boxes. A change is stored in the document's record and written to the controller at
// once; the petrol-side settings switch the controller to petrol and reset it as well.
#pragma once

#include <QPointer>
#include <optional>

#include "multilang/texttables.h"
#include "ui/mainmenuview.h"

class CValueCmbBox;
class CStrValueCmbBox;
class QCheckBox;
class QComboBox;
class QLabel;
struct settings_t;

class CSettingsView : public CMainMenuView, public CSettingsTexts {
    Q_OBJECT

  public:
    // Control ids of the lists and check boxes.
    static constexpr int SWITCH_RPM_ID = 1012;
    static constexpr int SWITCH_TEMPERATURE_ID = 1013;
    static constexpr int SWITCH_DELAY_ID = 1014;
    static constexpr int PRESSURE_REF_ID = 1015;
    static constexpr int RPM_SIGNAL_ID = 1016;
    static constexpr int INJECTOR_TYPE_ID = 1017;
    static constexpr int LAMBDA_TYPE_ID = 1018;
    static constexpr int WARMING_ID = 1019;
    static constexpr int MIN_LPG_TIME_ID = 1021;
    static constexpr int SWITCH_PRESSURE_ID = 1023;
    static constexpr int PRESSURE_AVERAGE_ID = 1024;
    static constexpr int PETROL_INJECTION_ID = 1026;
    static constexpr int PLUS_12V_ID = 1027;
    static constexpr int OVERCURRENT_ID = 1039;
    static constexpr int BUZZER_ID = 1040;
    // Labels of the rows that the controller's features hide.
    static constexpr int BUZZER_LABEL_ID = 1041;

    explicit CSettingsView(QWidget* parent = nullptr);

    // Title, the rows the controller offers, texts, every list rebuilt in the current
    // language, then the record shown.
    void activateView() override;
    // The controls follow the connection; a controller found again is shown afresh.
    void updateView() override;

    CValueCmbBox* valueList(int id) const;
    CStrValueCmbBox* textList(int id) const;
    QCheckBox* checkBox(int id) const;

  private:
    void createControls();
    QLabel* addLabel(int id, int row);
    void addValueList(int id, int row);
    void addTextList(int id, int row);
    void addCheckBox(int id, int row);

    void showFeatureRows();
    void rebuildLists();
    void fillList(int id);
    void showRecord();
    void enableControls(bool connected);
    QComboBox* list(int id) const;
    double listValue(int id) const;

    void onListChosen(int id);
    void onCheckBoxClicked(int id);
    void changeField(int id);
    void changeBuzzer();
    void changePetrolInjection();
    void changePlus12V();
    void changeBehaviorBit(int id, uint8_t bit);
    void writeSettings();

    std::optional<bool> m_shownConnected;
};
