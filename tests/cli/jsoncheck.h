// A strict JSON reader for the tests: the whole text must be one valid JSON value in UTF-8 (white
// space around it allowed), strings without raw control characters. Gives the parsed tree so
// that tests can look at the values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/cp1250.h"

// One node type serves every JSON kind: `kind` says which of the fields below holds the value, and
// the rest keep their defaults. A default node is a null. Object members stay in input order, and
// a repeated key is kept as a second entry.
struct jsonNode_t {
    enum class kind_t { null, boolean, number, text, array, object };
    kind_t kind = kind_t::null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<jsonNode_t> elements;
    std::vector<std::pair<std::string, jsonNode_t>> members;

    // Linear search that returns the first member with this name. It returns nullptr when there is
    // none, which includes any node that is not an object, because such a node has no members.
    const jsonNode_t* find(const std::string& key) const {
        for (const auto& [name, value] : members) {
            if (name == key) {
                return &value;
            }
        }
        return nullptr;
    }
    // The member, or a null node when there is none.
    const jsonNode_t& operator[](const std::string& key) const {
        // A single shared default node is returned for every miss, so lookups can be chained, as
        // in node["a"]["b"], without checking each step for null.
        static const jsonNode_t missing;
        const jsonNode_t* found = find(key);
        return found ? *found : missing;
    }
    // Names in input order, repeats included, so a test can check both order and duplicates.
    std::vector<std::string> keys() const {
        std::vector<std::string> names;
        for (const auto& member : members) {
            names.push_back(member.first);
        }
        return names;
    }
};

// Recursive-descent reader over a borrowed view. Each method starts at m_pos, moves it past what
// it consumed and returns false at the first error. Nothing is undone on failure, because parse
// then gives up.
class CJsonCheck {
  public:
    static std::optional<jsonNode_t> parse(std::string_view text) {
        // The whole text is checked as UTF-8 up front, so string() can copy bytes of 0x80 and
        // above without decoding them.
        if (!isValidUtf8(text)) {
            return std::nullopt;
        }
        CJsonCheck reader(text);
        jsonNode_t node;
        if (!reader.value(node)) {
            return std::nullopt;
        }
        // Blanks after the value are allowed. Anything else left over fails, so "1 2" or "{} x" is
        // rejected.
        reader.blanks();
        if (reader.m_pos != text.size()) {
            return std::nullopt;
        }
        return node;
    }

  private:
    explicit CJsonCheck(std::string_view text) : m_text(text) {}

