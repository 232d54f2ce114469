/*
 * Keeps the simulated controller's whole state in one controllerState_t guarded by a single mutex,
 * and every public method takes that lock for its full body, so each block it hands out is one
 * consistent snapshot. Reads build fresh byte vectors in the controller's layout (identity with an
 * enciphered serial, flags, counters, fixed arrays, EEPROM windows), and writes copy a raw block
 * of the array's own size back into the state. Samples come from the ISampleSource in m_source,
 * which is the idle engine from construction until setSampleSource replaces it. Each sample is
 * then stamped with the current fuel selection and mode, and in automatic selection the mode is
 * recomputed from warmth on every sample.
 */
#include "sim/controllermodel.h"

#include <algorithm>
#include <cstring>

#include "sim/idlesamplesource.h"

namespace {

using lock_t = std::lock_guard<std::mutex>;

// Copies a fixed array into a new vector, so the returned block stays valid after the lock is
// released and later writes to the state do not change it.
template <size_t N>
std::vector<uint8_t> toVector(const std::array<uint8_t, N>& block) {
    return {block.begin(), block.end()};
}

// Byte where the enciphered serial starts in the identity block; bytes 0-1 hold the production
// day, 2-3 the version, 4 the injector count, and byte 5 stays zero.
constexpr size_t DEVINFO_SERIAL_OFFSET = 6;

}  // namespace

// The cipher is keyed once here with serialKey, so every identity block this model sends uses that
// key.
CControllerModel::CControllerModel(std::string_view serialKey)
    : m_source(std::make_unique<CIdleSampleSource>()), m_cipher(serialKey) {}

CControllerModel::~CControllerModel() = default;

controllerState_t CControllerModel::state() const {
    lock_t lock(m_mutex);
    return m_state;
}

// The callback runs while the mutex is held, so it must not call any other method of this model:
// that would lock the same std::mutex a second time.
void CControllerModel::update(const std::function<void(controllerState_t&)>& change) {
    lock_t lock(m_mutex);
    change(m_state);
}

// Swapped under the lock, so a nextSample already running finishes on the old source before it is
// released.
void CControllerModel::setSampleSource(std::unique_ptr<ISampleSource> source) {
    lock_t lock(m_mutex);
    m_source = std::move(source);
}

uint16_t CControllerModel::presenceWord() const {
    lock_t lock(m_mutex);
    return m_state.presenceWord;
}

bool CControllerModel::holdsErrors() const {
    lock_t lock(m_mutex);
    return m_state.holdsErrors();
}

std::vector<uint8_t> CControllerModel::identityBlock() const {
    lock_t lock(m_mutex);
    std::vector<uint8_t> block(DEVINFO_LENGTH);
    setWord(&block[0], m_state.prodDay);
    setWord(&block[2], m_state.version);
    block[4] = m_state.injCount;
    // The serial is copied into a zeroed cipher block: a longer serial is cut to the block's size
    // and a shorter one is padded with zero bytes before enciphering.
    CCipher::block_t serial{};
    std::memcpy(serial.data(), m_state.serial.data(),
                std::min(m_state.serial.size(), serial.size()));
    const auto enciphered = m_cipher.encipher(serial);
    // DEVINFO_LENGTH must be at least DEVINFO_SERIAL_OFFSET plus the cipher block's size, or this
    // copy runs past the vector.
    std::copy(enciphered.begin(), enciphered.end(), block.begin() + DEVINFO_SERIAL_OFFSET);
    return block;
}

std::vector<uint8_t> CControllerModel::flagsBlock() const {
    lock_t lock(m_mutex);
    std::vector<uint8_t> block(FLAGS_LENGTH);
    // Three 32-bit fields at offsets 0, 4 and 8, written in host order like every block here.
    setDword(&block[0], m_state.flags1);
    setDword(&block[4], m_state.flags2);
    setDword(&block[8], m_state.clock);
    return block;
}

std::vector<uint8_t> CControllerModel::statisticBlock() const {
    lock_t lock(m_mutex);
    std::vector<uint8_t> block(STATISTIC_LENGTH);
    setDword(&block[0], m_state.gasCounter);
    setDword(&block[4], m_state.lpgCounter);
    return block;
}

std::vector<uint8_t> CControllerModel::mountDataBlock() const {
    lock_t lock(m_mutex);
    return toVector(m_state.mountData);
}

std::vector<uint8_t> CControllerModel::settingsBlock() const {
    lock_t lock(m_mutex);
    return toVector(m_state.settings);
}

