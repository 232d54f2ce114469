/*
 * Checks the message tables of IError and its two subclasses, and deep copying of the cause. Each
 * parameter case builds one class with one code and compares its class name and message. Codes
 * outside a class's table, negative ones included, give that class's entry zero.
 */
#include "errors/ierror.h"

#include <gtest/gtest.h>

namespace {

// One row of expectations: the class to build, the code passed to its constructor and the exact
// message expected.
struct messageCase_t {
    const char* className;
    int32_t code;
    const char* message;
};

// Builds the error class named by className, always with the same location arguments; any other
// name falls back to the IError base.
std::unique_ptr<IError> make(const std::string& className, int32_t code) {
    if (className == "CRunTime") {
        return std::make_unique<CRunTime>(code, "where", 1, "errors/ierror");
    }
    if (className == "CThreadError") {
        return std::make_unique<CThreadError>(code, "where", 1, "msglib/threadlib");
    }
    return std::make_unique<IError>(code, "where", 1, "errors/ierror");
}

class ErrorMessages : public ::testing::TestWithParam<messageCase_t> {};

// getClassName must report the class that was built, which shows the name and message come from
// the dynamic type and not from the base.
TEST_P(ErrorMessages, codeSelectsEntryAndOutOfRangeGivesEntryZero) {
    const auto& c = GetParam();
    const auto error = make(c.className, c.code);
    EXPECT_STREQ(error->getClassName(), c.className);
    EXPECT_EQ(error->getMessage(), c.message);
}

// For IError, code 7 and code -1 both fall outside the table and give the same entry-zero text.
// CRunTime codes 2 and 3 have empty messages.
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
                      messageCase_t{"CThreadError", 7, "Błąd z poza zdefiniowanego zakresu"}));

// Copying clones the cause into a separate object of the same dynamic class. Setting the
// original's cause to nullptr removes only the original's cause.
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

}  // namespace
