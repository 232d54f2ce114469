/*
 * Turns a CCliValue into aligned text for people. write first flattens the value into key and text
 * pairs through flatten, then pads every key to the widest one; table aligns arbitrary rows in the
 * same way. Both pass texts through safeText and measure them with displayWidth, so alignment is
 * computed on the text actually printed.
 */
#include "cli/textwriter.h"

#include <algorithm>
#include <cstdio>

namespace {

bool isScalar(const CCliValue& value) {
    return value.kind() != CCliValue::kind_t::array && value.kind() != CCliValue::kind_t::object;
}

// Characters, not bytes, so that Polish and Russian keys align too.
size_t displayWidth(const std::string& text) {
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx): "łódź" is seven bytes
    // but has width 4.
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

std::string CTextWriter::write(const CCliValue& value) {
    std::vector<line_t> lines;
    flatten("", value, lines);
    size_t width = 0;
    for (const auto& [key, text] : lines) {
        width = std::max(width, displayWidth(key));
    }
    std::string out;
    for (const auto& [key, text] : lines) {
        if (text.empty()) {
            out += key + ":\n";  // no trailing blanks
            continue;
        }
        // Example: with keys "a" and "port" the width is 4, so "a" is written as "a: " plus three
        // blanks, and a line break in a value is followed by six blanks, which puts the continued
        // text under the value. An empty key writes the value on its own.
        const std::string label = key.empty() ? std::string() : key + ": ";
        const std::string pad(key.empty() ? 0 : width - displayWidth(key), ' ');
        const std::string indent(key.empty() ? 0 : width + 2, ' ');
        out += label + pad;
        for (char c : safeText(text)) {
            out += c;
            if (c == '\n') {
                out += indent;
            }
        }
        out += '\n';
    }
    return out;
}

std::string CTextWriter::table(const std::vector<std::vector<std::string>>& rows) {
    std::vector<size_t> widths;
    for (const auto& row : rows) {
        widths.resize(std::max(widths.size(), row.size()), 0);
        for (size_t i = 0; i < row.size(); ++i) {
            widths[i] = std::max(widths[i], displayWidth(safeText(row[i])));
        }
    }
    std::string out;
    for (const auto& row : rows) {
        std::string line;
        for (size_t i = 0; i < row.size(); ++i) {
            const std::string cell = safeText(row[i]);
            line += cell;
            if (i + 1 < row.size()) {
                // The pad is the column width minus this cell's width, plus the two-blank gap: a
                // column 5 wide holding "ab" gets 5 blanks after the cell.
                line += std::string(widths[i] - displayWidth(cell) + 2, ' ');
            }
        }
        // Removes the blanks left behind when the trailing cells of a row are empty.
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        out += line + "\n";
    }
    return out;
}

void CTextWriter::flatten(const std::string& key, const CCliValue& value,
                          std::vector<line_t>& lines) {
    if (value.kind() == CCliValue::kind_t::object) {
        for (const auto& [name, member] : value.members()) {
            flatten(key.empty() ? name : key + "." + name, member, lines);
        }
        return;
    }
    // Nothing known and nothing listed say nothing to people; JSON keeps them.
    if (value.kind() == CCliValue::kind_t::null) {
        return;
    }
    if (value.kind() != CCliValue::kind_t::array) {
        lines.emplace_back(key, value.scalarText());
        return;
    }
    const auto& elements = value.elements();
    if (elements.empty()) {
        return;
    }
    // An array of scalars only becomes one space-joined line; an array containing any object or
    // array is split into keys indexed from 1, such as "channels[1]".
    if (std::all_of(elements.begin(), elements.end(), isScalar)) {
        std::string joined;
        for (const CCliValue& element : elements) {
            joined += (joined.empty() ? "" : " ") + element.scalarText();
        }
        lines.emplace_back(key, joined);
        return;
    }
    for (size_t i = 0; i < elements.size(); ++i) {
        flatten(key + "[" + std::to_string(i + 1) + "]", elements[i], lines);
    }
}

std::string CTextWriter::safeText(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        }
        if ((c < 0x20 && c != '\n') || c == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}
