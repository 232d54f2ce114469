// Places a report document on pages: rows wrapped at their column's edge, a heading kept with
// the row after it, the bar chart and the signature lines each whole on one page, and the page
// number at the foot. Measures in points (1/72 inch) from the top left of the area inside the
// margins; the widths of the words come from the renderer's font, so that what is placed fits
// the drawing.
#pragma once

#include <string>
#include <vector>

#include "report/reportdocument.h"

class IReportMetrics {
  public:
    virtual ~IReportMetrics() = default;
    // The width of a UTF-8 text in points at a font size in points.
    virtual double width(const std::string& text, double size, bool bold) const = 0;
};

struct pageText_t {
    double x = 0;
    double baseline = 0;
    double size = 0;
    bool bold = false;
    std::string text;
};

struct pageLine_t {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width = 0.5;
};

// A filled rectangle: a bar of the chart.
struct pageBox_t {
    double x = 0, y = 0, width = 0, height = 0;
};

struct reportPage_t {
    std::vector<pageText_t> texts;
    std::vector<pageLine_t> lines;
    std::vector<pageBox_t> boxes;
};

class CReportLayout {
  public:
    static constexpr double BODY_SIZE = 9.5;
    static constexpr double TITLE_SIZE = 15;
    static constexpr double HEADING_SIZE = 11;
    static constexpr double SMALL_SIZE = 7.5;

    // width and height: the area inside the margins, in points.
    CReportLayout(const IReportMetrics& metrics, double width, double height);

    std::vector<reportPage_t> layOut(const CReportDocument& document) const;
    // The lines a text takes in a column of this width.
    std::vector<std::string> wrap(const std::string& text, double width, double size,
                                  bool bold) const;

  private:
    class CPages;

    void placeRow(CPages& pages, const reportBlock_t& block) const;
    void placeChart(CPages& pages, const reportBarChart_t& chart) const;
    void placeSignatures(CPages& pages, const reportBlock_t& block) const;

    const IReportMetrics& m_metrics;
    double m_width;
    double m_height;
};
