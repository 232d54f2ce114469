/*
 * Turns laid-out report pages into a PDF 1.4 file drawn with the standard Helvetica and
 * Helvetica-Bold fonts, and measures text with the same widths so that layout and drawing agree.
 * UTF-8 text is decoded to code points, sized from the ASCII tables or the GLYPHS list, and each
 * non-ASCII character the document uses gets one byte code above 127, shared by both fonts through
 * CEncoding. render builds numbered objects as strings, records their byte offsets for the
 * cross-reference table, and write stores the bytes through a temporary file.
 */
#include "report/pdfwriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

namespace {

// Helvetica's and Helvetica-Bold's widths of the characters 32..126, in 1/1000 of the size.
constexpr int REGULAR[95] = {
    278,  278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,  // 32..47
    556,  556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,  // 48..63
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,  // 64..79
    667,  778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,  // 80..95
    333,  556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,  // 96..111
    556,  556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};      // 112..126
// Indexed by code minus 32, like REGULAR; widthOf reads these only for codes 32 to 126.
constexpr int BOLD[95] = {
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278, 556, 556, 556,
    556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611, 975, 722, 722, 722, 722, 667,
    611, 778, 722, 278, 556, 722, 611, 833, 722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667,
    667, 611, 333, 278, 333, 584, 556, 333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556,
    278, 889, 611, 611, 611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584};

// A character beyond ASCII: its glyph name and either the letter it is drawn on (same width)
// or its own widths.
struct glyph_t {
    char32_t code;
    const char* name;
    // When nonzero, the ASCII letter whose width is used, and regular and bold are left at zero;
    // when zero, regular and bold hold this character's own widths.
    char base;
    int regular;
    int bold;
};

// Must stay sorted by ascending code, because glyphOf finds entries by binary search and an entry
// out of order can be missed; the names are written as the fonts' Differences glyph names.
constexpr glyph_t GLYPHS[] = {
    {0x00A0, "space", ' ', 0, 0},
    {0x00A7, "section", 0, 556, 556},
    {0x00A9, "copyright", 0, 737, 737},
    {0x00AB, "guillemotleft", 0, 556, 556},
    {0x00AD, "hyphen", '-', 0, 0},
    {0x00AE, "registered", 0, 737, 737},
    {0x00B0, "degree", 0, 400, 400},
    {0x00B1, "plusminus", 0, 584, 584},
    {0x00B2, "twosuperior", 0, 333, 333},
    {0x00B3, "threesuperior", 0, 333, 333},
    {0x00B5, "mu", 0, 556, 611},
    {0x00B7, "periodcentered", 0, 278, 278},
    {0x00BB, "guillemotright", 0, 556, 556},
    {0x00C0, "Agrave", 'A', 0, 0},
    {0x00C1, "Aacute", 'A', 0, 0},
    {0x00C2, "Acircumflex", 'A', 0, 0},
    {0x00C3, "Atilde", 'A', 0, 0},
    {0x00C4, "Adieresis", 'A', 0, 0},
    {0x00C5, "Aring", 'A', 0, 0},
    {0x00C6, "AE", 0, 1000, 1000},
    {0x00C7, "Ccedilla", 'C', 0, 0},
    {0x00C8, "Egrave", 'E', 0, 0},
    {0x00C9, "Eacute", 'E', 0, 0},
    {0x00CA, "Ecircumflex", 'E', 0, 0},
    {0x00CB, "Edieresis", 'E', 0, 0},
    {0x00CC, "Igrave", 'I', 0, 0},
    {0x00CD, "Iacute", 'I', 0, 0},
    {0x00CE, "Icircumflex", 'I', 0, 0},
    {0x00CF, "Idieresis", 'I', 0, 0},
    {0x00D1, "Ntilde", 'N', 0, 0},
    {0x00D2, "Ograve", 'O', 0, 0},
    {0x00D3, "Oacute", 'O', 0, 0},
    {0x00D4, "Ocircumflex", 'O', 0, 0},
    {0x00D5, "Otilde", 'O', 0, 0},
    {0x00D6, "Odieresis", 'O', 0, 0},
    {0x00D7, "multiply", 0, 584, 584},
    {0x00D8, "Oslash", 0, 778, 778},
    {0x00D9, "Ugrave", 'U', 0, 0},
    {0x00DA, "Uacute", 'U', 0, 0},
    {0x00DB, "Ucircumflex", 'U', 0, 0},
    {0x00DC, "Udieresis", 'U', 0, 0},
    {0x00DD, "Yacute", 'Y', 0, 0},
    {0x00DF, "germandbls", 0, 611, 611},
    {0x00E0, "agrave", 'a', 0, 0},
    {0x00E1, "aacute", 'a', 0, 0},
    {0x00E2, "acircumflex", 'a', 0, 0},
    {0x00E3, "atilde", 'a', 0, 0},
    {0x00E4, "adieresis", 'a', 0, 0},
    {0x00E5, "aring", 'a', 0, 0},
    {0x00E6, "ae", 0, 889, 889},
    {0x00E7, "ccedilla", 'c', 0, 0},
    {0x00E8, "egrave", 'e', 0, 0},
    {0x00E9, "eacute", 'e', 0, 0},
    {0x00EA, "ecircumflex", 'e', 0, 0},
    {0x00EB, "edieresis", 'e', 0, 0},
    {0x00EC, "igrave", 'i', 0, 0},
    {0x00ED, "iacute", 'i', 0, 0},
    {0x00EE, "icircumflex", 'i', 0, 0},
    {0x00EF, "idieresis", 'i', 0, 0},
    {0x00F1, "ntilde", 'n', 0, 0},
    {0x00F2, "ograve", 'o', 0, 0},
    {0x00F3, "oacute", 'o', 0, 0},
    {0x00F4, "ocircumflex", 'o', 0, 0},
    {0x00F5, "otilde", 'o', 0, 0},
    {0x00F6, "odieresis", 'o', 0, 0},
    {0x00F7, "divide", 0, 584, 584},
    {0x00F8, "oslash", 0, 611, 611},
    {0x00F9, "ugrave", 'u', 0, 0},
    {0x00FA, "uacute", 'u', 0, 0},
    {0x00FB, "ucircumflex", 'u', 0, 0},
    {0x00FC, "udieresis", 'u', 0, 0},
    {0x00FD, "yacute", 'y', 0, 0},
    {0x00FF, "ydieresis", 'y', 0, 0},
    {0x0102, "Abreve", 'A', 0, 0},
    {0x0103, "abreve", 'a', 0, 0},
    {0x0104, "Aogonek", 'A', 0, 0},
    {0x0105, "aogonek", 'a', 0, 0},
    {0x0106, "Cacute", 'C', 0, 0},
    {0x0107, "cacute", 'c', 0, 0},
    {0x010C, "Ccaron", 'C', 0, 0},
    {0x010D, "ccaron", 'c', 0, 0},
    {0x010E, "Dcaron", 'D', 0, 0},
    {0x010F, "dcaron", 0, 643, 743},
    {0x0110, "Dcroat", 'D', 0, 0},
    {0x0111, "dcroat", 'd', 0, 0},
    {0x0118, "Eogonek", 'E', 0, 0},
    {0x0119, "eogonek", 'e', 0, 0},
    {0x011A, "Ecaron", 'E', 0, 0},
    {0x011B, "ecaron", 'e', 0, 0},
    {0x0139, "Lacute", 'L', 0, 0},
    {0x013A, "lacute", 'l', 0, 0},
    {0x013D, "Lcaron", 'L', 0, 0},
    {0x013E, "lcaron", 0, 299, 400},
    {0x0141, "Lslash", 0, 556, 611},
    {0x0142, "lslash", 0, 222, 278},
    {0x0143, "Nacute", 'N', 0, 0},
    {0x0144, "nacute", 'n', 0, 0},
    {0x0147, "Ncaron", 'N', 0, 0},
    {0x0148, "ncaron", 'n', 0, 0},
    {0x0150, "Ohungarumlaut", 'O', 0, 0},
    {0x0151, "ohungarumlaut", 'o', 0, 0},
    {0x0154, "Racute", 'R', 0, 0},
    {0x0155, "racute", 'r', 0, 0},
    {0x0158, "Rcaron", 'R', 0, 0},
    {0x0159, "rcaron", 'r', 0, 0},
    {0x015A, "Sacute", 'S', 0, 0},
    {0x015B, "sacute", 's', 0, 0},
    {0x015E, "Scedilla", 'S', 0, 0},
    {0x015F, "scedilla", 's', 0, 0},
    {0x0160, "Scaron", 'S', 0, 0},
    {0x0161, "scaron", 's', 0, 0},
    {0x0162, "Tcommaaccent", 'T', 0, 0},
    {0x0163, "tcommaaccent", 't', 0, 0},
    {0x0164, "Tcaron", 'T', 0, 0},
    {0x0165, "tcaron", 0, 317, 389},
    {0x016E, "Uring", 'U', 0, 0},
    {0x016F, "uring", 'u', 0, 0},
    {0x0170, "Uhungarumlaut", 'U', 0, 0},
    {0x0171, "uhungarumlaut", 'u', 0, 0},
    {0x0179, "Zacute", 'Z', 0, 0},
    {0x017A, "zacute", 'z', 0, 0},
    {0x017B, "Zdotaccent", 'Z', 0, 0},
    {0x017C, "zdotaccent", 'z', 0, 0},
    {0x017D, "Zcaron", 'Z', 0, 0},
    {0x017E, "zcaron", 'z', 0, 0},
    {0x2013, "endash", 0, 556, 556},
    {0x2014, "emdash", 0, 1000, 1000},
    {0x2018, "quoteleft", 0, 222, 278},
    {0x2019, "quoteright", 0, 222, 278},
    {0x201A, "quotesinglbase", 0, 222, 278},
    {0x201C, "quotedblleft", 0, 333, 500},
    {0x201D, "quotedblright", 0, 333, 500},
    {0x201E, "quotedblbase", 0, 333, 500},
    {0x2022, "bullet", 0, 350, 350},
    {0x2026, "ellipsis", 0, 1000, 1000},
    {0x20AC, "Euro", 0, 556, 556},
    {0x2212, "minus", 0, 584, 584},
};

// Binary search on code; a code not listed gives null, which callers treat as Cyrillic or unknown.
const glyph_t* glyphOf(char32_t code) {
    const auto* end = std::end(GLYPHS);
    const auto* found = std::lower_bound(std::begin(GLYPHS), end, code,
                                         [](const glyph_t& g, char32_t c) { return g.code < c; });
    return found != end && found->code == code ? found : nullptr;
}

// Cyrillic letters have no glyph in the standard fonts: named so that text extraction and a
// reader's substitute font still find them, measured as a wide Latin letter.
bool isCyrillic(char32_t code) {
    return code >= 0x0400 && code <= 0x04FF;
}

constexpr int CYRILLIC_WIDTH = 611;
constexpr int UNKNOWN_WIDTH = 556;

// A byte that cannot start a sequence, a sequence cut off by the end of the text, or a bad
// continuation byte each give one '?', and the scan moves on by only one byte, so the following
// bytes are read afresh. Example: C3 A9 has length 2, 0xC3 & 0x1F gives 0x03, then (0x03 << 6) |
// 0x29 gives 0xE9.
std::u32string decode(const std::string& text) {
    std::u32string codes;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Bytes 0x80 to 0xBF are continuation bytes and cannot start a sequence, so they get
        // length 0.
        const size_t length = lead < 0x80    ? 1
                              : lead >= 0xF0 ? 4
                              : lead >= 0xE0 ? 3
                              : lead >= 0xC0 ? 2
                                             : 0;
        if (length == 0 || i + length > text.size()) {
            codes.push_back(U'?');
            ++i;
            continue;
        }
        // 0x7F >> length keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = valid && (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        codes.push_back(valid ? code : U'?');
        i += valid ? length : 1;
    }
    return codes;
}

