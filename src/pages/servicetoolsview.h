// The service tools page: eight buttons switch single LPG injectors off and on while the engine
// runs on LPG; eight indicators above them show the controller's injector mask, and a line
// names the injectors that are off.
#pragma once

#include <QPointer>
#include <array>
#include <cstdint>

#include "multilang/texttables.h"
#include "ui/mainmenuview.h"

class CColourField;
class QGroupBox;
class QPushButton;

class CServiceToolsView : public CMainMenuView, public CServiceToolsTexts {
    Q_OBJECT

  public:
    static constexpr int INJECTOR_COUNT = 8;
    static constexpr int GROUP_ID = 1042;
    static constexpr int FIRST_BUTTON_ID = 1044;
    static constexpr std::array<int, INJECTOR_COUNT> INDICATOR_IDS = {1052, 1061, 1062, 1063,
                                                                      1064, 1065, 1066, 1067};
    static constexpr int OFF_LIST_ID = 1068;
    static constexpr int REFRESH_TICKS = 20;
    static const QColor ON_GREEN;
    static const QColor OFF_GREY;

    explicit CServiceToolsView(QWidget* parent = nullptr);

    // Title, texts, enabling by the controller's injector count, and the controller's mask.
    void activateView() override;
    // Every REFRESH_TICKS ticks the mask again; the enabling follows the connection.
    void updateView() override;

    // Colours the indicators by a mask the controller reported; a 4- or 6-injector controller
    // shows only its own bits.
    void showMask(uint8_t mask);
    // Bit i - 1 set when indicator i is green.
    uint8_t indicatorMask() const { return m_mask; }
    // Button i: flips injector i, only while the newest sample says the engine runs on LPG.
    void onInjectorButton(int injector);

    QPushButton* injectorButton(int injector) const;
    CColourField* indicator(int injector) const;
    // The line naming the injectors that are off (empty when none is).
    QString offList() const;

  private:
    void createControls();
    void enableControls(bool connected);
    void colourIndicators();
    void showOffList();
    // The controller's mask into the indicators; false when it could not be read.
    bool readMask();

    QGroupBox* m_group = nullptr;
    std::array<QPushButton*, INJECTOR_COUNT> m_buttons{};
    std::array<CColourField*, INJECTOR_COUNT> m_indicators{};
    CColourField* m_offList = nullptr;
    uint8_t m_mask = 0;
    bool m_maskKnown = false;
    bool m_shownConnected = false;
    int m_countdown = REFRESH_TICKS;
};
