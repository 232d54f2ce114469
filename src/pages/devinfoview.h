// The device information page: the controller's version, injector count, production date,
// working-time counters and mounting data as text, the counters read again every 50 refresh
// ticks; the mounting data changed through the mounting data dialog, or cleared behind the
// access code.
#pragma once

#include <cstdint>
#include <string>

#include "data/settings.h"
#include "multilang/texttables.h"
#include "ui/mainmenuview.h"

class QPlainTextEdit;
class QPushButton;

class CDevInfoView : public CMainMenuView, public CDevInfoTexts {
    Q_OBJECT

  public:
    static constexpr int TEXT_ID = 1038;
    static constexpr int CLEAR_ID = 1041;
    static constexpr int CHANGE_ID = 1042;
    static constexpr int REFRESH_TICKS = 50;

    explicit CDevInfoView(QWidget* parent = nullptr);

    // Every REFRESH_TICKS-th tick reads the working-time counters again while connected.
    void updateView() override;
    // Title, texts, the text from the record (no exchange), and the buttons enabled only while
    // connected.
    void activateView() override;
    // The controller is not asked for its counters at connection: they are read as the page
    // comes up, so that it never shows zero hours until the first refresh.
    void onShowView() override;

    // Clears the mounting data, behind the access code once per run.
    void onClearMountData();
    // Changes the mounting data through the mounting data dialog.
    void onChangeMountData();

    // The page's text, lines ended by CR LF, a tab between label and value.
    static std::string infoText(const devInfo_t& info);
    // A working-time counter (half seconds) as hours and minutes.
    static std::string workingTime(uint32_t counter);
    // The version word as major.minor: 0x0103 is 1.3, 0x010A is 1.10.
    static std::string versionText(uint32_t version);

    QPlainTextEdit* textBox() const { return m_text; }
    QPushButton* clearButton() const { return m_clear; }
    QPushButton* changeButton() const { return m_change; }

  private:
    void showInfo();
    void enableButtons();

    QPlainTextEdit* m_text;
    QPushButton* m_clear;
    QPushButton* m_change;
};