// In 1/1000 of the font size. A listed accented letter takes its base letter's width through one
// recursive call, so é measures as e. fontObject writes the Widths arrays by calling this same
// function, so the layout's measurements match what a reader draws.
int widthOf(char32_t code, bool bold) {
    if (code >= 32 && code < 127) {
        return (bold ? BOLD : REGULAR)[code - 32];
    }
    if (const glyph_t* glyph = glyphOf(code)) {
        return glyph->base != 0 ? widthOf(static_cast<char32_t>(glyph->base), bold)
                                : (bold ? glyph->bold : glyph->regular);
    }
    return isCyrillic(code) ? CYRILLIC_WIDTH : UNKNOWN_WIDTH;
}

// A character not in GLYPHS, in practice a Cyrillic one that CEncoding admitted, gets the uniXXXX
// form: U+0416 becomes uni0416.
std::string glyphName(char32_t code) {
    if (const glyph_t* glyph = glyphOf(code)) {
        return glyph->name;
    }
    char name[16];
    std::snprintf(name, sizeof name, "uni%04X", static_cast<unsigned>(code));
    return name;
}

class CHelveticaMetrics : public IReportMetrics {
  public:
    // Two characters of 500 units each at size 10 give 1000 * 10 / 1000 = 10 points.
    double width(const std::string& text, double size, bool bold) const override {
        int units = 0;
        for (char32_t code : decode(text)) {
            units += widthOf(code, bold);
        }
        return units * size / 1000.0;
    }
};

