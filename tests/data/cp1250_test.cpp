/*
 * Tests Polish letters in both directions, the character limit and '?' replacement of
 * utf8ToCp1250, and which byte sequences isValidUtf8 accepts.
 */
#include "data/cp1250.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string POLISH_UTF8 = "ĄĆĘŁŃÓŚŹŻąćęłńóśźż";
const std::string POLISH_CP1250 =
    "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF";

TEST(Cp1250, polishLettersBothWays) {
    EXPECT_EQ(cp1250ToUtf8(POLISH_CP1250), POLISH_UTF8);
    EXPECT_EQ(utf8ToCp1250(POLISH_UTF8), POLISH_CP1250);
    EXPECT_EQ(utf8ToCp1250("Zakład"),
              "Zak\xB3"
              "ad");
}

TEST(Cp1250, encodingCountsCharactersAndReplacesTheUnknown) {
    // The limit counts characters, not bytes: "Łódź" is 4 characters but 7 UTF-8 bytes, and yields
    // 4 Windows-1250 bytes. Each character outside the page, and each bad byte, becomes one '?'.
    EXPECT_EQ(utf8ToCp1250("Łódź-Śródmieście", 4),
              "\xA3\xF3"
              "d\x9F");
    EXPECT_EQ(utf8ToCp1250("Привет", 3), "???");
    EXPECT_EQ(utf8ToCp1250("a\xFF"
                           "b"),
              "a?b");
    EXPECT_EQ(utf8ToCp1250("€"), "\x80");
    EXPECT_EQ(utf8ToCp1250("", 5), "");
}

TEST(Cp1250, utf8Validation) {
    const std::pair<const char*, bool> cases[] = {
        {"plain", true},
        {"Łódź", true},
        {"\xF0\x9F\x98\x80", true},  // a character outside the basic plane
        {"\xA3\xF3"
         "d\x9F",
         false},                      // Windows-1250 bytes
        {"\xC3", false},              // cut short
        {"\xC0\xAF", false},          // overlong
        {"\xED\xA0\x80", false},      // surrogate
        {"\xF4\x90\x80\x80", false},  // beyond Unicode
    };
    // Refused: a cut sequence, an overlong form, a surrogate and code points beyond U+10FFFF.
    for (const auto& [text, valid] : cases) {
        EXPECT_EQ(isValidUtf8(text), valid) << text;
    }
}

}  // namespace
