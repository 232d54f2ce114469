#include "link/cipher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

CCipher::block_t textBlock(const char* text) {
    CCipher::block_t block{};
    std::memcpy(block.data(), text, std::strlen(text));
    return block;
}

// "or001" padded with zeros under the default key, computed once and kept: the controller's
// identity blocks are made this way, so a change in any step shows up here.
constexpr CCipher::block_t OR001_ENCIPHERED{0x03, 0xA6, 0x65, 0x30, 0x2E, 0x1A, 0x49, 0x4E,
                                            0x94, 0xE0, 0xAC, 0x68, 0x00, 0x74, 0xE7, 0x50};

TEST(CipherTest, serialUnderDefaultKeyMatchesRecordedBlockAndDeciphersBack) {
    const CCipher cipher(DEFAULT_SERIAL_KEY);
    EXPECT_EQ(cipher.encipher(textBlock("or001")), OR001_ENCIPHERED);
    // The recorded block has a zero byte inside: it is ordinary data and deciphers in full.
    ASSERT_EQ(OR001_ENCIPHERED[12], 0);
    EXPECT_EQ(cipher.decipher(OR001_ENCIPHERED), textBlock("or001"));
}

TEST(CipherTest, decipherUndoesEncipherForAnyBlock) {
    const CCipher cipher(DEFAULT_SERIAL_KEY);
    const CCipher::block_t blocks[] = {
        {},
        textBlock("SIM000001"),
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
         0xFF},
        {'A', 0, 'B', 0, 0, 0, 'C', 0x80, 0, 0, 0, 0, 0, 0, 0, 1},
        {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32,
         0x10},
    };
    for (const auto& block : blocks) {
        const auto enciphered = cipher.encipher(block);
        EXPECT_NE(enciphered, block);
        EXPECT_EQ(cipher.decipher(enciphered), block);
    }
}

TEST(CipherTest, keyIsFirst32CharactersOfKeyString) {
    const auto block = textBlock("or001");
    // The last 4 characters of the default string do not count.
    const CCipher truncated(DEFAULT_SERIAL_KEY.substr(0, 32));
    EXPECT_EQ(truncated.encipher(block), OR001_ENCIPHERED);
    const CCipher other("7A41E0C3-9B2D-4e5f-8c61-D0B9F2A4E318");
    EXPECT_EQ(other.encipher(block), OR001_ENCIPHERED);
    // Character 31 does.
    const CCipher changed("7A41E0C3-9B2D-4e5f-8c61-D0B9F2A5E317");
    EXPECT_NE(changed.encipher(block), OR001_ENCIPHERED);
}

TEST(CipherTest, firstScheduleWordMatchesHandComputation) {
    // Key words, first character in the low byte: w0 = "7A41" = 0x31344137, w3 = "D-4e" =
    // 0x65342D44, w5 = "c61-" = 0x2D313663, w7 = "F2A4" = 0x34413246.
    // w8 before substitution = w0 ^ w3 ^ w5 ^ w7 ^ 0x9E3779B9 ^ 0 = 0xD34711EF.
    // S3 on each 4-bit group (d,3,4,7,1,1,e,f -> 7,8,c,3,f,f,5,e) gives 0x78C3FF5E.
    const uint32_t raw = 0x31344137u ^ 0x65342D44u ^ 0x2D313663u ^ 0x34413246u ^ 0x9E3779B9u;
    ASSERT_EQ(raw, 0xD34711EFu);
    EXPECT_EQ(CCipher::substitute(3, raw), 0x78C3FF5Eu);
    const CCipher cipher(DEFAULT_SERIAL_KEY);
    EXPECT_EQ(cipher.roundKey(0)[0], 0x78C3FF5Eu);
}

TEST(CipherTest, substitutionWorksOnEachFourBitGroupAlone) {
    // S0 maps 0 -> 3, 1 -> 8, ..., 15 -> 12; each group of the word on its own.
    EXPECT_EQ(CCipher::substitute(0, 0x00000000u), 0x33333333u);
    EXPECT_EQ(CCipher::substitute(0, 0x76543210u), 0xB56A1F83u);
    EXPECT_EQ(CCipher::substitute(7, 0xF000000Fu), 0x61111116u);
    for (size_t box = 0; box < 8; ++box) {
        EXPECT_EQ(CCipher::substituteInverse(box, CCipher::substitute(box, 0x89ABCDEFu)),
                  0x89ABCDEFu);
    }
}

TEST(CipherTest, linearTransformMatchesHandComputationAndInverts) {
    // (1,0,0,0): X0 = 1 <<< 13 = 0x2000; X2 = 0; X1 = 0x2000 <<< 1 = 0x4000;
    // X3 = (0x2000 << 3) <<< 7 = 0x800000; X0 = (0x2000 ^ 0x4000 ^ 0x800000) <<< 5 = 0x100C0000;
    // X2 = (0x800000 ^ (0x4000 << 7)) <<< 22 = 0xA00000 <<< 22 = 0x2800.
    const CCipher::words_t unit{1, 0, 0, 0};
    const CCipher::words_t expected{0x100C0000u, 0x4000u, 0x2800u, 0x800000u};
    EXPECT_EQ(CCipher::linearTransform(unit), expected);
    EXPECT_EQ(CCipher::linearTransformInverse(expected), unit);
    const CCipher::words_t any{0xDEADBEEFu, 0x01234567u, 0x89ABCDEFu, 0xFFFFFFFFu};
    EXPECT_EQ(CCipher::linearTransformInverse(CCipher::linearTransform(any)), any);
}

}  // namespace
