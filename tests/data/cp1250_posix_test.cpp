/*
 * Checks the code page converters against iconv for every byte from 0x01 to 0xFF. A byte iconv
 * rejects must decode to U+FFFD. Every other byte must decode to iconv's UTF-8 and encode back to
 * itself. The test is skipped where no CP1250 converter exists.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "data/cp1250.h"

namespace {

// The system's own converter is the reference for every byte of the code page.
TEST(Cp1250, everyByteDecodesAsTheSystemConverterDoes) {
    const iconv_t cd = ::iconv_open("UTF-8", "CP1250");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        GTEST_SKIP() << "the C library has no CP1250 converter to compare with";
    }
    int compared = 0;
    for (int b = 0x01; b <= 0xFF; ++b) {
        char in[1] = {static_cast<char>(b)};
        char out[8] = {};
        char* inPtr = in;
        char* outPtr = out;
        size_t inLeft = 1;
        size_t outLeft = sizeof out;
        ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
            EXPECT_EQ(cp1250ToUtf8(std::string(1, in[0])), "\xEF\xBF\xBD") << b;  // U+FFFD
            continue;
        }
        const std::string expected(out, outPtr);
        EXPECT_EQ(cp1250ToUtf8(std::string(1, in[0])), expected) << b;
        EXPECT_EQ(utf8ToCp1250(expected), std::string(1, in[0])) << b;
        ++compared;
    }
    ::iconv_close(cd);
    // Five bytes are undefined, so 250 of the 255 bytes convert.
    EXPECT_EQ(compared, 250);
}

}  // namespace
