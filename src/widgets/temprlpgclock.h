// The dial gauge of the LPG temperature, 0 to 80 deg C.
#pragma once

#include "widgets/clock.h"

class CTemprLPGClock : public CClock {
  public:
    explicit CTemprLPGClock(const CScreenInfo& screen = CScreenInfo::instance());
};
