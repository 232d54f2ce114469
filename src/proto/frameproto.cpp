/*
 * Implements the frame codec. For each message type, multiByteFields gives where its multi-byte
 * fields lie. convert uses that to swap those fields in place between host order and the
 * big-endian wire order. buildFrame puts together the header, the swapped payload and the
 * checksum. The name lookups and the status-bit description serve logs and messages.
 */
#include "proto/frameproto.h"

#include <utility>

#include "multilang/translate.h"

namespace {

// The multi-byte fields of a message type: count fields of size bytes each, back to back from
// offset (the diagnostic sample's period word runs on into its thirty-two time words).
struct fieldRun_t {
    // Byte offset of the first field within the payload.
    size_t offset;
    // Bytes per field: 2 or 4.
    size_t size;
    // Number of fields; 0 for a type without any.
    size_t count;
};

fieldRun_t multiByteFields(uint8_t type) {
    switch (type) {
        case MSG_TYPE_DIAG:
            // Words at offsets 10 to 75: 10 + 2 × 33 = 76, which is DIAG_LENGTH.
            return {10, 2, 33};
        case MSG_TYPE_SETUP:
        case MSG_TYPE_EEPROM:
        case MSG_TYPE_MOUNT_DATA:
            return {0, 2, 1};
        case MSG_TYPE_COMMAND:
            // Words at offsets 2 and 4, ending at COMMAND_LENGTH, 6.
            return {2, 2, 2};
        case MSG_TYPE_DEVINFO:
            return {0, 2, 2};
        case MSG_TYPE_FLAGS:
            // Three 4-byte fields fill FLAGS_LENGTH, 12; STATISTIC's two fill its 8.
            return {0, 4, 3};
        case MSG_TYPE_STATISTIC:
            return {0, 4, 2};
        default:
            // ERRORS, TABLE, FUEL_SENSOR and unknown types hold only bytes, so they pass through
            // unchanged.
            return {0, 0, 0};
    }
}

void convert(uint8_t type, uint8_t* payload, size_t length, bool toWire) {
    const fieldRun_t run = multiByteFields(type);
    for (size_t i = 0; i < run.count; ++i) {
        const size_t offset = run.offset + i * run.size;
        // Fields lie back to back, so once one overruns the payload every later one would as well.
        if (offset + run.size > length) {
            break;
        }
        uint8_t* p = payload + offset;
        if (run.size == 2) {
            if (toWire) {
                // Example: the host value 0x1234 goes out as the bytes 12 34, whatever the host's
                // own order.
                const uint16_t v = getWord(p);
                p[0] = static_cast<uint8_t>(v >> 8);
                p[1] = static_cast<uint8_t>(v);
            } else {
                // Builds the value from the big-endian bytes and stores it back in host order in
                // the same place.
                setWord(p, static_cast<uint16_t>(p[0] << 8 | p[1]));
            }
        } else {
            if (toWire) {
                const uint32_t v = getDword(p);
                p[0] = static_cast<uint8_t>(v >> 24);
                p[1] = static_cast<uint8_t>(v >> 16);
                p[2] = static_cast<uint8_t>(v >> 8);
                p[3] = static_cast<uint8_t>(v);
            } else {
                setDword(p,
                         uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]);
            }
        }
    }
}

}  // namespace

const char* getTypeName(uint8_t type) {
    switch (type) {
        case MSG_TYPE_DIAG:
            return "MSG_TYPE_DIAG";
        case MSG_TYPE_SETUP:
            return "MSG_TYPE_SETUP";
        case MSG_TYPE_COMMAND:
            return "MSG_TYPE_COMMAND";
        case MSG_TYPE_EEPROM:
            return "MSG_TYPE_EEPROM";
        case MSG_TYPE_ERRORS:
            return "MSG_TYPE_ERRORS";
        case MSG_TYPE_TABLE:
            return "MSG_TYPE_TABLE";
        default:
            return "ERROR_UNKNOWN_FRAME";
    }
}

