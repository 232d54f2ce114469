/*
 * Turns a key string into 33 round keys once, in the constructor; encipher and decipher then only
 * read them, so one object can serve many blocks. Blocks are read and written as four
 * little-endian words. Each of the first 31 rounds mixes in a round key, substitutes every 4-bit
 * group through one box and applies the linear transformation. The last round replaces the
 * transformation with a second key mix. decipher runs the same steps inverted in reverse order.
 */
#include "link/cipher.h"

#include <bit>

namespace {

// 32 bytes of key make 256 bits.
constexpr size_t KEY_CHARS = 32;
// Eight key words followed by four words for each of the 33 round keys: 8 + 132 = 140.
constexpr size_t SCHEDULE_WORDS = 8 + 4 * CCipher::ROUND_KEYS;  // w[0..139]
constexpr uint32_t GOLDEN_RATIO = 0x9E3779B9;

using sbox_t = std::array<uint8_t, 16>;

constexpr std::array<sbox_t, 8> SBOX{{
    {3, 8, 15, 1, 10, 6, 5, 11, 14, 13, 4, 2, 7, 0, 9, 12},
    {15, 12, 2, 7, 9, 0, 5, 10, 1, 11, 14, 8, 6, 13, 3, 4},
    {8, 6, 7, 9, 3, 12, 10, 15, 13, 1, 14, 4, 0, 11, 5, 2},
    {0, 15, 11, 8, 12, 9, 6, 3, 13, 1, 2, 4, 10, 7, 5, 14},
    {1, 15, 8, 3, 12, 0, 11, 6, 2, 5, 4, 10, 9, 14, 7, 13},
    {15, 5, 2, 11, 4, 10, 9, 12, 0, 3, 14, 8, 13, 6, 7, 1},
    {7, 2, 12, 5, 8, 4, 6, 11, 14, 9, 1, 15, 13, 3, 10, 0},
    {1, 13, 15, 0, 14, 8, 2, 11, 7, 4, 12, 10, 9, 3, 5, 6},
}};

// Works only because each box lists every value 0..15 exactly once. A repeated value would leave
// some inverse entry at 0.
constexpr std::array<sbox_t, 8> inverted(const std::array<sbox_t, 8>& boxes) {
    std::array<sbox_t, 8> inverse{};
    for (size_t b = 0; b < boxes.size(); ++b) {
        for (uint8_t x = 0; x < 16; ++x) {
            inverse[b][boxes[b][x]] = x;
        }
    }
    return inverse;
}

constexpr std::array<sbox_t, 8> SBOX_INVERSE = inverted(SBOX);

// Each 4-bit group is replaced in its own position, so a box that maps 0 to 0 leaves a zero word
// unchanged.
uint32_t applyBox(const sbox_t& box, uint32_t word) {
    uint32_t result = 0;
    for (unsigned shift = 0; shift < 32; shift += 4) {
        result |= uint32_t{box[(word >> shift) & 0xF]} << shift;
    }
    return result;
}

// Little-endian: bytes 01 02 03 04 give 0x04030201.
uint32_t wordAt(const uint8_t* bytes) {
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
           uint32_t{bytes[3]} << 24;
}

CCipher::words_t toWords(const CCipher::block_t& block) {
    return {wordAt(&block[0]), wordAt(&block[4]), wordAt(&block[8]), wordAt(&block[12])};
}

// The exact inverse of toWords, with the same byte order.
CCipher::block_t toBlock(const CCipher::words_t& words) {
    CCipher::block_t block{};
    for (size_t i = 0; i < words.size(); ++i) {
        for (size_t k = 0; k < 4; ++k) {
            block[4 * i + k] = static_cast<uint8_t>(words[i] >> (8 * k));
        }
    }
    return block;
}

void mixKey(CCipher::words_t& b, const CCipher::words_t& key) {
    for (size_t i = 0; i < b.size(); ++i) {
        b[i] ^= key[i];
    }
}

void substituteAll(CCipher::words_t& b, size_t box) {
    for (auto& word : b) {
        word = CCipher::substitute(box, word);
    }
}

void substituteInverseAll(CCipher::words_t& b, size_t box) {
    for (auto& word : b) {
        word = CCipher::substituteInverse(box, word);
    }
}

}  // namespace

