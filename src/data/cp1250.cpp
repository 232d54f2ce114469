/*
 * Converts text between UTF-8 and the single-byte code page held in HIGH_HALF. Bytes below 0x80
 * pass through unchanged in both directions, and bytes 0x80 to 0xFF map through the table at index
 * byte - 0x80. nextUtf8 decodes one character strictly and appendUtf8 encodes one. isValidUtf8 and
 * utf8ToCp1250 walk a text with nextUtf8, which always advances at least one byte, so both loops
 * end. Characters the code page lacks become '?', and undefined bytes become U+FFFD.
 */
#include "data/cp1250.h"

#include <array>
#include <cstdint>
#include <optional>

namespace {

// Characters of the bytes 0x80..0xFF; 0 marks a byte the code page leaves undefined.
constexpr std::array<char16_t, 128> HIGH_HALF{
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0,      0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0,      0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

constexpr char32_t REPLACEMENT = 0xFFFD;

// The character starting at text[pos], advancing pos past it; nothing (pos past one byte) when
// the bytes there are not a well-formed UTF-8 sequence.
std::optional<char32_t> nextUtf8(std::string_view text, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(pos);
    size_t length;
    char32_t c;
    char32_t least;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, least = 0x10000;
    } else {
        ++pos;
        return std::nullopt;
    }
    // A sequence cut off by the end of the text is rejected before any byte beyond the end is
    // read.
    if (text.size() - pos < length) {
        ++pos;
        return std::nullopt;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            // On every failure only the lead byte is skipped, so the next call examines the
            // following byte afresh as a new lead; a stray continuation byte then fails on its own
            // as a lead.
            ++pos;
            return std::nullopt;
        }
        c = c << 6 | (byte(pos + i) & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are not UTF-8.
    if (c < least || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        // For instance, C0 80 builds c = 0, which is below least 0x80, so it is refused.
        ++pos;
        return std::nullopt;
    }
    pos += length;
    return c;
}

// Encodes by UTF-8's size classes. Here it is fed only table entries and U+FFFD, all below
// 0x10000, so the four-byte branch is not reached from this file.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Linear search over the 128 entries. Zero entries are skipped, so an undefined byte is never
// produced, and a character missing from the table becomes '?'.
char toCp1250(char32_t c) {
    if (c < 0x80) {
        return static_cast<char>(c);
    }
    for (size_t i = 0; i < HIGH_HALF.size(); ++i) {
        if (HIGH_HALF[i] != 0 && HIGH_HALF[i] == c) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

}  // namespace

bool isValidUtf8(std::string_view text) {
    for (size_t pos = 0; pos < text.size();) {
        if (!nextUtf8(text, pos)) {
            return false;
        }
    }
    return true;
}

std::string cp1250ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<uint8_t>(ch);
        if (b < 0x80) {
            out += ch;
        } else {
            // The index is b - 0x80, so byte 0x80 reads entry 0.
            const char16_t c = HIGH_HALF[b - 0x80];
            appendUtf8(out, c != 0 ? c : REPLACEMENT);
        }
    }
    return out;
}

std::string utf8ToCp1250(std::string_view text, size_t maxChars) {
    std::string out;
    // Each decoded character or rejected byte adds exactly one output byte, so maxChars caps the
    // characters written; the input is not read past that point.
    for (size_t pos = 0; pos < text.size() && out.size() < maxChars;) {
        const auto c = nextUtf8(text, pos);
        out += c ? toCp1250(*c) : '?';
    }
    return out;
}