// The one-byte codes of the document's characters beyond ASCII: 128 onwards, in the order
// they first occur.
class CEncoding {
  public:
    // Scans every text of every page before anything is drawn, so one encoding covers the whole
    // document. A code gets a slot only the first time it is seen, only while fewer than
    // MAX_EXTRA_CHARACTERS are taken, and only if GLYPHS lists it or it is Cyrillic; characters
    // refused here are printed as '?' by literal.
    explicit CEncoding(const std::vector<reportPage_t>& pages) {
        for (const reportPage_t& page : pages) {
            for (const pageText_t& text : page.texts) {
                for (char32_t code : decode(text.text)) {
                    if (code >= 128 && m_codes.count(code) == 0 &&
                        m_order.size() < CPdfWriter::MAX_EXTRA_CHARACTERS &&
                        (glyphOf(code) != nullptr || isCyrillic(code))) {
                        // The first new character gets 128, the second 129, and so on in order of
                        // first appearance.
                        m_codes[code] = static_cast<unsigned char>(128 + m_order.size());
                        m_order.push_back(code);
                    }
                }
            }
        }
    }

    // A PDF string literal of the text.
    std::string literal(const std::string& text) const {
        std::string out = "(";
        for (char32_t code : decode(text)) {
            // Codes with neither a printable ASCII value nor a slot, control characters such as
            // tab included, become '?'.
            unsigned char byte = '?';
            if (code >= 32 && code < 127) {
                byte = static_cast<unsigned char>(code);
            } else if (const auto found = m_codes.find(code); found != m_codes.end()) {
                byte = found->second;
            }
            // Parentheses and backslash are escaped to keep the literal balanced; bytes from 128
            // up become three-digit octal escapes, the first slot as \200, so the content stream
            // stays ASCII.
            if (byte == '(' || byte == ')' || byte == '\\') {
                out += '\\';
                out += static_cast<char>(byte);
            } else if (byte >= 128) {
                char octal[8];
                std::snprintf(octal, sizeof octal, "\\%03o", byte);
                out += octal;
            } else {
                out += static_cast<char>(byte);
            }
        }
        return out + ")";
    }

