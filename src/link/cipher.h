// The block cipher that hides the controller's serial number in its identity block: 32 rounds
// built from the Serpent S-boxes and linear transformation, one 128-bit block, a 256-bit key
// taken from a key string. It differs from the published cipher on purpose (key schedule
// without rotation, S-boxes applied to each 4-bit group of a word), so it must be followed
// exactly as written here. The key is never printed or logged.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The key string of the serial numbers, unless the user's Device/SerialKey names another.
inline constexpr std::string_view DEFAULT_SERIAL_KEY = "7A41E0C3-9B2D-4e5f-8c61-D0B9F2A4E317";

class CCipher {
  public:
    using block_t = std::array<uint8_t, 16>;
    using words_t = std::array<uint32_t, 4>;
    static constexpr size_t ROUND_KEYS = 33;

    // The key is the first 32 characters of keyString; a shorter string is zero-filled.
    explicit CCipher(std::string_view keyString);

    block_t encipher(const block_t& plain) const;
    block_t decipher(const block_t& enciphered) const;

    // The building blocks, open so that they can be checked against hand computations.
    const words_t& roundKey(size_t j) const { return m_roundKeys.at(j); }
    // S-box `box` (0..7) applied to each of the eight 4-bit groups of word.
    static uint32_t substitute(size_t box, uint32_t word);
    static uint32_t substituteInverse(size_t box, uint32_t word);
    static words_t linearTransform(const words_t& b);
    static words_t linearTransformInverse(const words_t& b);

  private:
    std::array<words_t, ROUND_KEYS> m_roundKeys{};
};
