// The toolbar's own texts: the faces of the three settings buttons and the tool tips of all
// twelve. The page buttons' faces are the pages' titles from the message dictionary.
#pragma once

#include "multilang/multilang.h"

class CToolBarTexts : public CMultiLangRes {
  public:
    // Face of button n (10 to 12), tool tip of button n (1 to 12); buttons counted from 1.
    static constexpr int faceId(int button) { return button; }
    static constexpr int tipId(int button) { return 100 + button; }

    CToolBarTexts();

  protected:
    void fillTexts() override;
};
