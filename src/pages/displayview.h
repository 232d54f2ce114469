// The instrument panel page: the engine speed, LPG temperature and pressure gauges, the lambda
// bar and the injection-time bars, showing the newest diagnostic sample.
#pragma once

#include <QPointer>

#include "widgets/analogdisplay.h"

#include "ui/mainmenuview.h"

class CDisplayView : public CMainMenuView {
    Q_OBJECT

  public:
    // The id of the panel's place in the page.
    static constexpr int PANEL_ID = 1007;

    explicit CDisplayView(QWidget* parent = nullptr);

    // Nothing while the controller is not connected or no sample has come yet.
    void updateView() override;
    // Title, and the panel drawn again in the current language.
    void activateView() override;

    CAnalogDisplay* panel() const { return m_panel; }

  protected:
    void onInitialUpdate() override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QPointer<CAnalogDisplay> m_panel;
};