    // Both fonts get the same Differences list, so a byte stands for the same character in F1 and
    // F2; below 128 WinAnsiEncoding applies. Widths hold one entry per code from 32 to 127 plus
    // the slot count, and 127 takes the width of '?'. Example: with 3 slots LastChar is 130 and
    // the array has 99 widths.
    std::string fontObject(const char* baseFont, bool bold) const {
        std::string differences;
        for (char32_t code : m_order) {
            differences += " /" + glyphName(code);
        }
        std::string widths;
        for (char32_t code = 32; code < 128 + m_order.size(); ++code) {
            const char32_t shown = code < 127 ? code : code >= 128 ? m_order[code - 128] : U'?';
            widths += ' ' + std::to_string(widthOf(shown, bold));
        }
        return "<< /Type /Font /Subtype /Type1 /BaseFont /" + std::string(baseFont) +
               " /Encoding << /Type /Encoding /BaseEncoding /WinAnsiEncoding /Differences [128" +
               differences + "] >> /FirstChar 32 /LastChar " +
               std::to_string(127 + m_order.size()) + " /Widths [" + widths + "] >>";
    }

  private:
    std::map<char32_t, unsigned char> m_codes;
    std::vector<char32_t> m_order;
};

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// A text string of the document information: UTF-16 with its byte order mark, in hexadecimal.
std::string infoString(const std::string& text) {
    // Characters above U+FFFF become a surrogate pair: U+10000 minus 0x10000 is 0, giving D800
    // then DC00.
    std::string hex = "<FEFF";
    for (char32_t code : decode(text)) {
        const auto unit = [&hex](unsigned value) {
            char four[8];
            std::snprintf(four, sizeof four, "%04X", value & 0xFFFF);
            hex += four;
        };
        if (code >= 0x10000) {
            code -= 0x10000;
            unit(0xD800 + (code >> 10));
            unit(0xDC00 + (code & 0x3FF));
        } else {
            unit(code);
        }
    }
    return hex + ">";
}

