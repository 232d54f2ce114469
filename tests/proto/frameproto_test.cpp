/*
 * Checks the frame protocol helpers. The name lookups return fixed error strings for values they
 * do not list. payloadToHost and payloadToWire convert, in place, only the multi-byte fields each
 * message type defines, and only those that fit the given length. describeStatusBits turns a
 * status word into text, with an optional callback that fetches the device's extra error text.
 */
#include "proto/frameproto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

namespace {

TEST(FrameCodec, typeAndCommandNames) {
    EXPECT_STREQ(getTypeName(MSG_TYPE_TABLE), "MSG_TYPE_TABLE");
    // MSG_TYPE_DEVINFO is a real type but has no entry in the name list, so it gets the
    // unknown-frame text; CMD_DEVINFO and the bare value 7 likewise get the unknown-command text.
    EXPECT_STREQ(getTypeName(MSG_TYPE_DEVINFO), "ERROR_UNKNOWN_FRAME");
    EXPECT_STREQ(getCommandName(CMD_TEST), "CMD_TEST");
    EXPECT_STREQ(getCommandName(CMD_SETUP_TABLE), "CMD_SETUP_TABLE");
    EXPECT_STREQ(getCommandName(CMD_DEVINFO), "ERROR_UNKNOWN_CMD");
    EXPECT_STREQ(getCommandName(7), "ERROR_UNKNOWN_CMD");
}

TEST(FrameCodec, onlyTheListedFieldsOfEachTypeAreConverted) {
    // Flags: three 32-bit words.
    uint8_t flags[12] = {0x00, 0x01, 0x86, 0xA0, 0, 0, 0, 2, 0x00, 0x00, 0x9C, 0x40};
    payloadToHost(MSG_TYPE_FLAGS, flags, sizeof flags);
    EXPECT_EQ(getDword(flags), 100000u);
    EXPECT_EQ(getDword(flags + 4), 2u);
    EXPECT_EQ(getDword(flags + 8), 40000u);
    // Identity: two words, the rest (serial bytes) untouched.
    uint8_t id[8] = {0x01, 0x02, 0x9C, 0xA7, 4, 0, 0x11, 0x22};
    // Only the first two 16-bit words are converted; bytes 4 to 7 must come through unchanged.
    payloadToHost(MSG_TYPE_DEVINFO, id, sizeof id);
    EXPECT_EQ(getWord(id), 0x0102);
    EXPECT_EQ(getWord(id + 2), 40103);
    EXPECT_EQ(id[4], 4);
    EXPECT_EQ(id[6], 0x11);
    // Diagnostic sample: only the words that fit inside a short payload.
    uint8_t diag[14] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0x07, 0xD0, 0x00, 0x64};
    // With only 14 bytes, the first ten are left as they are and the two words at offsets 10 and
    // 12 are converted, giving 2000 and 100.
    payloadToHost(MSG_TYPE_DIAG, diag, sizeof diag);
    EXPECT_EQ(diag[9], 10);
    EXPECT_EQ(getWord(diag + 10), 2000);
    EXPECT_EQ(getWord(diag + 12), 100);
    // Round trip for every type.
    for (uint8_t type = 1; type <= 11; ++type) {
        uint8_t data[76];
        for (int i = 0; i < 76; ++i) {
            data[i] = static_cast<uint8_t>(i * 7 + type);
        }
        uint8_t copy[76];
        std::copy(std::begin(data), std::end(data), copy);
        payloadToWire(type, copy, sizeof copy);
        payloadToHost(type, copy, sizeof copy);
        EXPECT_TRUE(std::equal(std::begin(data), std::end(data), copy)) << int(type);
    }
}

TEST(FrameCodec, statusDescriptionJoinsBitTextsAndAppendsDeviceErrors) {
    // Each set bit adds its text followed by a separator, so the result ends with a trailing
    // separator.
    EXPECT_EQ(describeStatusBits(0x0009, nullptr), "Nieznany typ komendy | Błąd CRC | ");
    // When the extra-error bit is set, its heading and newline are followed by the callback's text
    // exactly as returned.
    EXPECT_EQ(describeStatusBits(0x0016, [] { return std::optional<std::string>("\r\nX\r\n"); }),
              "Nieznany typ ramki | Brak nagłówka ramki | Błąd dodatkowy:\n\r\nX\r\n");
    // If the callback returns nothing, a fixed message saying the error codes could not be fetched
    // is appended instead.
    EXPECT_EQ(describeStatusBits(0x0010, [] { return std::optional<std::string>(); }),
              "Błąd dodatkowy:\nNie można pobrać kodu błędów.");
}

}  // namespace
