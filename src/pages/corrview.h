// The manual mixture correction page: the setup times table as a chart of twenty draggable
// points. Every change the user completes is written to the controller at once.
#pragma once

#include <QPointer>

#include "ui/mainmenuview.h"
#include "widgets/timecorrchart.h"

class CCorrView : public CMainMenuView {
    Q_OBJECT

  public:
    explicit CCorrView(QWidget* parent = nullptr);

    void activateView() override;
    void onShowView() override;

    // A point the user changed: stored and written only while connected, and only when its
    // whole-number value differs from the table's.
    void setCorrection(int index, double value);

    CTimeCorrChart* chart() const { return m_chart; }

  protected:
    void onInitialUpdate() override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void showTable();

    QPointer<CTimeCorrChart> m_chart;
};
