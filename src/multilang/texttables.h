// The text table of every window. Each table is full as soon as it exists: its constructor
// adds its rows. A window derives from its table, so that the window is its own table.
#pragma once

#include "multilang/multilang.h"

// The main menu: ids 0, 1, 2 are the top-level entries, the others command ids.
class CMainMenuTexts : public CMultiLangMenu {
  public:
    CMainMenuTexts();

  protected:
    void fillTexts() override;
};

// The live status bar.
class CLPGBarTexts : public CMultiLangWnd {
  public:
    CLPGBarTexts();

  protected:
    void fillTexts() override;
};

// The configuration view.
class CSettingsTexts : public CMultiLangWnd {
  public:
    CSettingsTexts();

  protected:
    void fillTexts() override;
};

// The autocalibration view.
class CAutoSetupTexts : public CMultiLangWnd {
  public:
    CAutoSetupTexts();

  protected:
    void fillTexts() override;
};

// The map creation view (autocalibration while driving).
class CMapCreateTexts : public CMultiLangWnd {
  public:
    CMapCreateTexts();

  protected:
    void fillTexts() override;
};

// The LPG level sensor view.
class CFuelSensorTexts : public CMultiLangWnd {
  public:
    CFuelSensorTexts();

  protected:
    void fillTexts() override;
};

// The error codes view.
class CErrCodesTexts : public CMultiLangWnd {
  public:
    CErrCodesTexts();

  protected:
    void fillTexts() override;
};

// The device information view.
class CDevInfoTexts : public CMultiLangWnd {
  public:
    CDevInfoTexts();

  protected:
    void fillTexts() override;
};

// The service tools view.
class CServiceToolsTexts : public CMultiLangWnd {
  public:
    CServiceToolsTexts();

  protected:
    void fillTexts() override;
};

// The no-connection dialog: 1 and 2 are its two buttons.
class CNoConnectionDlgTexts : public CMultiLangDlgWnd {
  public:
    CNoConnectionDlgTexts();

  protected:
    void fillTexts() override;
};

// The mounting data dialog.
class CMountDataDlgTexts : public CMultiLangDlgWnd {
  public:
    CMountDataDlgTexts();

  protected:
    void fillTexts() override;
};

// The password dialog.
class CPasswdDlgTexts : public CMultiLangDlgWnd {
  public:
    CPasswdDlgTexts();

  protected:
    void fillTexts() override;
};
