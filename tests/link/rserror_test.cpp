/*
 * Tests CRSError, the serial-port error whose code picks a message from its table. Texts are
 * translated into the current language when the error is built, and an out-of-range code falls
 * back to entry zero. An error thrown through IErrorHelper keeps its class name, fields and cause
 * when caught as IError.
 */
#include "link/rserror.h"

#include <gtest/gtest.h>

#include "multilang/translate.h"

namespace {

TEST(RSError, codeSelectsEntryAndOutOfRangeGivesEntryZero) {
    setCurrentLanguage(LANG_PL);
    const struct {
        int32_t code;
        const char* message;
    } cases[] = {{5, "Nie można otworzyć portu RS."},
                 {6, "Nie można wykonać operacji na RS."},
                 {7, "Błąd z poza zdefiniowanego zakresu"}};
    for (const auto& c : cases) {
        const CRSError error(c.code, "where", 1, "serialport");
        EXPECT_STREQ(error.getClassName(), "CRSError");
        EXPECT_EQ(error.getMessage(), c.message) << c.code;
    }
}

TEST(RSError, thrownByValueCaughtAsBaseKeepsClassFieldsAndCause) {
    try {
        // The inner CRunTime passed as the cause stays reachable through getCause after the catch.
        IErrorHelper<CRSError> helper;
        helper.throwError(6, "CSerialPort::read() - GetLastError()=5",
                          std::make_unique<CRunTime>(5, "inner", 7, "errors/ierror"), __LINE__,
                          "serialport");
        FAIL() << "no throw";
    } catch (const IError& e) {
        EXPECT_STREQ(e.getClassName(), "CRSError");
        EXPECT_EQ(e.getCode(), 6);
        EXPECT_EQ(e.getWhere(), "CSerialPort::read() - GetLastError()=5");
        EXPECT_EQ(e.getFile(), "serialport");
        EXPECT_GT(e.getLine(), 0);
        ASSERT_NE(e.getCause(), nullptr);
        EXPECT_STREQ(e.getCause()->getClassName(), "CRunTime");
        EXPECT_EQ(e.getCause()->getWhere(), "inner");
    }
}

TEST(RSError, ownTextsAreTranslatedWhenBuiltAndStayAfterLanguageChange) {
    setCurrentLanguage(LANG_EN);
    const CRSError english(5, "open", 1, "serialport");
    // Switching to Polish after building does not change the English text the error already holds.
    setCurrentLanguage(LANG_PL);
    EXPECT_EQ(english.getMessage(), "Can't open port Rs232");
    EXPECT_EQ(CRSError(6, "x", 1, "serialport").getMessage(), "Nie można wykonać operacji na RS.");
    setCurrentLanguage(LANG_EN);
    EXPECT_EQ(CRSError(6, "x", 1, "serialport").getMessage(), "Error on port Rs232");
    // The common entries exist in Polish only.
    EXPECT_EQ(CRSError(4, "x", 1, "serialport").getMessage(), "Błąd czasu wykonania");
    // Restores Polish, which the other tests expect for their messages.
    setCurrentLanguage(LANG_PL);
}

}  // namespace
