/*
 * Checks how CLPGDeviceErr turns four error bytes into text, with one decoder per byte. Messages
 * are fixed in the language that was current when the decoders were built. Module names are
 * translated each time they are asked for. The fixture builds the decoders in Polish and restores
 * Polish afterwards, so every test starts from the same language.
 */
#include "link/deviceerr.h"

#include <gtest/gtest.h>

#include <string>

#include "multilang/translate.h"

namespace {

class DeviceErr : public ::testing::Test {
  protected:
    void SetUp() override {
        setCurrentLanguage(LANG_PL);
        m_errors.buildDecoders();
    }
    void TearDown() override { setCurrentLanguage(LANG_PL); }

    CLPGDeviceErr m_errors;
};

struct decodeCase_t {
    deviceErrors_t bytes;
    const char* expected;
};

// Each set bit that has a message adds "\r\n" and the message, and each byte that produced text
// ends with "\r\n". For example, 0x01 in byte 2 and 0x80 in byte 3 give the RPM line and then the
// injector 8 line, each group closed by CRLF. Bits without a message add nothing, as 0x04 in byte
// 0 shows.
TEST_F(DeviceErr, decodesEverySetBitWithAMessageIntoCrLfLines) {
    const decodeCase_t cases[] = {
        {{0x00, 0x00, 0x00, 0x00}, ""},
        {{0x00, 0x00, 0x01, 0x80},
         "\r\nBrak sygnału RPM\r\n\r\nBłąd wtryskiwacza LPG 8 - Przekroczenie prądu\r\n"},
        // The I2C module knows two faults only.
        {{0x04, 0x00, 0x00, 0x00}, ""},
        {{0xFC, 0x00, 0x00, 0x00}, ""},
        {{0x03, 0x08, 0x00, 0x00},
         "\r\nERR_I2C_NO_ACK\r\nERR_I2C_TIMEOUT\r\n\r\nERROR_EEPROM_FORMAT\r\n"},
        {{0x00, 0x00, 0xC0, 0x00},
         "\r\nBłąd - za wysoka temperatura LPG (powyżej 90 °C"
         "\r\nBłąd - za niska temperatura ogrzewacza LPG (poniżej 20 °C\r\n"},
        {{0x00, 0x81, 0x00, 0x05},
         "\r\nBłąd zapisu do pamięci EEPROM\r\nBłąd sumy kontrolnej w pamięci EEPROM\r\n"
         "\r\nBłąd wtryskiwacza LPG 1 - Przekroczenie prądu"
         "\r\nBłąd wtryskiwacza LPG 3 - Przekroczenie prądu\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m_errors.decodeErrors(c.bytes), c.expected);
    }
}

// Switching to English alone does not change the decoded text. After clearDecoders the decode
// yields nothing, and only buildDecoders picks up the new language.
TEST_F(DeviceErr, messagesKeepTheLanguageOfTheBuildUntilRebuilt) {
    const deviceErrors_t rpm{0x00, 0x00, 0x01, 0x80};
    setCurrentLanguage(LANG_EN);
    EXPECT_EQ(m_errors.decodeErrors(rpm),
              "\r\nBrak sygnału RPM\r\n\r\nBłąd wtryskiwacza LPG 8 - Przekroczenie prądu\r\n");

    m_errors.clearDecoders();
    EXPECT_EQ(m_errors.decoderCount(), 0u);
    EXPECT_EQ(m_errors.decodeErrors(rpm), "");
    m_errors.buildDecoders();
    EXPECT_EQ(m_errors.decodeErrors(rpm), "\r\nNo RPM signal\r\n\r\nLPG Injector 8 error\r\n");
    EXPECT_EQ(m_errors.decoder(2)->decodeByte(0x01), "\r\nNo RPM signal");
    EXPECT_EQ(m_errors.decoder(3)->decodeByte(0x02), "\r\nLPG Injector 2 error - Current overflow");
    // Fault names that are not words stay as they are.
    EXPECT_EQ(m_errors.decoder(0)->decodeByte(0x01), "\r\nERR_I2C_NO_ACK");
    EXPECT_EQ(m_errors.decoder(2)->decodeByte(0x40),
              "\r\nError - LPG temperature too high (above 90 °C");
}

// Building again replaces the decoders instead of adding to them: there are still four, index 4
// gives nullptr, and the byte 0 decoder holds two messages.
TEST_F(DeviceErr, rebuildingReplacesTheDecodersInByteOrder) {
    setCurrentLanguage(LANG_DE);
    m_errors.buildDecoders();
    ASSERT_EQ(m_errors.decoderCount(), 4u);
    EXPECT_EQ(m_errors.decoder(4), nullptr);
    EXPECT_EQ(m_errors.decoder(0)->messageCount(), 2u);
    EXPECT_EQ(m_errors.decoder(2)->decodeByte(0x01), "\r\nKein RPM-Signal");
}

// Unlike the messages, the names follow the language at call time. A bare CDeviceErrorBase reports
// the unknown-code name and decodes any byte to an empty string.
TEST_F(DeviceErr, moduleNamesAreTranslatedEachTimeTheyAreAsked) {
    std::string name;
    m_errors.decoder(2)->getModuleName(name);
    EXPECT_EQ(name, "Czujniki");
    setCurrentLanguage(LANG_EN);
    const char* expected[] = {"I2C", "EEPROM", "Sensors", "Injectors"};
    for (size_t i = 0; i < DEVICE_ERROR_BYTES; ++i) {
        m_errors.decoder(i)->getModuleName(name);
        EXPECT_EQ(name, expected[i]);
    }
    const CDeviceErrorBase unknown;
    unknown.getModuleName(name);
    EXPECT_EQ(name, "Unknown error code");
    EXPECT_EQ(unknown.decodeByte(0xFF), "");
}

}  // namespace
