// The autocalibration page's words for a controller that did not go back to automatic mode at
// the end of a run.
#pragma once

#include "multilang/multilang.h"

class CAutoSetupOutcomeTexts : public CMultiLangRes {
  public:
    enum textId_t : int32_t {
        STAYS_ON_PETROL = 1,
        STAYS_ON_LPG,
        NOT_RESTORED,
        LINK_LOST,
    };

    CAutoSetupOutcomeTexts();

  protected:
    void fillTexts() override;
};
