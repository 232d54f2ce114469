/*
 * Holds one atomic value: -1 while no mask is known, otherwise the mask. note replaces it or
 * narrows it, off turns it into injector numbers, and restore asks the device to switch everything
 * on when any injector is off.
 */
#include "link/injectormemory.h"

#include "link/injectormask.h"
#include "link/lpgdevice.h"

void CInjectorMemory::note(uint8_t mask, bool confirmed) {
    const int known = m_known.load();
    // A confirmed or first mask replaces the value, and an unconfirmed one is ANDed in. Example:
    // known 0xF7 (injector 4 off), then an unconfirmed 0xFE gives 0xF6, so injectors 1 and 4 both
    // count as off.
    m_known = confirmed || known < 0 ? mask : (known & mask);
}

std::vector<int> CInjectorMemory::off(uint32_t injCount) const {
    const int known = m_known.load();
    // While nothing is known, restore finds nothing off and sends nothing.
    if (known < 0) {
        return {};
    }
    return CInjectorMask::offInjectors(static_cast<uint8_t>(known), injCount);
}

injectorRestore_t CInjectorMemory::restore(CLPGDevice& device, bool askFirst) {
    injectorRestore_t result;
    if (!device.isConnected()) {
        return result;
    }
    if (askFirst) {
        // On failure what the program knew stands.
        uint8_t current = 0;
        // The result is ignored. A successful getInjectors notes the read mask as confirmed before
        // off() looks at it.
        device.getInjectors(current);
    }
    const uint32_t injCount = device.settings().m_devInfo.m_injCount;
    result.wereOff = off(injCount);
    if (!result.wereOff.empty()) {
        // Sent only when something is off, otherwise switchedOn stays false. setInjectors notes
        // the all-on mask itself.
        result.switchedOn = device.setInjectors(CInjectorMask::allOn(injCount));
    }
    return result;
}
