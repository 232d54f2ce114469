/*
 * Derives shortened link timings for tests from the default durations.
 */
#include "link/timing.h"

#include <algorithm>
#include <cmath>

linkTiming_t linkTiming_t::scaled(double factor) {
    const auto scale = [factor](int ms) {
        // Factor 0.001 turns 700 into 1 and 50 into 1, not 0.
        return std::max(1, static_cast<int>(std::lround(ms * factor)));
    };
    linkTiming_t t;
    t.readTotalConstantMs = scale(t.readTotalConstantMs);
    t.retryPauseMs = scale(t.retryPauseMs);
    t.waitStepMs = scale(t.waitStepMs);
    t.demoSwitchWaitMs = scale(t.demoSwitchWaitMs);
    return t;
}
