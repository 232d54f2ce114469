// The simulated LPG controller: its state behind a lock, and what it does when asked — hand
// out its blocks, take new ones, switch fuel, clear its error memory, produce a diagnostic
// sample. Blocks are in the controller's layout with multi-byte fields in host order; the
// protocol frames them. Thread-safe: the simulator's thread serves the line while tests read
// and change the state.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "diag/diag.h"
#include "link/cipher.h"
#include "sim/controllerstate.h"
#include "sim/samplesource.h"

class CControllerModel {
  public:
    // The serial number is enciphered with this key string when the identity is sent.
    explicit CControllerModel(std::string_view serialKey = DEFAULT_SERIAL_KEY);
    ~CControllerModel();
    CControllerModel(const CControllerModel&) = delete;
    CControllerModel& operator=(const CControllerModel&) = delete;

    // A copy of the state, and a change made under the lock.
    controllerState_t state() const;
    void update(const std::function<void(controllerState_t&)>& change);
    // Samples come from source from now on (the idle engine until then).
    void setSampleSource(std::unique_ptr<ISampleSource> source);

    uint16_t presenceWord() const;
    bool holdsErrors() const;

    std::vector<uint8_t> identityBlock() const;
    std::vector<uint8_t> flagsBlock() const;
    std::vector<uint8_t> statisticBlock() const;
    std::vector<uint8_t> mountDataBlock() const;
    std::vector<uint8_t> settingsBlock() const;
    std::vector<uint8_t> setupTableBlock() const;
    std::vector<uint8_t> errorBlock() const;
    std::vector<uint8_t> fuelSensorBlock() const;
    // Address word, then 16 bytes from that address; addresses wrap at the EEPROM's size, as
    // a part that ignores the address lines it does not have.
    std::vector<uint8_t> eepromBlock(uint16_t address) const;
    diag_t nextSample();

    // Each takes a block of exactly its frame length.
    void writeSettings(const uint8_t* block);
    void writeSetupTable(const uint8_t* block);
    void writeMountData(const uint8_t* block);
    void writeFuelSensor(const uint8_t* block);
    void writeEeprom(const uint8_t* block);

    // CMD_WORK_LPG, CMD_WORK_GAS or CMD_WORK_AUTO (automatic picks LPG once warm).
    void selectFuel(uint8_t command);
    void clearErrors();
    void setInjectorMask(uint8_t mask);
    uint8_t injectorMask() const;

  private:
    mutable std::mutex m_mutex;
    controllerState_t m_state;
    std::unique_ptr<ISampleSource> m_source;
    CCipher m_cipher;
};
