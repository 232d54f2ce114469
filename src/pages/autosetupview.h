// The autocalibration page: the idle procedure started and stopped by the user, its progress,
// the main correction with its spin control, and a live panel of engine speed, lambda and the
// injection times of every cylinder.
#pragma once

#include <QPointer>
#include <memory>

#include "calibration/autosetup.h"
#include "multilang/texttables.h"
#include "ui/mainmenuview.h"
#include "widgets/autosetupdisplay.h"

class CProgress;
class CUpDown;
class QLabel;
class QLineEdit;
class QPushButton;

class CAutoSetupView : public CMainMenuView, public CAutoSetupTexts, private IAutoSetupObserver {
    Q_OBJECT

  public:
    static constexpr int START_ID = 1019;
    static constexpr int STOP_ID = 1020;
    static constexpr int CORRECTION_LABEL_ID = 1014;
    static constexpr int DISPLAY_ID = 1300;
    static constexpr int CORRECTION_ID = 1301;
    static constexpr int SPIN_ID = 1302;
    static constexpr int PROGRESS_ID = 1303;
    static constexpr int PROGRESS_LABEL_ID = 1304;
    static constexpr int OUTCOME_ID = 1305;

    explicit CAutoSetupView(QWidget* parent = nullptr);
    ~CAutoSetupView() override;

    void updateView() override;
    void activateView() override;

    // "Start": the whole procedure; the page stays alive and only "Stop" answers meanwhile.
    void onStart();
    // "Stop": the procedure ends at its next poll, without a message.
    void onStop();
    // The spin control: one step of 0.025 ms, written at once.
    void onSpin(int delta);

    bool isRunning() const;
    QPushButton* startButton() const { return m_start; }
    QPushButton* stopButton() const { return m_stop; }
    QLineEdit* correctionField() const { return m_correction; }
    CUpDown* spin() const { return m_spin; }
    CProgress* progress() const { return m_progress; }
    CAutoSetupDisplay* display() const { return m_display; }
    // After a run that was stopped or failed: the correction the controller holds.
    QLabel* outcome() const { return m_outcome; }

  protected:
    void onInitialUpdate() override;

  private:
    void progressChanged(int percent) override;
    void correctionShown(double ms) override;
    void runningChanged(bool running) override;

    CAutoSetup& procedure();
    void showCorrection(double ms);

    std::unique_ptr<CAutoSetup> m_procedure;
    QPushButton* m_start;
    QPushButton* m_stop;
    QLabel* m_correctionLabel;
    QLineEdit* m_correction;
    CUpDown* m_spin;
    QLabel* m_progressLabel;
    CProgress* m_progress;
    QWidget* m_displayPlace;
    QPointer<CAutoSetupDisplay> m_display;
    QLabel* m_outcome;
};
