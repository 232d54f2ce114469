// The controller's frame format: AA 55, length, message type, payload, 16-bit byte sum (high
// byte first). Message types, command codes, their names, the multi-byte fields of each type
// (big-endian on the wire) and the status word of COMMAND answers. Shared by the program and
// the simulator so that both speak the same codec.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

inline constexpr uint8_t FRAME_START1 = 0xAA;
inline constexpr uint8_t FRAME_START2 = 0x55;
inline constexpr size_t FRAME_HEADER_SIZE = 4;
inline constexpr size_t FRAME_CHECKSUM_SIZE = 2;
inline constexpr size_t FRAME_MAX_PAYLOAD = 255;

enum msgType_t : uint8_t {
    MSG_TYPE_DIAG = 1,
    MSG_TYPE_SETUP = 2,
    MSG_TYPE_COMMAND = 3,
    MSG_TYPE_EEPROM = 4,
    MSG_TYPE_ERRORS = 5,
    MSG_TYPE_TABLE = 6,
    MSG_TYPE_DEVINFO = 7,
    MSG_TYPE_FUEL_SENSOR = 8,
    MSG_TYPE_FLAGS = 9,
    MSG_TYPE_MOUNT_DATA = 10,
    MSG_TYPE_STATISTIC = 11,
};

enum command_t : uint8_t {
    CMD_WORK_LPG = 1,
    CMD_WORK_GAS = 2,
    CMD_WORK_AUTO = 3,
    CMD_DONE = 4,
    CMD_ERROR = 5,
    CMD_DIAG = 6,
    CMD_SETUP = 8,
    CMD_CLEAR_ERRORS = 10,
    CMD_EEPROM = 11,
    CMD_SETUP_TABLE = 12,
    CMD_DEVINFO = 13,
    CMD_FUEL_SENSOR = 14,
    CMD_FLAGS = 16,
    CMD_STATISTIC = 17,
    CMD_MOUNT_DATA = 18,
    CMD_SET_INJECTORS = 19,
    CMD_GET_INJECTORS = 20,
    CMD_TEST = 202,
};

// Bits of the status word of a COMMAND answer.
enum statusBit_t : uint16_t {
    STATUS_UNKNOWN_COMMAND = 1,
    STATUS_UNKNOWN_TYPE = 2,
    STATUS_NO_HEADER = 4,
    STATUS_CHECKSUM = 8,
    STATUS_DEVICE_ERRORS = 16,
};

inline constexpr size_t COMMAND_LENGTH = 6;
inline constexpr size_t SETUP_REQUEST_LENGTH = 20;
inline constexpr size_t SETTINGS_LENGTH = 20;
inline constexpr size_t TABLE_LENGTH = 20;
inline constexpr size_t EEPROM_BLOCK_LENGTH = 18;
inline constexpr size_t ERRORS_LENGTH = 4;
inline constexpr size_t FUEL_SENSOR_LENGTH = 6;
inline constexpr size_t FLAGS_LENGTH = 12;
inline constexpr size_t MOUNT_DATA_LENGTH = 38;
inline constexpr size_t STATISTIC_LENGTH = 8;
inline constexpr size_t DEVINFO_LENGTH = 22;
inline constexpr size_t DIAG_LENGTH = 76;

// The level sensor's block as the controller stores it: thresholds T4..T1, the scale flag and a
// spare byte.
using fuelSensorBlock_t = std::array<uint8_t, FUEL_SENSOR_LENGTH>;

// "ERROR_UNKNOWN_FRAME" for types other than 1 to 6.
const char* getTypeName(uint8_t type);
// "ERROR_UNKNOWN_CMD" for codes the table does not name.
const char* getCommandName(uint8_t command);

// Length byte + type byte + every payload byte, modulo 65536.
uint16_t frameChecksum(uint8_t length, uint8_t type, const uint8_t* payload);

// Converts the multi-byte fields of a payload of the given type between host order and the
// wire's big-endian order; fields that do not fit inside length are left alone.
void payloadToWire(uint8_t type, uint8_t* payload, size_t length);
void payloadToHost(uint8_t type, uint8_t* payload, size_t length);

// Host-order word access inside a payload buffer.
inline uint16_t getWord(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void setWord(uint8_t* p, uint16_t v) {
    std::memcpy(p, &v, sizeof v);
}
inline uint32_t getDword(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void setDword(uint8_t* p, uint32_t v) {
    std::memcpy(p, &v, sizeof v);
}

// A whole frame (header, wire-order payload, checksum) from a host-order payload.
std::vector<uint8_t> buildFrame(uint8_t type, const uint8_t* hostPayload, uint8_t length);

// The description of a COMMAND answer's status bits, texts translated and joined in bit order.
// The device-errors bit appends the decoded error bytes, or "Nie można pobrać kodu błędów."
// when readDeviceErrors gives nothing.
std::string describeStatusBits(uint16_t status,
                               const std::function<std::optional<std::string>()>& readDeviceErrors);
