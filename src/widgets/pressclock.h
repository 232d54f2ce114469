// The dial gauge of the reducer pressure, 0 to 160 kPa.
#pragma once

#include "widgets/clock.h"

class CPressClock : public CClock {
  public:
    explicit CPressClock(const CScreenInfo& screen = CScreenInfo::instance());
};
