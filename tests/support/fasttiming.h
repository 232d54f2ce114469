// The link's time constants shortened for tests against the simulator on a pseudo-terminal, so
// that the failure paths stay fast; the protocol's real values stay the defaults.
#pragma once

#include "link/timing.h"

inline linkTiming_t fastTiming() {
    linkTiming_t t;
    t.readTotalConstantMs = 60;
    t.retryPauseMs = 2;
    t.waitStepMs = 2;
    t.demoSwitchWaitMs = 4;
    return t;
}
