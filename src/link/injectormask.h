// The LPG injector mask of a controller: bit i - 1 switches injector i on. The rules that every
// front end shares: which injectors a controller has, which of them a mask switches off, the
// mask with all of them on, and the mask as the service page shows it.
#pragma once

#include <cstdint>
#include <vector>

class CInjectorMask {
  public:
    static constexpr int MAX_INJECTORS = 8;

    // The injectors a mask can address on this controller: all eight when the record does not
    // say (0) or names more.
    static int injectorCount(uint32_t injCount);
    // Every injector of the controller on, and no bit beyond them.
    static uint8_t allOn(uint32_t injCount);
    // The numbers (from 1) of the controller's injectors that the mask switches off.
    static std::vector<int> offInjectors(uint8_t mask, uint32_t injCount);
    // True when the mask names no injector beyond the controller's.
    static bool fits(uint8_t mask, uint32_t injCount);
    // The mask as the indicators show it: a 4- or 6-injector controller keeps only its own bits.
    static uint8_t shown(uint8_t mask, uint32_t injCount);
};
