// A document to hand over, as content only: rows of text, headings, a bar chart and signature
// lines, in the order they are read. It knows nothing of pages or fonts; a layout places it on
// pages and a renderer draws those (a PDF file of our own, or a Qt printer).
#pragma once

#include <string>
#include <vector>

struct reportBarChart_t {
    std::string title;
    std::string xCaption;
    std::vector<std::string> labels;  // under each bar
    std::vector<double> values;       // one bar each, around the zero line
    int decimals = 0;                 // of each bar's value as written beside it
};

struct reportBlock_t {
    enum class kind_t { title, heading, row, chart, signatures };
    kind_t kind = kind_t::row;
    std::string text;   // title, heading, a row's label, the left signature's caption
    std::string value;  // a row's value (second column), the right signature's caption
    int indent = 0;     // a row's indent, in steps
    bool bold = false;
    // Where a row's value column starts, as a part of the width.
    double split = 0.6;
    reportBarChart_t chart;
};

class CReportDocument {
  public:
    void title(std::string text);
    void heading(std::string text);
    void row(std::string label, std::string value = {}, int indent = 0, double split = 0.6);
    void boldRow(std::string label, std::string value = {});
    void chart(reportBarChart_t chart);
    void signatures(std::string left, std::string right);

    const std::vector<reportBlock_t>& blocks() const { return m_blocks; }
    // All the document's words, one block a line: for checks and searching.
    std::string plainText() const;

  private:
    std::vector<reportBlock_t> m_blocks;
};
