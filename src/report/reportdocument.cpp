/*
 * Builds a report as an ordered list of blocks. Each adder fills one reportBlock_t and appends it,
 * so blocks are read in the order of the calls. plainText flattens the blocks to one line each.
 */
#include "report/reportdocument.h"

#include <utility>

void CReportDocument::title(std::string text) {
    reportBlock_t block;
    block.kind = reportBlock_t::kind_t::title;
    block.text = std::move(text);
    m_blocks.push_back(std::move(block));
}

void CReportDocument::heading(std::string text) {
    reportBlock_t block;
    block.kind = reportBlock_t::kind_t::heading;
    block.text = std::move(text);
    m_blocks.push_back(std::move(block));
}

void CReportDocument::row(std::string label, std::string value, int indent, double split) {
    reportBlock_t block;
    block.text = std::move(label);
    block.value = std::move(value);
    block.indent = indent;
    block.split = split;
    m_blocks.push_back(std::move(block));
}

void CReportDocument::boldRow(std::string label, std::string value) {
    row(std::move(label), std::move(value));
    // row has just appended exactly one block, so back() is that row. A bold row takes no indent
    // or split and keeps row's defaults of 0 and 0.6.
    m_blocks.back().bold = true;
}

void CReportDocument::chart(reportBarChart_t chart) {
    reportBlock_t block;
    block.kind = reportBlock_t::kind_t::chart;
    block.text = chart.title;
    // The title is copied out before chart is moved from on the next line.
    block.chart = std::move(chart);
    m_blocks.push_back(std::move(block));
}

void CReportDocument::signatures(std::string left, std::string right) {
    reportBlock_t block;
    block.kind = reportBlock_t::kind_t::signatures;
    block.text = std::move(left);
    block.value = std::move(right);
    m_blocks.push_back(std::move(block));
}

std::string CReportDocument::plainText() const {
    std::string text;
    for (const reportBlock_t& block : m_blocks) {
        text += block.text;
        // Titles, headings, charts and rows without a value add no tab. A chart contributes only
        // its title, not its bars or labels.
        if (!block.value.empty()) {
            text += "\t" + block.value;
        }
        text += "\n";
    }
    return text;
}
