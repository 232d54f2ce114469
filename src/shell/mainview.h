// The page shown at start: the program's picture filling the page.
#pragma once

#include "ui/mainmenuview.h"

class CStartPicture;

class CMainView : public CMainMenuView {
    Q_OBJECT

  public:
    explicit CMainView(QWidget* parent = nullptr);

    CStartPicture* picture() const { return m_picture; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    CStartPicture* m_picture;
};