    // Only the four JSON white-space bytes count. A form feed or a vertical tab is not skipped.
    void blanks() {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\n' ||
                                         m_text[m_pos] == '\r' || m_text[m_pos] == '\t')) {
            ++m_pos;
        }
    }
    // Skips blanks before comparing. On a miss, m_pos stays after the blanks.
    bool take(char c) {
        blanks();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    // Matches at m_pos without skipping blanks. substr stops at the end of the text, so a cut word
    // such as "tru" never matches.
    bool word(std::string_view w) {
        if (m_text.substr(m_pos, w.size()) == w) {
            m_pos += w.size();
            return true;
        }
        return false;
    }

    bool value(jsonNode_t& node) {
        blanks();
        if (m_pos >= m_text.size()) {
            return false;
        }
        const char c = m_text[m_pos];
        if (c == '{') {
            return object(node);
        }
        if (c == '[') {
            return array(node);
        }
        if (c == '"') {
            node.kind = jsonNode_t::kind_t::text;
            return string(node.text);
        }
        if (word("true") || word("false")) {
            node.kind = jsonNode_t::kind_t::boolean;
            // After a match, m_pos is just past the word. The last four characters are "true" only
            // when true matched; for false they are "alse".
            node.boolean = m_text.substr(m_pos - 4, 4) == "true";
            return true;
        }
        if (word("null")) {
            // A null needs no field set, because kind already defaults to null.
            return true;
        }
        // Every other first character goes to number(), which rejects anything that is not a
        // number.
        return number(node);
    }

    // Called with m_pos on the '{'. After a comma another key must follow, so a trailing comma as
    // in {"a":1,} fails.
    bool object(jsonNode_t& node) {
        node.kind = jsonNode_t::kind_t::object;
        ++m_pos;
        if (take('}')) {
            return true;
        }
        do {
            std::string key;
            // string() skips its first byte without looking at it, so the quote must be checked
            // here after the blanks.
            blanks();
            if (m_pos >= m_text.size() || m_text[m_pos] != '"' || !string(key) || !take(':')) {
                return false;
            }
            jsonNode_t member;
            if (!value(member)) {
                return false;
            }
            node.members.emplace_back(std::move(key), std::move(member));
        } while (take(','));
        return take('}');
    }

    // Called with m_pos on the '['. A trailing comma as in [1,] fails because value() then meets
    // ']' and passes it to number().
    bool array(jsonNode_t& node) {
        node.kind = jsonNode_t::kind_t::array;
        ++m_pos;
        if (take(']')) {
            return true;
        }
        do {
            jsonNode_t element;
            if (!value(element)) {
                return false;
            }
            node.elements.push_back(std::move(element));
        } while (take(','));
        return take(']');
    }

    // Encodes one code point of at most 21 bits. Example: 0x142 is below 0x800, so it becomes
    // 0xC0|5 and 0x80|2, which gives C5 82.
    static void appendUtf8(std::string& out, uint32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Reads exactly four hex digits of either case. m_pos advances even when a digit is bad, but
    // parsing stops there anyway.
    bool hex4(uint32_t& cp) {
        if (m_pos + 4 > m_text.size()) {
            return false;
        }
        cp = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = m_text[m_pos++];
            cp <<= 4;
            if (h >= '0' && h <= '9') {
                cp |= static_cast<uint32_t>(h - '0');
            } else if (h >= 'a' && h <= 'f') {
                cp |= static_cast<uint32_t>(h - 'a' + 10);
            } else if (h >= 'A' && h <= 'F') {
                cp |= static_cast<uint32_t>(h - 'A' + 10);
            } else {
                return false;
            }
        }
        return true;
    }

    // Called with m_pos on the opening quote. It stops just past the closing quote. Raw bytes
    // below 0x20 are refused, while 0x7F is accepted.
    bool string(std::string& out) {
        ++m_pos;  // the opening quote
        while (m_pos < m_text.size()) {
            const auto c = static_cast<unsigned char>(m_text[m_pos++]);
            if (c == '"') {
                return true;
            }
            if (c < 0x20) {
                return false;
            }
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (m_pos >= m_text.size()) {
                return false;
            }
            const char e = m_text[m_pos++];
            // Two parallel tables: the position of the escape letter in `simple` gives the decoded
            // byte in `meaning`.
            const std::string_view simple = "\"\\/bfnrt";
            const std::string_view meaning = "\"\\/\b\f\n\r\t";
            if (const size_t k = simple.find(e); k != std::string_view::npos) {
                out += meaning[k];
            } else if (e == 'u') {
                uint32_t cp = 0;
                if (!hex4(cp)) {
                    return false;
                }
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    uint32_t low = 0;
                    if (!word("\\u") || !hex4(low) || low < 0xDC00 || low > 0xDFFF) {
                        return false;
                    }
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    return false;
                }
                appendUtf8(out, cp);
            } else {
                return false;
            }
        }
        // The text ended before the closing quote.
        return false;
    }

    // Needs at least one digit.
    bool digits() {
        const size_t start = m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9') {
            ++m_pos;
        }
        return m_pos > start;
    }

    // Follows the JSON number grammar. There is no leading '+'. A lone 0 cannot be followed by
    // more digits, so "01" reads 0 and the stray 1 then fails the caller. A '.' or an exponent
    // needs digits after it.
    bool number(jsonNode_t& node) {
        const size_t start = m_pos;
        // Safe to index, because value() has already checked that m_pos is inside the text.
        if (m_text[m_pos] == '-') {
            ++m_pos;
        }
        if (m_pos < m_text.size() && m_text[m_pos] == '0') {
            ++m_pos;
        } else if (!digits()) {
            return false;
        }
        if (m_pos < m_text.size() && m_text[m_pos] == '.') {
            ++m_pos;
            if (!digits()) {
                return false;
            }
        }
        if (m_pos < m_text.size() && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E')) {
            ++m_pos;
            if (m_pos < m_text.size() && (m_text[m_pos] == '+' || m_text[m_pos] == '-')) {
                ++m_pos;
            }
            if (!digits()) {
                return false;
            }
        }
        node.kind = jsonNode_t::kind_t::number;
        // Only the slice that passed the grammar checks goes to stod. For example, "-0.5e1" gives
        // -5.
        node.number = std::stod(std::string(m_text.substr(start, m_pos - start)));
        return true;
    }

    // A view, not a copy: the text must outlive the reader. Inside parse() it does.
    std::string_view m_text;
    size_t m_pos = 0;
};
