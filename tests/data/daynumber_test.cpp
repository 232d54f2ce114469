#include "data/daynumber.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "support/scopedenv.h"

namespace {

// Day numbers must not depend on the time zone: run every case in a zone far from UTC.
class DayNumbers : public ::testing::Test {
  protected:
    void SetUp() override {
        setEnv("TZ", "KIR-14");  // UTC+14, in the form both C libraries read
        ::tzset();
    }
    void TearDown() override {
        unsetEnv("TZ");
        ::tzset();
    }
};

TEST_F(DayNumbers, convertBothWays) {
    const std::pair<uint16_t, const char*> cases[] = {
        {0, "01/04/2004"},   {1, "02/04/2004"},   {30, "01/05/2004"},  {334, "01/03/2005"},
        {365, "01/04/2005"}, {640, "01/01/2006"}, {780, "21/05/2006"}, {65535, "05/09/2183"}};
    for (const auto& [day, text] : cases) {
        EXPECT_EQ(dayNumberToText(day), text) << day;
        EXPECT_EQ(textToDayNumber(text), day) << text;
    }
}

TEST_F(DayNumbers, textsThatAreNoDayGiveZero) {
    const std::pair<const char*, uint16_t> cases[] = {
        {"", 0},
        {"1/1/2006", 0},      // not 10 characters
        {"01/01/20066", 0},   // not 10 characters
        {"01-01-2006", 640},  // only the positions count
        {" 1/ 1/2006", 640},  // numbers as atoi reads them
        {"31/02/2006", 0},    // no such day
        {"00/01/2006", 0},
        {"01/13/2006", 0},
        {"31/03/2004", 0},  // before day 0
        {"06/09/2183", 0},  // beyond day 65535
        {"ab/cd/efgh", 0},
    };
    for (const auto& [text, day] : cases) {
        EXPECT_EQ(textToDayNumber(text), day) << '"' << text << '"';
    }
}

}  // namespace
