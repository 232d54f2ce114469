// The dial gauge of the engine speed, 0 to 8000 rpm, scale in thousands.
#pragma once

#include "widgets/clock.h"

class CRPMClock : public CClock {
  public:
    explicit CRPMClock(const CScreenInfo& screen = CScreenInfo::instance());
};
