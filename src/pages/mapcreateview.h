// The autocalibration while driving: the injection map gathered from the samples while the car
// is driven on petrol and on LPG, shown as a scatter chart with the data behind each band's
// correction; "Policz korekty" adds the corrections to the setup times, writes them and moves
// to the manual correction page.
#pragma once

#include <QPointer>
#include <memory>

#include "multilang/texttables.h"
#include "ui/mainmenuview.h"

class CMapChart;
class CMapCreate;
class CMapConfidenceView;
class QLabel;
class QPushButton;

class CMapCreateView : public CMainMenuView, public CMapCreateTexts {
    Q_OBJECT

  public:
    static constexpr int VACUUM_LABEL_ID = 1133;
    static constexpr int DRIVE_ID = 1134;
    static constexpr int STOP_ID = 1135;
    static constexpr int VACUUM_ID = 1136;
    static constexpr int COMPUTE_ID = 1137;
    static constexpr int CHART_ID = 1138;
    static constexpr int CONFIDENCE_ID = 1139;

    explicit CMapCreateView(QWidget* parent = nullptr);
    ~CMapCreateView() override;

    void updateView() override;
    void activateView() override;

    void onDrive();
    void onStop();
    void onCompute();

    bool isDriving() const;
    const CMapCreate* procedure() const { return m_procedure.get(); }
    QPushButton* driveButton() const { return m_drive; }
    QPushButton* stopButton() const { return m_stop; }
    QPushButton* computeButton() const { return m_compute; }
    QLabel* vacuumField() const { return m_vacuum; }
    CMapChart* chart() const { return m_chart; }
    CMapConfidenceView* confidenceView() const { return m_confidence; }

  private:
    CMapCreate* map();
    // The chart's points and the data panel from the map as it stands.
    void refreshChart();
    void enableStopped();

    std::unique_ptr<CMapCreate> m_procedure;
    QPushButton* m_drive;
    QPushButton* m_stop;
    QPushButton* m_compute;
    QLabel* m_vacuumLabel;
    QLabel* m_vacuum;
    CMapChart* m_chart;
    CMapConfidenceView* m_confidence;
};