std::vector<uint8_t> CControllerModel::setupTableBlock() const {
    lock_t lock(m_mutex);
    return toVector(m_state.setupTable);
}

std::vector<uint8_t> CControllerModel::errorBlock() const {
    lock_t lock(m_mutex);
    return toVector(m_state.errors);
}

std::vector<uint8_t> CControllerModel::fuelSensorBlock() const {
    lock_t lock(m_mutex);
    return toVector(m_state.fuelSensor);
}

std::vector<uint8_t> CControllerModel::eepromBlock(uint16_t address) const {
    lock_t lock(m_mutex);
    std::vector<uint8_t> block(EEPROM_BLOCK_LENGTH);
    setWord(&block[0], address);
    const size_t size = m_state.eeprom.size();
    // Each byte's address is taken modulo the EEPROM's size; if the EEPROM held 256 bytes, address
    // 250 would return bytes 250-255 and then 0-9. With an empty EEPROM the loop is skipped and
    // the data bytes stay zero.
    for (size_t i = 0; i < controllerState_t::EEPROM_DATA_LENGTH && size != 0; ++i) {
        block[2 + i] = m_state.eeprom[(address + i) % size];
    }
    return block;
}

// The source reads the state under this same lock. The sample's reducer temperature is kept in the
// state, and status and mode are overwritten here, so whatever the source put in those two fields
// never reaches the line.
diag_t CControllerModel::nextSample() {
    lock_t lock(m_mutex);
    diag_t sample = m_source->nextSample(m_state);
    m_state.reducerTempr = sample.reducerTempr;
    // Automatic selection is re-decided on every sample, so the mode follows the engine as it
    // warms without any new command.
    if (m_state.selection == controllerState_t::SELECT_AUTO) {
        m_state.fuelMode =
            m_state.isWarm() ? controllerState_t::MODE_LPG : controllerState_t::MODE_PETROL;
    }
    sample.status = m_state.selection;
    sample.mode = m_state.fuelMode;
    return sample;
}

void CControllerModel::writeSettings(const uint8_t* block) {
    lock_t lock(m_mutex);
    // Reads exactly the array's size from block; the caller must supply at least that many bytes.
    std::copy_n(block, m_state.settings.size(), m_state.settings.begin());
}

void CControllerModel::writeSetupTable(const uint8_t* block) {
    lock_t lock(m_mutex);
    std::copy_n(block, m_state.setupTable.size(), m_state.setupTable.begin());
}

void CControllerModel::writeMountData(const uint8_t* block) {
    lock_t lock(m_mutex);
    std::copy_n(block, m_state.mountData.size(), m_state.mountData.begin());
}

void CControllerModel::writeFuelSensor(const uint8_t* block) {
    lock_t lock(m_mutex);
    std::copy_n(block, m_state.fuelSensor.size(), m_state.fuelSensor.begin());
}

void CControllerModel::writeEeprom(const uint8_t* block) {
    lock_t lock(m_mutex);
    // The block carries the address word first and the data from byte 2, wrapped in the same way
    // as eepromBlock.
    const uint16_t address = getWord(block);
    const size_t size = m_state.eeprom.size();
    for (size_t i = 0; i < controllerState_t::EEPROM_DATA_LENGTH && size != 0; ++i) {
        m_state.eeprom[(address + i) % size] = block[2 + i];
    }
}

// Any other command leaves the state unchanged. Automatic selection sets the mode at once, so the
// answer and the next sample agree.
void CControllerModel::selectFuel(uint8_t command) {
    lock_t lock(m_mutex);
    switch (command) {
        case CMD_WORK_LPG:
            m_state.selection = controllerState_t::SELECT_LPG;
            m_state.fuelMode = controllerState_t::MODE_LPG;
            break;
        case CMD_WORK_GAS:
            m_state.selection = controllerState_t::SELECT_PETROL;
            m_state.fuelMode = controllerState_t::MODE_PETROL;
            break;
        case CMD_WORK_AUTO:
            m_state.selection = controllerState_t::SELECT_AUTO;
            m_state.fuelMode =
                m_state.isWarm() ? controllerState_t::MODE_LPG : controllerState_t::MODE_PETROL;
            break;
        default:
            break;
    }
}

void CControllerModel::clearErrors() {
    lock_t lock(m_mutex);
    m_state.errors.fill(0);
}

// Stored as given, with no check against the injector count.
void CControllerModel::setInjectorMask(uint8_t mask) {
    lock_t lock(m_mutex);
    m_state.injectorMask = mask;
}

uint8_t CControllerModel::injectorMask() const {
    lock_t lock(m_mutex);
    return m_state.injectorMask;
}
