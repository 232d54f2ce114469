/*
 * Turns each frame received from the program into the simulated controller's answer frame. answer
 * checks the checksum, then dispatches on the frame type: command frames go to command, and the
 * five block types go to write together with their expected length and the model method that
 * stores them. Every refusal is a command-type answer with the done byte cleared and a status bit
 * set, and commandAnswer also sets the device-errors bit whenever the model holds errors. A
 * diagnostic request is answered with the next sample's raw bytes.
 */
#include "sim/controllerprotocol.h"

#include <cstring>

// The payload length is cast to uint8_t, so a payload must not exceed 255 bytes.
std::vector<uint8_t> simFrame_t::wire() const {
    return buildFrame(type, payload.data(), static_cast<uint8_t>(payload.size()));
}

CControllerProtocol::CControllerProtocol(CControllerModel& model) : m_model(model) {}

// Layout: byte 0 is CMD_DONE or zero, byte 1 stays zero, bytes 2-3 hold answerWord and bytes 4-5
// hold status; the rest of COMMAND_LENGTH stays zero.
simFrame_t CControllerProtocol::commandAnswer(bool done, uint16_t answerWord,
                                              uint16_t status) const {
    if (m_model.holdsErrors()) {
        status |= STATUS_DEVICE_ERRORS;
    }
    simFrame_t frame{MSG_TYPE_COMMAND, std::vector<uint8_t>(COMMAND_LENGTH)};
    frame.payload[0] = done ? CMD_DONE : 0;
    setWord(&frame.payload[2], answerWord);
    setWord(&frame.payload[4], status);
    return frame;
}

simFrame_t CControllerProtocol::answer(const receivedFrame_t& frame) {
    // A bad checksum is answered before the payload or the type is looked at, so nothing in the
    // model changes.
    if (!frame.checksumOk()) {
        return commandAnswer(false, 0, STATUS_CHECKSUM);
    }
    const std::vector<uint8_t> payload = frame.hostPayload();
    switch (frame.type) {
        case MSG_TYPE_COMMAND:
            // A command payload that is too short falls through to the unknown-type answer rather
            // than being read.
            if (payload.size() < COMMAND_LENGTH) {
                break;
            }
            return command(payload);
        case MSG_TYPE_SETUP:
            return write(payload, SETTINGS_LENGTH, &CControllerModel::writeSettings);
        case MSG_TYPE_TABLE:
            return write(payload, TABLE_LENGTH, &CControllerModel::writeSetupTable);
        case MSG_TYPE_MOUNT_DATA:
            return write(payload, MOUNT_DATA_LENGTH, &CControllerModel::writeMountData);
        case MSG_TYPE_FUEL_SENSOR:
            return write(payload, FUEL_SENSOR_LENGTH, &CControllerModel::writeFuelSensor);
        case MSG_TYPE_EEPROM:
            return write(payload, EEPROM_BLOCK_LENGTH, &CControllerModel::writeEeprom);
        default:
            break;
    }
    return commandAnswer(false, 0, STATUS_UNKNOWN_TYPE);
}

simFrame_t CControllerProtocol::write(const std::vector<uint8_t>& payload, size_t length,
                                      void (CControllerModel::*store)(const uint8_t*)) {
    // A block of the wrong length gets the same status as an unknown type, and nothing is stored.
    if (payload.size() != length) {
        return commandAnswer(false, 0, STATUS_UNKNOWN_TYPE);
    }
    (m_model.*store)(payload.data());
    return commandAnswer(true, 0, 0);
}

simFrame_t CControllerProtocol::sample() {
    const diag_t sample = m_model.nextSample();
    simFrame_t frame{MSG_TYPE_DIAG, std::vector<uint8_t>(DIAG_LENGTH)};
    // Copies the struct's in-memory bytes, so DIAG_LENGTH must be at least sizeof(diag_t).
    std::memcpy(frame.payload.data(), &sample, sizeof sample);
    return frame;
}

simFrame_t CControllerProtocol::command(const std::vector<uint8_t>& payload) {
    // Read for every command; only CMD_EEPROM (as the address) and CMD_SET_INJECTORS (its low byte
    // as the mask) use it.
    const uint16_t argument = getWord(&payload[2]);
    switch (payload[0]) {
        case CMD_TEST:
            return commandAnswer(true, m_model.presenceWord(), 0);
        case CMD_DEVINFO:
            return {MSG_TYPE_DEVINFO, m_model.identityBlock()};
        case CMD_FLAGS:
            return {MSG_TYPE_FLAGS, m_model.flagsBlock()};
        case CMD_MOUNT_DATA:
            return {MSG_TYPE_MOUNT_DATA, m_model.mountDataBlock()};
        case CMD_STATISTIC:
            return {MSG_TYPE_STATISTIC, m_model.statisticBlock()};
        case CMD_SETUP:
            return {MSG_TYPE_SETUP, m_model.settingsBlock()};
        case CMD_SETUP_TABLE:
            return {MSG_TYPE_TABLE, m_model.setupTableBlock()};
        case CMD_ERROR:
            return {MSG_TYPE_ERRORS, m_model.errorBlock()};
        case CMD_FUEL_SENSOR:
            return {MSG_TYPE_FUEL_SENSOR, m_model.fuelSensorBlock()};
        case CMD_EEPROM:
            return {MSG_TYPE_EEPROM, m_model.eepromBlock(argument)};
        case CMD_DIAG:
            return sample();
        case CMD_WORK_LPG:
        case CMD_WORK_GAS:
        case CMD_WORK_AUTO:
            m_model.selectFuel(payload[0]);
            return commandAnswer(true, 0, 0);
        case CMD_CLEAR_ERRORS:
            m_model.clearErrors();
            return commandAnswer(true, 0, 0);
        case CMD_SET_INJECTORS:
            m_model.setInjectorMask(static_cast<uint8_t>(argument));
            // The answer word is the mask read back after the store, not the argument.
            return commandAnswer(true, m_model.injectorMask(), 0);
        case CMD_GET_INJECTORS:
            return commandAnswer(true, m_model.injectorMask(), 0);
        default:
            return commandAnswer(false, 0, STATUS_UNKNOWN_COMMAND);
    }
}