CCipher::CCipher(std::string_view keyString) {
    std::array<uint8_t, KEY_CHARS> key{};
    // Characters beyond the 32nd are ignored.
    for (size_t i = 0; i < key.size() && i < keyString.size(); ++i) {
        key[i] = static_cast<uint8_t>(keyString[i]);
    }
    std::array<uint32_t, SCHEDULE_WORDS> w{};
    for (size_t j = 0; j < 8; ++j) {
        w[j] = wordAt(&key[4 * j]);
    }
    // All words are expanded from the unsubstituted values before any substitution. Merging this
    // loop with the next would change every round key.
    for (size_t i = 8; i < SCHEDULE_WORDS; ++i) {
        w[i] =
            w[i - 8] ^ w[i - 5] ^ w[i - 3] ^ w[i - 1] ^ GOLDEN_RATIO ^ static_cast<uint32_t>(i - 8);
    }
    // The S-box steps backwards with every word: w[8] takes S3, w[9] S2, ... w[12] S7.
    for (size_t i = 8; i < SCHEDULE_WORDS; ++i) {
        // The sequence repeats every eight words: w[16] takes S3 again. The four words of a round
        // key therefore use four different boxes.
        w[i] = substitute((3 + 8 - (i - 8) % 8) % 8, w[i]);
    }
    // Round key j is w[8 + 4j] to w[11 + 4j]; key 32 takes w[136..139].
    for (size_t j = 0; j < ROUND_KEYS; ++j) {
        for (size_t k = 0; k < 4; ++k) {
            m_roundKeys[j][k] = w[8 + 4 * j + k];
        }
    }
}

uint32_t CCipher::substitute(size_t box, uint32_t word) {
    return applyBox(SBOX.at(box), word);
}

uint32_t CCipher::substituteInverse(size_t box, uint32_t word) {
    return applyBox(SBOX_INVERSE.at(box), word);
}

CCipher::words_t CCipher::linearTransform(const words_t& b) {
    uint32_t x0 = std::rotl(b[0], 13);
    uint32_t x2 = std::rotl(b[2], 3);
    const uint32_t x1 = std::rotl(b[1] ^ x0 ^ x2, 1);
    // These are plain shifts, which drop bits, but the inverse never has to undo them. It
    // recomputes each shifted term from a word it already knows.
    const uint32_t x3 = std::rotl(b[3] ^ x2 ^ (x0 << 3), 7);
    x0 = std::rotl(x0 ^ x1 ^ x3, 5);
    x2 = std::rotl(x2 ^ x3 ^ (x1 << 7), 22);
    return {x0, x1, x2, x3};
}

CCipher::words_t CCipher::linearTransformInverse(const words_t& b) {
    // Undoes the forward steps last-first: the outputs x1 and x3 come back unchanged in b[1] and
    // b[3], which gives x0 and x2 before their final rotations.
    uint32_t x2 = std::rotr(b[2], 22) ^ b[3] ^ (b[1] << 7);
    uint32_t x0 = std::rotr(b[0], 5) ^ b[1] ^ b[3];
    const uint32_t x3 = std::rotr(b[3], 7) ^ x2 ^ (x0 << 3);
    const uint32_t x1 = std::rotr(b[1], 1) ^ x0 ^ x2;
    x2 = std::rotr(x2, 3);
    x0 = std::rotr(x0, 13);
    return {x0, x1, x2, x3};
}

CCipher::block_t CCipher::encipher(const block_t& plain) const {
    words_t b = toWords(plain);
    // Rounds 0..30 use box r % 8. The last full round, r = 30, uses box 6, so box 7 follows for
    // the final round.
    for (size_t r = 0; r < ROUND_KEYS - 2; ++r) {
        mixKey(b, m_roundKeys[r]);
        substituteAll(b, r % 8);
        b = linearTransform(b);
    }
    mixKey(b, m_roundKeys[31]);
    substituteAll(b, 7);
    mixKey(b, m_roundKeys[32]);
    return toBlock(b);
}

CCipher::block_t CCipher::decipher(const block_t& enciphered) const {
    words_t b = toWords(enciphered);
    mixKey(b, m_roundKeys[32]);
    substituteInverseAll(b, 7);
    mixKey(b, m_roundKeys[31]);
    // Counts r from 30 down to 0. The post-decrement test stops before a size_t would wrap below
    // zero.
    for (size_t r = ROUND_KEYS - 2; r-- > 0;) {
        b = linearTransformInverse(b);
        substituteInverseAll(b, r % 8);
        mixKey(b, m_roundKeys[r]);
    }
    return toBlock(b);
}