// The drawing of one page in PDF's coordinates (origin at the bottom left).
std::string pageContent(const reportPage_t& page, const CEncoding& encoding) {
    // Layout positions are measured inside the margins and downward, so both lambdas add the
    // margin back, and y flips to PDF's upward axis.
    const auto x = [](double v) { return number(CPdfWriter::MARGIN + v); };
    const auto y = [](double v) { return number(CPdfWriter::A4_HEIGHT - CPdfWriter::MARGIN - v); };
    std::string out;
    // Boxes are filled first so that lines and text land on top of them. re takes the lower left
    // corner, so a box at 10 with height 20 is placed at layout 30, its bottom edge.
    if (!page.boxes.empty()) {
        out += "0.16 0.35 0.63 rg\n";
        for (const pageBox_t& box : page.boxes) {
            out += x(box.x) + " " + y(box.y + box.height) + " " + number(box.width) + " " +
                   number(box.height) + " re f\n";
        }
    }
    // Sets the stroke colour to black for the lines; the 0 g below sets the fill colour to black
    // for the text after the boxes' fill colour.
    out += "0 G\n";
    for (const pageLine_t& line : page.lines) {
        out += number(line.width) + " w " + x(line.x1) + " " + y(line.y1) + " m " + x(line.x2) +
               " " + y(line.y2) + " l S\n";
    }
    out += "0 g\n";
    for (const pageText_t& text : page.texts) {
        // F1 and F2 are the names each page's resources map to objects 3 and 4; each text gets its
        // own BT..ET block at its baseline.
        out += "BT /" + std::string(text.bold ? "F2 " : "F1 ") + number(text.size) + " Tf " +
               x(text.x) + " " + y(text.baseline) + " Td " + encoding.literal(text.text) +
               " Tj ET\n";
    }
    return out;
}

}  // namespace

// One static instance, so every caller measures with the same widths that render writes into the
// fonts.
const IReportMetrics& CPdfWriter::metrics() {
    static const CHelveticaMetrics helvetica;
    return helvetica;
}

std::vector<reportPage_t> CPdfWriter::layOut(const CReportDocument& document) {
    // The layout area is the A4 page less a margin on each side.
    return CReportLayout(metrics(), A4_WIDTH - 2 * MARGIN, A4_HEIGHT - 2 * MARGIN).layOut(document);
}

std::string CPdfWriter::render(const std::vector<reportPage_t>& pages, const std::string& title) {
    // Built before any object, because both fonts' Differences and Widths depend on every
    // character of every page.
    const CEncoding encoding(pages);
    // Objects: 1 catalog, 2 page tree, 3 and 4 the fonts, 5 the information, then a page and
    // its content for each page.
    std::vector<std::string> objects;
    std::string kids;
    for (size_t n = 0; n < pages.size(); ++n) {
        // Page n's page object is 6 + 2n and its content 7 + 2n: with two pages the kids are 6 0 R
        // 8 0 R and the contents are 7 and 9. This needs the five fixed objects pushed first and
        // in this order.
        kids += std::to_string(6 + 2 * n) + " 0 R ";
    }
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " +
                      std::to_string(pages.size()) + " >>");
    objects.push_back(encoding.fontObject("Helvetica", false));
    objects.push_back(encoding.fontObject("Helvetica-Bold", true));
    objects.push_back("<< /Title " + infoString(title) + " /Creator (ORVEN) /Producer (ORVEN) >>");
    for (size_t n = 0; n < pages.size(); ++n) {
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + number(A4_WIDTH) + " " +
                          number(A4_HEIGHT) +
                          "] /Resources << /Font << /F1 3 0 R /F2 4 0 R >> >> /Contents " +
                          std::to_string(7 + 2 * n) + " 0 R >>");
        const std::string content = pageContent(pages[n], encoding);
        // The content is all ASCII, so its string size is its exact byte length for /Length.
        objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" +
                          content + "endstream");
    }
    std::string file = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, so each entry points at the start of its "n 0 obj"
        // line.
        offsets.push_back(file.size());
        file += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = file.size();
    // The count is one more than the objects because of the free entry for object 0.
    file += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        char entry[24];
        // Every entry must be exactly 20 bytes: 10 digits, space, 5 digits, space, flag, space and
        // line feed.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        file += entry;
    }
    file += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
            " /Root 1 0 R /Info 5 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return file;
}

bool CPdfWriter::write(const std::string& path, const std::vector<reportPage_t>& pages,
                       const std::string& title, std::string* problem) {
    const std::string bytes = render(pages, title);
    // Written beside the target and renamed: a failed write leaves no half file behind.
    const std::filesystem::path target(path);
    std::filesystem::path temporary = target;
    temporary += ".part";
    {
        // trunc overwrites a .part file left by an earlier failed attempt.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            // errno is read before remove can change it; EIO stands in when the stream failed
            // without setting errno.
            const int cause = errno;
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            if (problem != nullptr) {
                *problem = std::strerror(cause != 0 ? cause : EIO);
            }
            return false;
        }
    }
    std::error_code error;
    // A file already at the target is replaced by this rename.
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        if (problem != nullptr) {
            *problem = error.message();
        }
        return false;
    }
    return true;
}
