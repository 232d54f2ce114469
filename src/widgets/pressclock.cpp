/*
 * Gives the shared dial class the pressure parameters: a maximum of 160 with marks every 20, plus
 * its label and box sizes.
 */
#include "widgets/pressclock.h"

namespace {

const CClock::params_t PARAMS{
    .label = "Ciśnienie [kPa]",
    .maximum = 160,
    .markStep = 20,
    .markDivisor = 1,
    .bottomGap = 40,
    .valueBoxHeight = 40,
    .needleInset = 60,
    .labelInset = 20,
    .numberFontHeight = 16,
};

}  // namespace

CPressClock::CPressClock(const CScreenInfo& screen) : CClock(PARAMS, screen) {}
