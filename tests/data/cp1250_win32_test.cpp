#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "data/cp1250.h"
#include "platform/widetext.h"

namespace {

// Windows' own converter for code page 1250 is the reference for every byte of it.
TEST(Cp1250, everyByteDecodesAsWindowsDoes) {
    int compared = 0;
    for (int b = 0x01; b <= 0xFF; ++b) {
        const char in = static_cast<char>(b);
        wchar_t wide[4] = {};
        const int length = ::MultiByteToWideChar(1250, MB_ERR_INVALID_CHARS, &in, 1, wide, 4);
        // Windows gives the five bytes the code page leaves undefined as the C1 controls of the
        // same numbers.
        if (length == 0 ||
            (length == 1 && wide[0] == static_cast<wchar_t>(b) && b >= 0x80 && b < 0xA0)) {
            EXPECT_EQ(cp1250ToUtf8(std::string(1, in)), "\xEF\xBF\xBD") << b;  // U+FFFD
            continue;
        }
        const std::string expected =
            wideToUtf8(std::wstring_view(wide, static_cast<size_t>(length)));
        EXPECT_EQ(cp1250ToUtf8(std::string(1, in)), expected) << b;
        EXPECT_EQ(utf8ToCp1250(expected), std::string(1, in)) << b;
        ++compared;
    }
    EXPECT_EQ(compared, 250);
}

}  // namespace
