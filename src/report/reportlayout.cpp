/*
 * Places a document's blocks on pages from top to bottom. layOut walks the blocks in order and
 * hands each to a place function, and they all reserve vertical room through one CPages, which
 * opens a new page when the current one has too little left. Positions grow downward from the top
 * of the area, and texts are placed by their baseline. wrap breaks text at spaces, and inside an
 * overlong word between UTF-8 characters, using the injected metrics. Page numbers are added only
 * after every block is placed, because each one shows the final page count.
 */
#include "report/reportlayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double LEADING = 1.3;       // line height as a part of the font size
constexpr double INDENT_STEP = 14;    // points per indent step
constexpr double COLUMN_GAP = 10;     // between a row's label and its value
constexpr double FOOTER = 18;         // the page number's room at the foot
constexpr double CHART_HEIGHT = 150;  // the bars' area
constexpr double SIGNATURE_ROOM = 48;

double lineHeight(double size) {
    return size * LEADING;
}

// The length of the UTF-8 character that starts with this byte.
size_t charLength(unsigned char lead) {
    // Continuation bytes 0x80 to 0xBF count as length 1, so a malformed string still advances.
    // Example: 'ł' starts with 0xC5, which gives length 2.
    return lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// Only the exact string "-0" is replaced. With 0 decimals, -0.3 prints "-0" and becomes "0". With
// 2 decimals, -0.004 prints "-0.00" and is kept as it is.
std::string formatted(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    // "-0" says nothing a "0" does not.
    return std::string(text) == "-0" ? "0" : text;
}

}  // namespace

// The pages so far and the room taken on the last one.
class CReportLayout::CPages {
  public:
    // Content stops FOOTER points above the area's bottom, which leaves the band where layOut
    // writes the page number. One empty page exists from the start, so page() always has a page to
    // return.
    explicit CPages(double height) : m_height(height - FOOTER) { m_pages.emplace_back(); }

    // Room for height more, on a new page when this one has not that much left; its top.
    double take(double height) {
        // The m_y > 0 test keeps a block taller than a whole page on a fresh page. Without it,
        // every call would open another empty page. Such a block runs past the foot.
        if (m_y > 0 && m_y + height > m_height) {
            m_pages.emplace_back();
            m_y = 0;
        }
        const double top = m_y;
        m_y += height;
        return top;
    }
    // Space before a block is dropped at the top of a page, so no page starts with a gap.
    void skip(double height) { m_y = m_y > 0 ? m_y + height : 0; }
    void newPage() {
        if (m_y > 0) {
            m_pages.emplace_back();
            m_y = 0;
        }
    }
    // Only checks the room left and opens no page; the heading look-ahead uses it before deciding
    // on newPage.
    bool fits(double height) const { return m_y + height <= m_height; }
    reportPage_t& page() { return m_pages.back(); }
    // Moves the pages out and leaves CPages empty, so this is called once, at the end of layOut.
    std::vector<reportPage_t> release() { return std::move(m_pages); }

  private:
    std::vector<reportPage_t> m_pages;
    double m_height;
    double m_y = 0;
};

CReportLayout::CReportLayout(const IReportMetrics& metrics, double width, double height)
    : m_metrics(metrics), m_width(width), m_height(height) {}

