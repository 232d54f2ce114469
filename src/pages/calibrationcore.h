// The driving calibration's core for Qt code. Its confidence record has a member named "slots",
// which Qt's keyword macro of that name would swallow; Qt code includes the core through here,
// after its own Qt headers, and uses Q_SLOTS where it declares slots.
#pragma once

#undef slots
#include "calibration/mapcreate.h"
