/*
 * Makes the LPG temperature gauge by giving CClock fixed dial parameters: 0 to 80, a mark every
 * 10.
 */
#include "widgets/temprlpgclock.h"

namespace {

const CClock::params_t PARAMS{
    .label = "T. LPG [°C]",
    .maximum = 80,
    .markStep = 10,
    .markDivisor = 1,
    .bottomGap = 40,
    .valueBoxHeight = 40,
    .needleInset = 60,
    .labelInset = 20,
    .numberFontHeight = 16,
};

}  // namespace

CTemprLPGClock::CTemprLPGClock(const CScreenInfo& screen) : CClock(PARAMS, screen) {}
