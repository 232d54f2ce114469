/*
 * Renders a CCliValue as compact JSON text. append walks arrays and objects recursively and uses
 * quote for every text and key. quote copies valid UTF-8 through unchanged and escapes the rest.
 * utf8SequenceLength judges one sequence at a time.
 */
#include "cli/jsonwriter.h"

#include <cstdio>

namespace {

// U+FFFD in UTF-8, put in place of each byte that starts no valid sequence.
constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

// Length of the valid UTF-8 sequence starting at text[i], or 0 when there is none: no overlong
// forms, no surrogates, nothing above U+10FFFF.
size_t utf8SequenceLength(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    // The range allowed for the second byte; most leads take any continuation byte.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After 0xE0, a second byte below 0xA0 would be overlong. After 0xED, one above 0x9F would
        // encode a surrogate.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // After 0xF0, a second byte below 0x90 would be overlong. After 0xF4, one above 0x8F would
        // go beyond U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid.
    if (i + length > text.size()) {
        return 0;
    }
    if (byte(i + 1) < low || byte(i + 1) > high) {
        return 0;
    }
    for (size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) {
            return 0;
        }
    }
    return length;
}

}  // namespace

std::string CJsonWriter::quote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c < 0x20 || c == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
            ++i;
        } else if (const size_t length = utf8SequenceLength(text, i); length > 0) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            // One byte is replaced and the scan goes on at the next byte, so "\xC3(" becomes the
            // replacement character followed by "(".
            out += REPLACEMENT;
            ++i;
        }
    }
    out += '"';
    return out;
}

std::string CJsonWriter::write(const CCliValue& value) {
    std::string out;
    append(out, value);
    return out;
}

void CJsonWriter::append(std::string& out, const CCliValue& value) {
    switch (value.kind()) {
        case CCliValue::kind_t::text:
            out += quote(value.asText());
            break;
        case CCliValue::kind_t::array: {
            out += '[';
            // Empty before the first element and ", " after it, so nothing trails the last
            // element.
            const char* separator = "";
            for (const CCliValue& element : value.elements()) {
                out += separator;
                append(out, element);
                separator = ", ";
            }
            out += ']';
            break;
        }
        case CCliValue::kind_t::object: {
            out += '{';
            const char* separator = "";
            for (const auto& [key, member] : value.members()) {
                out += separator;
                out += quote(key);
                out += ": ";
                append(out, member);
                separator = ", ";
            }
            out += '}';
            break;
        }
        default:
            // Any other kind is written as its scalarText, unquoted.
            out += value.scalarText();
            break;
    }
}
