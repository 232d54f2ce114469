/*
 * Gives the shared dial class the engine speed parameters: a maximum of 8000 with marks every
 * 1000, and a divisor of 1000.
 */
#include "widgets/rpmclock.h"

namespace {

const CClock::params_t PARAMS{
    .label = "RPM x 1000",
    .maximum = 8000,
    .markStep = 1000,
    .markDivisor = 1000,
    .bottomGap = 40,
    .valueBoxHeight = 50,
    .needleInset = 80,
    .labelInset = 40,
    .numberFontHeight = 24,
};

}  // namespace

CRPMClock::CRPMClock(const CScreenInfo& screen) : CClock(PARAMS, screen) {}