std::vector<std::string> CReportLayout::wrap(const std::string& text, double width, double size,
                                             bool bold) const {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    // The <= lets the loop run once for an empty text and once for the word after the last space.
    // at = end + 1 then passes size() and ends the loop. Example "a b": word "a" at 0, word "b" at
    // 2, then at is 4 and the loop stops. Consecutive spaces yield empty words.
    while (at <= text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string word = text.substr(at, end - at);
        at = end + 1;
        const std::string joined = line.empty() ? word : line + " " + word;
        // An empty line accepts any word, even one wider than the column; the loop below then cuts
        // that word up.
        if (m_metrics.width(joined, size, bold) <= width || line.empty()) {
            line = joined;
        } else {
            lines.push_back(line);
            line = word;
        }
        // A word wider than the column is broken between its characters.
        while (m_metrics.width(line, size, bold) > width) {
            size_t cut = 0;
            // cut advances one whole UTF-8 character at a time. The cut > 0 test takes the first
            // character even if it alone is too wide, so every piece holds at least one character.
            for (size_t next = 0; next < line.size();) {
                next += charLength(static_cast<unsigned char>(line[next]));
                if (cut > 0 && m_metrics.width(line.substr(0, next), size, bold) > width) {
                    break;
                }
                cut = next;
            }
            // Stops when no progress is possible (an empty line, or a line whose every prefix
            // fits), so the while cannot spin.
            if (cut == 0 || cut >= line.size()) {
                break;
            }
            lines.push_back(line.substr(0, cut));
            line = line.substr(cut);
        }
    }
    // At least one line is returned, an empty one for an empty text, so an empty label still takes
    // one line of height.
    if (!line.empty() || lines.empty()) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<reportPage_t> CReportLayout::layOut(const CReportDocument& document) const {
    CPages pages(m_height);
    const auto& blocks = document.blocks();
    for (size_t i = 0; i < blocks.size(); ++i) {
        const reportBlock_t& block = blocks[i];
        switch (block.kind) {
            case reportBlock_t::kind_t::title: {
                // The 4 extra points leave room for the rule drawn 2 points below the title's
                // line.
                const double top = pages.take(lineHeight(TITLE_SIZE) + 4);
                // The baseline is the slot's top plus the font size, as for every text placed
                // here.
                pages.page().texts.push_back({0, top + TITLE_SIZE, TITLE_SIZE, true, block.text});
                const double rule = top + lineHeight(TITLE_SIZE) + 2;
                pages.page().lines.push_back({0, rule, m_width, rule, 0.8});
                break;
            }
            case reportBlock_t::kind_t::heading: {
                pages.skip(lineHeight(BODY_SIZE) * 0.6);
                // A heading does not stand alone at the foot of a page.
                if (!pages.fits(lineHeight(HEADING_SIZE) + 2 * lineHeight(BODY_SIZE))) {
                    pages.newPage();
                }
                const double top = pages.take(lineHeight(HEADING_SIZE) + 2);
                pages.page().texts.push_back(
                    {0, top + HEADING_SIZE, HEADING_SIZE, true, block.text});
                const double rule = top + lineHeight(HEADING_SIZE);
                pages.page().lines.push_back({0, rule, m_width, rule, 0.3});
                break;
            }
            case reportBlock_t::kind_t::row:
                placeRow(pages, block);
                break;
            case reportBlock_t::kind_t::chart:
                placeChart(pages, block.chart);
                break;
            case reportBlock_t::kind_t::signatures:
                placeSignatures(pages, block);
                break;
        }
    }
    std::vector<reportPage_t> result = pages.release();
    // Example with 3 pages: the texts are "1 / 3", "2 / 3" and "3 / 3".
    const std::string of = " / " + std::to_string(result.size());
    for (size_t n = 0; n < result.size(); ++n) {
        const std::string number = std::to_string(n + 1) + of;
        // Right-aligned at the area's right edge. The baseline at m_height - 2 lies in the FOOTER
        // band that CPages keeps free.
        const double x = m_width - m_metrics.width(number, SMALL_SIZE, false);
        result[n].texts.push_back({x, m_height - 2, SMALL_SIZE, false, number});
    }
    return result;
}

void CReportLayout::placeRow(CPages& pages, const reportBlock_t& block) const {
    const double left = block.indent * INDENT_STEP;
    const bool twoColumns = !block.value.empty();
    // The value column starts at split of the width, but at least 40 points right of the indented
    // label. Example: width 500, split 0.6, no indent gives valueLeft 300, labelWidth 290 and a
    // value column 200 wide.
    const double valueLeft = twoColumns ? std::max(left + 40, m_width * block.split) : m_width;
    const double labelWidth = twoColumns ? valueLeft - left - COLUMN_GAP : m_width - left;
    const auto labels = wrap(block.text, labelWidth, BODY_SIZE, block.bold);
    const auto values = twoColumns ? wrap(block.value, m_width - valueLeft, BODY_SIZE, block.bold)
                                   : std::vector<std::string>{};
    // The row is as tall as its longer column. All its lines are reserved with one take, so a row
    // is never split across pages.
    const size_t lines = std::max(labels.size(), values.size());
    const double top = pages.take(lines * lineHeight(BODY_SIZE));
    for (size_t i = 0; i < labels.size(); ++i) {
        pages.page().texts.push_back(
            {left, top + BODY_SIZE + i * lineHeight(BODY_SIZE), BODY_SIZE, block.bold, labels[i]});
    }
    for (size_t i = 0; i < values.size(); ++i) {
        pages.page().texts.push_back({valueLeft, top + BODY_SIZE + i * lineHeight(BODY_SIZE),
                                      BODY_SIZE, block.bold, values[i]});
    }
}

// The bars around the zero line, the scale's limits at the left, each bar's value beside its
// end, its number under the chart and the axis' caption below.
void CReportLayout::placeChart(CPages& pages, const reportBarChart_t& chart) const {
    const double small = lineHeight(SMALL_SIZE);
    const double titleRoom = lineHeight(HEADING_SIZE) + 4;
    // Title room, one small line above the bars, the 150-point bar area, and three small lines for
    // bar labels and the caption. The chart is taken whole, so it stays on one page.
    const double total = titleRoom + small + CHART_HEIGHT + small * 3;
    pages.skip(lineHeight(BODY_SIZE) * 0.6);
    const double top = pages.take(total);
    reportPage_t& page = pages.page();
    page.texts.push_back({0, top + HEADING_SIZE, HEADING_SIZE, true, chart.title});
    page.lines.push_back({0, top + titleRoom - 2, m_width, top + titleRoom - 2, 0.3});

    // The scale is at least ±10, so small values give short bars and all-zero values never divide
    // by zero.
    double largest = 10;
    for (double value : chart.values) {
        largest = std::max(largest, std::fabs(value));
    }
    const std::string limit = formatted(largest, chart.decimals);
    // scale is the x of the vertical axis: room for the wider "+limit " text plus 4 points.
    const double scale = m_metrics.width("+" + limit + " ", SMALL_SIZE, false) + 4;
    const double areaTop = top + titleRoom + small;
    const double zero = areaTop + CHART_HEIGHT / 2;
    // Example: 75 - 7.5 × 1.3 = 65.25 points, the longest bar's length up or down.
    const double half = CHART_HEIGHT / 2 - small;  // room for a value beside the longest bar
    page.lines.push_back({scale, zero, m_width, zero, 0.6});
    page.lines.push_back({scale, areaTop, scale, areaTop + CHART_HEIGHT, 0.6});
    const auto scaleLabel = [&](const std::string& text, double y) {
        page.texts.push_back({scale - 3 - m_metrics.width(text, SMALL_SIZE, false),
                              y + SMALL_SIZE * 0.35, SMALL_SIZE, false, text});
        page.lines.push_back({scale - 2, y, scale, y, 0.6});
    };
    scaleLabel("+" + limit, zero - half);
    scaleLabel("0", zero);
    scaleLabel("-" + limit, zero + half);

    const size_t count = chart.values.size();
    if (count == 0) {
        return;
    }
    // Each value gets an equal slot right of the axis, and its bar fills the middle 60% of the
    // slot.
    const double step = (m_width - scale) / static_cast<double>(count);
    for (size_t i = 0; i < count; ++i) {
        const double value = chart.values[i];
        const double x = scale + i * step;
        // Example: largest 20, value -5 gives length -16.3. barTop is then the zero line and the
        // bar extends 16.3 points down.
        const double length = value / largest * half;
        const double barTop = std::min(zero, zero - length);
        // A zero value gets no box, but its "0" is still written at the zero line.
        if (std::fabs(length) > 0) {
            page.boxes.push_back({x + step * 0.2, barTop, step * 0.6, std::fabs(length)});
        }
        const std::string text = formatted(value, chart.decimals);
        const double textX = x + (step - m_metrics.width(text, SMALL_SIZE, false)) / 2;
        // A negative value is written below its bar's end, with the baseline one font size plus 1
        // lower. A positive one is written 2 points above its bar's end.
        const double textY = value < 0 ? zero - length + SMALL_SIZE + 1 : zero - length - 2;
        page.texts.push_back({textX, textY, SMALL_SIZE, false, text});
        // Values beyond the end of labels get no label.
        if (i < chart.labels.size()) {
            const std::string& label = chart.labels[i];
            page.texts.push_back({x + (step - m_metrics.width(label, SMALL_SIZE, false)) / 2,
                                  areaTop + CHART_HEIGHT + small, SMALL_SIZE, false, label});
        }
    }
    const double captionX =
        scale + (m_width - scale - m_metrics.width(chart.xCaption, SMALL_SIZE, false)) / 2;
    page.texts.push_back(
        {captionX, areaTop + CHART_HEIGHT + small * 2.4, SMALL_SIZE, false, chart.xCaption});
}

// Two lines to sign on, side by side, each with its caption under it.
void CReportLayout::placeSignatures(CPages& pages, const reportBlock_t& block) const {
    // A body line of space, then the lines and captions, taken whole so they share one page.
    pages.skip(lineHeight(BODY_SIZE));
    const double top = pages.take(SIGNATURE_ROOM + lineHeight(BODY_SIZE) * 2);
    const double lineY = top + SIGNATURE_ROOM;
    // Each signature column is 42% of the width, which leaves 16% between the two lines.
    const double column = m_width * 0.42;
    const double rightLeft = m_width - column;
    pages.page().lines.push_back({0, lineY, column, lineY, 0.5});
    pages.page().lines.push_back({rightLeft, lineY, m_width, lineY, 0.5});
    // Captions are wrapped at the column width in 8.5-point text. Their first baseline lies 1.4
    // font sizes below the line.
    const auto caption = wrap(block.text, column, SMALL_SIZE + 1, false);
    const auto right = wrap(block.value, column, SMALL_SIZE + 1, false);
    for (size_t i = 0; i < caption.size(); ++i) {
        pages.page().texts.push_back(
            {0, lineY + (SMALL_SIZE + 1) * (1.4 + LEADING * i), SMALL_SIZE + 1, false, caption[i]});
    }
    for (size_t i = 0; i < right.size(); ++i) {
        pages.page().texts.push_back({rightLeft, lineY + (SMALL_SIZE + 1) * (1.4 + LEADING * i),
                                      SMALL_SIZE + 1, false, right[i]});
    }
}
