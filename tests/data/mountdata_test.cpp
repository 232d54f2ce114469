/*
 * Tests CMountData. check and checkText return an empty text when the input is accepted, or an
 * English refusal otherwise. propose fills in empty fields. store, of and clear move the four
 * texts into and out of a devInfo_t. checkDate accepts only days the controller can store.
 */
#include "data/mountdata.h"

#include <gtest/gtest.h>

#include "multilang/translate.h"

namespace {

class MountData : public ::testing::Test {
  protected:
    // The refusals are compared as English text. Polish is set again afterwards.
    void SetUp() override { setCurrentLanguage(LANG_EN); }
    void TearDown() override { setCurrentLanguage(LANG_PL); }

    // The fields are the date, service, injector size and engine, in the order the braces at 892
    // use.
    static mountData_t filled() { return {"14/06/2019", "Warsztat", "2,5", "1598"}; }
};

struct checkCase_t {
    const char* service;
    const char* injSize;
    const char* engine;
    // Only a prefix of the refusal is compared, so the message may go on after it.
    const char* reason;  // the start of the refusal, empty when accepted
};

TEST_F(MountData, checkAcceptsFilledSensibleValuesAndNamesTheFirstFault) {
    const std::string notFilled = "The mounting service name, the injector size and the engine";
    const checkCase_t cases[] = {
        {"Warsztat", "2,5", "1598", ""},
        {"Warsztat", "2.0", "998", ""},
        {"Warsztat", "3", "1", ""},
        {"Warsztat", "2.25", "9999", ""},
        {"Zakład Łódź", "0.8", "0600", ""},
        // Blank fields.
        {"", "2,5", "1598", notFilled.c_str()},
        {"   ", "2,5", "1598", notFilled.c_str()},
        {"Warsztat", "", "1598", notFilled.c_str()},
        {"Warsztat", "2,5", " ", notFilled.c_str()},
        // Injector size: a positive number of at most four characters.
        {"Warsztat", "abc", "1598", "The LPG injector size must be a positive number"},
        {"Warsztat", "0", "1598", "The LPG injector size must be a positive number"},
        {"Warsztat", "0,00", "1598", "The LPG injector size must be a positive number"},
        {"Warsztat", "-2", "1598", "The LPG injector size must be a positive number"},
        {"Warsztat", "2.", "1598", "The LPG injector size must be a positive number"},
        {"Warsztat", ".5", "1598", "The LPG injector size must be a positive number"},
        {"Warsztat", "2.5.", "1598", "The LPG injector size must be a positive number"},
        {"Warsztat", "2 5", "1598", "The LPG injector size must be a positive number"},
        {"Warsztat", "2.125", "1598", "Text is too long (max. 4)"},
        // Engine capacity: a positive whole number of at most four characters.
        {"Warsztat", "2,5", "-1", "The engine capacity must be a positive whole number"},
        {"Warsztat", "2,5", "0", "The engine capacity must be a positive whole number"},
        {"Warsztat", "2,5", "1.6", "The engine capacity must be a positive whole number"},
        {"Warsztat", "2,5", "1e3", "The engine capacity must be a positive whole number"},
        {"Warsztat", "2,5", "+998", "The engine capacity must be a positive whole number"},
        {"Warsztat", "2,5", "12345", "Text is too long (max. 4)"},
        {"Warsztat", "2,5", "1\t2", "Character not allowed in the text"},
        // The workshop name: the controller's code page and 22 characters.
        {"日本", "2,5", "1598", "Character not allowed in the text"},
        {"ABCDEFGHIJKLMNOPQRSTUVW", "2,5", "1598", "Text is too long (max. 22)"},
    };
    for (const checkCase_t& c : cases) {
        // The date is left empty and accepted cases still pass, so check does not require a date.
        // The second argument true means the name was typed and is checked as text.
        const std::string reason = CMountData::check({"", c.service, c.injSize, c.engine}, true);
        EXPECT_EQ(reason.substr(0, std::string(c.reason).size()), c.reason)
            << c.service << " | " << c.injSize << " | " << c.engine << " -> " << reason;
        // Makes sure a case is accepted exactly when its expected reason is empty.
        EXPECT_EQ(reason.empty(), std::string(c.reason).empty()) << reason;
    }
}

// With false, the name is not checked for length or characters, but it must not be empty.
TEST_F(MountData, aHeldNameIsNotCheckedAsATextButMustBeThere) {
    mountData_t data = filled();
    data.service = "Warsztat Gazowy Test Długa";  // longer than a typed one may be
    EXPECT_EQ(CMountData::check(data, false), "");
    EXPECT_NE(CMountData::check(data, true), "");
    data.service.clear();
    EXPECT_NE(CMountData::check(data, false), "");
}

// 22 two-byte letters (44 bytes) pass and 23 fail. A lone 0xC5 is not valid UTF-8.
TEST_F(MountData, limitsCountCharactersNotBytes) {
    EXPECT_EQ(CMountData::checkText("ąęółśżźćńĄĘÓŁŚŻŹĆŃąęół", 22), "");
    EXPECT_NE(CMountData::checkText("ąęółśżźćńĄĘÓŁŚŻŹĆŃąęółś", 22), "");
    EXPECT_NE(CMountData::checkText("\xC5", 22), "");  // not UTF-8
}

// The return value says whether the name may still be edited. A fully filled record is left alone
// and gives false. Otherwise only the empty date and service are filled in.
TEST_F(MountData, proposeFillsOnlyEmptyFieldsAndTellsWhetherTheNameMayBeEdited) {
    mountData_t held = filled();
    EXPECT_FALSE(CMountData::propose(held, "Remembered", "01/01/2025"));
    EXPECT_EQ(held, filled());

    mountData_t cleared;
    cleared.injSize = "2,5";
    EXPECT_TRUE(CMountData::propose(cleared, "Remembered", "01/01/2025"));
    EXPECT_EQ(cleared, (mountData_t{"01/01/2025", "Remembered", "2,5", ""}));

    // Nothing remembered: the name is still the workshop's to type.
    mountData_t fresh;
    EXPECT_TRUE(CMountData::propose(fresh, "", "01/01/2025"));
    EXPECT_EQ(fresh.service, "");
}

// clear touches only the four mounting texts, so the serial and injector count must survive it.
TEST_F(MountData, clearEmptiesTheFourTextsAndNothingElse) {
    devInfo_t info;
    info.m_serial = "SIM000001";
    info.m_injCount = 4;
    CMountData::store(filled(), info);
    EXPECT_EQ(CMountData::of(info), filled());
    CMountData::clear(info);
    EXPECT_EQ(CMountData::of(info), mountData_t{});
    EXPECT_EQ(info.m_serial, "SIM000001");
    EXPECT_EQ(info.m_injCount, 4u);
}

TEST_F(MountData, datesAreDaysTheControllerCanStoreInTheirOwnForm) {
    EXPECT_EQ(CMountData::checkDate("14/06/2019"), "");
    // 01/04/2004 is a real day but day number 0, which the frame reader treats as no date, so it
    // is refused.
    for (const char* wrong : {"", "1/2/2024", "31/02/2024", "01/04/2004", "2024-02-01"}) {
        EXPECT_EQ(CMountData::checkDate(wrong), "Invalid date (dd/mm/yyyy)") << wrong;
    }
    EXPECT_EQ(CMountData::checkDate(CMountData::today()), "");
}

}  // namespace
