// The base of every page of the main window's upper pane. A page is laid out in the design
// pixels of the 1024 x 746 screen model and scaled on its first showing; it is created when it
// is chosen and destroyed when another page replaces it.
#pragma once

#include <QWidget>

class CLPGDevDoc;

class CMainMenuView : public QWidget {
    Q_OBJECT

  public:
    explicit CMainMenuView(QWidget* parent = nullptr);
    ~CMainMenuView() override;

    // The first showing, sent by the main frame once the page sits in its pane: the page's
    // title, texts and enabling (activateView), then the scaling to the screen and the colours.
    void initialUpdate();
    bool isInitialized() const { return m_initialized; }

    // On every tick of the refresh timer: refresh from the newest sample.
    virtual void updateView() {}
    // Right after the main frame has brought the page up (only the pages that need it).
    virtual void onShowView() {}
    // Kept in its place among the page operations; no page uses it.
    virtual void spareOperation() {}
    // Title, texts and enabling for the current language and connection state; at the first
    // showing and after every change of language.
    virtual void activateView() {}

  protected:
    // The page's own part of the first showing, after the base's steps.
    virtual void onInitialUpdate() {}
    // The current document (nullptr when there is none).
    static CLPGDevDoc* document();

  private:
    bool m_initialized = false;
};