const char* getCommandName(uint8_t command) {
    switch (command) {
        case CMD_WORK_LPG:
            return "CMD_WORK_LPG";
        case CMD_WORK_GAS:
            return "CMD_WORK_GAS";
        case CMD_WORK_AUTO:
            return "CMD_WORK_AUTO";
        case CMD_DONE:
            return "CMD_DONE";
        case CMD_ERROR:
            return "CMD_ERROR";
        case CMD_DIAG:
            return "CMD_DIAG";
        case CMD_SETUP:
            return "CMD_SETUP";
        case CMD_CLEAR_ERRORS:
            return "CMD_CLEAR_ERRORS";
        case CMD_EEPROM:
            return "CMD_EEPROM";
        case CMD_SETUP_TABLE:
            return "CMD_SETUP_TABLE";
        case CMD_TEST:
            return "CMD_TEST";
        default:
            return "ERROR_UNKNOWN_CMD";
    }
}

uint16_t frameChecksum(uint8_t length, uint8_t type, const uint8_t* payload) {
    // Summed in 32 bits and cut to 16 at the end. Example: length 2, type 3 and payload 10 20 hex
    // give 2 + 3 + 16 + 32 = 53, that is 0x0035.
    uint32_t sum = uint32_t{length} + type;
    // With length 0 the payload is never read.
    for (size_t i = 0; i < length; ++i) {
        sum += payload[i];
    }
    return static_cast<uint16_t>(sum);
}

void payloadToWire(uint8_t type, uint8_t* payload, size_t length) {
    convert(type, payload, length, true);
}

void payloadToHost(uint8_t type, uint8_t* payload, size_t length) {
    convert(type, payload, length, false);
}

std::vector<uint8_t> buildFrame(uint8_t type, const uint8_t* hostPayload, uint8_t length) {
    // Zero-filled: 4 header bytes, the payload and 2 checksum bytes, so a 6-byte COMMAND payload
    // makes a 12-byte frame.
    std::vector<uint8_t> frame(FRAME_HEADER_SIZE + length + FRAME_CHECKSUM_SIZE);
    frame[0] = FRAME_START1;
    frame[1] = FRAME_START2;
    frame[2] = length;
    frame[3] = type;
    // Summed before the byte swap: swapping bytes inside fields does not change a byte sum, so
    // this equals the sum over the wire payload.
    const uint16_t sum = frameChecksum(length, type, hostPayload);
    // An empty payload skips memcpy, so a null hostPayload with length 0 never reaches it.
    if (length > 0) {
        std::memcpy(frame.data() + FRAME_HEADER_SIZE, hostPayload, length);
    }
    payloadToWire(type, frame.data() + FRAME_HEADER_SIZE, length);
    // The checksum goes high byte first, at offsets 4 + length and 5 + length.
    frame[FRAME_HEADER_SIZE + length] = static_cast<uint8_t>(sum >> 8);
    frame[FRAME_HEADER_SIZE + length + 1] = static_cast<uint8_t>(sum);
    return frame;
}

std::string describeStatusBits(
    uint16_t status, const std::function<std::optional<std::string>()>& readDeviceErrors) {
    // Listed in bit order; each text carries its own " | " separator, so the texts are joined
    // directly.
    static const std::pair<uint16_t, const char*> texts[] = {
        {STATUS_UNKNOWN_COMMAND, "Nieznany typ komendy | "},
        {STATUS_UNKNOWN_TYPE, "Nieznany typ ramki | "},
        {STATUS_NO_HEADER, "Brak nagłówka ramki | "},
        {STATUS_CHECKSUM, "Błąd CRC | "},
    };
    std::string description;
    for (const auto& [bit, text] : texts) {
        if (status & bit) {
            // Example: status 10 (bits 2 and 8) gives the unknown-type text followed by the
            // checksum text.
            description += translate(text);
        }
    }
    if (status & STATUS_DEVICE_ERRORS) {
        description += translate("Błąd dodatkowy:\n");
        // readDeviceErrors is only called when this bit is set, and an empty function counts as no
        // answer.
        const auto errors = readDeviceErrors ? readDeviceErrors() : std::nullopt;
        description += errors ? *errors : translate("Nie można pobrać kodu błędów.");
    }
    return description;
}
