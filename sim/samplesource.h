// Where the simulated controller's diagnostic samples come from. The controller stamps its own
// status and fuel mode into each sample; everything else (sensor readings, the petrol ECU's
// injection times and the LPG corrections) is the source's.
#pragma once

#include "diag/diag.h"
#include "sim/controllerstate.h"

class ISampleSource {
  public:
    virtual ~ISampleSource() = default;
    // The next sample for the controller's present state, 16-bit words in host order. Called
    // under the controller's lock: it must not call back into the controller model.
    virtual diag_t nextSample(const controllerState_t& state) = 0;
};
