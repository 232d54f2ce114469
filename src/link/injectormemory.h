// What the program knows of the controller's injector mask: the mask last read or sent, or,
// after a send whose answer did not come, either mask. Read from the diagnostic reader's thread
// and the user's alike.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

class CLPGDevice;

// What switching the LPG injectors back on found and did.
struct injectorRestore_t {
    std::vector<int> wereOff;  // empty: every injector was on, nothing was sent
    bool switchedOn = false;
};

class CInjectorMemory {
  public:
    // A mask read or sent. Unconfirmed (sent, answer not in yet), the controller holds either
    // mask: an injector counts as off if either has it off.
    void note(uint8_t mask, bool confirmed);
    // The injectors (1-based) of a controller with injCount injectors that the known mask
    // switches off; empty while no mask is known.
    std::vector<int> off(uint32_t injCount) const;
    // A car must not leave the workshop with an LPG injector off: when one is or may be off,
    // every injector of the device's controller is switched on. askFirst reads the controller's
    // mask first (after a reconnection what the program knew may be old). Nothing when not
    // connected.
    injectorRestore_t restore(CLPGDevice& device, bool askFirst);

  private:
    // -1 while none is known.
    std::atomic<int> m_known{-1};
};
