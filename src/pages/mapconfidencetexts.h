// The texts of the injection map's data panel, which the message dictionary has no rows for.
#pragma once

#include "multilang/multilang.h"

class CMapConfidenceTexts : public CMultiLangRes {
  public:
    enum textId_t : int32_t {
        HEADING = 1,
        THIN,
        ENOUGH,
        TIME_COLUMN,
        CORRECTION_COLUMN,
        BINS_COLUMN,
        SAMPLES_COLUMN,
        EXTRAPOLATED,
        GATHERED,
        EMPTY,
    };

    CMapConfidenceTexts();

  protected:
    void fillTexts() override;
};
