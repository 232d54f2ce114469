#include "errors/ierror.h"

#include <gtest/gtest.h>

#include "multilang/translate.h"

namespace {

struct messageCase_t {
    const char* className;
    int32_t code;
    const char* message;
};

std::unique_ptr<IError> make(const std::string& className, int32_t code) {
    if (className == "CRunTime") {
        return std::make_unique<CRunTime>(code, "where", 1, "errors/ierror");
    }
    if (className == "CThreadError") {
        return std::make_unique<CThreadError>(code, "where", 1, "msglib/threadlib");
    }
    if (className == "CRSError") {
        return std::make_unique<CRSError>(code, "where", 1, "serialport");
    }
    if (className == "CLangError") {
        return std::make_unique<CLangError>(code, "where", 1, "multilang");
    }
    return std::make_unique<IError>(code, "where", 1, "errors/ierror");
}

class ErrorMessages : public ::testing::TestWithParam<messageCase_t> {};

TEST_P(ErrorMessages, codeSelectsEntryAndOutOfRangeGivesEntryZero) {
    setCurrentLanguage(LANG_PL);
    const auto& c = GetParam();
    const auto error = make(c.className, c.code);
    EXPECT_STREQ(error->getClassName(), c.className);
    EXPECT_EQ(error->getMessage(), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    AllClasses, ErrorMessages,
    ::testing::Values(messageCase_t{"IError", 4, "Błąd czasu wykonania"},
                      messageCase_t{"IError", 7, "Błąd z poza zdefiniowanego zakresu"},
                      messageCase_t{"IError", -1, "Błąd z poza zdefiniowanego zakresu"},
                      messageCase_t{"IError", 1, "Operacja nie zaimplementowana"},
                      messageCase_t{"CRunTime", 2, ""}, messageCase_t{"CRunTime", 3, ""},
                      messageCase_t{"CRunTime", 5, "Przekroczyłeś dozwolony zakres."},
                      messageCase_t{"CRunTime", 6,
                                    "Nie udało się dynamicznie przydzielić pamięci."},
                      messageCase_t{"CRunTime", 9, "Błąd, errLast nie jest błędem."},
                      messageCase_t{"CRunTime", 10, "Błąd z poza zdefiniowanego zakresu"},
                      messageCase_t{"CThreadError", 5, "Błąd biblioteki ThreadLib."},
                      messageCase_t{"CThreadError", 6, "Nie można utworzyć wątku."},
                      messageCase_t{"CThreadError", 7, "Błąd z poza zdefiniowanego zakresu"},
                      messageCase_t{"CRSError", 5, "Nie można otworzyć portu RS."},
                      messageCase_t{"CRSError", 6, "Nie można wykonać operacji na RS."},
                      messageCase_t{"CLangError", 5, "Taki język nie jest obsługiwany."},
                      messageCase_t{"CLangError", 6, "Nie można znaleźć żądanego tekstu."},
                      messageCase_t{"CLangError", -5, "Błąd z poza zdefiniowanego zakresu"}));

TEST(IError, thrownByValueCaughtAsBaseKeepsClassFieldsAndCause) {
    try {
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

TEST(IError, copyClonesTheCauseAndSetCauseReplacesIt) {
    CRunTime original(5, "outer", 1, "errors/ierror");
    original.setCause(
        std::make_unique<CThreadError>(6, "CThread::create()", 149, "msglib/threadlib"));
    CRunTime copy(original);
    ASSERT_NE(copy.getCause(), nullptr);
    EXPECT_NE(copy.getCause(), original.getCause());
    EXPECT_STREQ(copy.getCause()->getClassName(), "CThreadError");
    original.setCause(nullptr);
    EXPECT_EQ(original.getCause(), nullptr);
    EXPECT_NE(copy.getCause(), nullptr);
}

TEST(IError, ownTextsAreTranslatedWhenBuiltAndStayAfterLanguageChange) {
    setCurrentLanguage(LANG_EN);
    const CRSError english(5, "open", 1, "serialport");
    const CLangError lang(6, "text", 1, "multilang");
    setCurrentLanguage(LANG_PL);
    EXPECT_EQ(english.getMessage(), "Can't open port Rs232");
    EXPECT_EQ(CRSError(6, "x", 1, "serialport").getMessage(), "Nie można wykonać operacji na RS.");
    EXPECT_EQ(lang.getMessage(), "Can't find language text.");
    setCurrentLanguage(LANG_EN);
    EXPECT_EQ(CRSError(6, "x", 1, "serialport").getMessage(), "Error on port Rs232");
    // The common entries exist in Polish only.
    EXPECT_EQ(CRSError(4, "x", 1, "serialport").getMessage(), "Błąd czasu wykonania");
    setCurrentLanguage(LANG_PL);
}

}  // namespace
