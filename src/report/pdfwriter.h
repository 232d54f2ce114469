// A PDF file of laid-out report pages, written without any toolkit: A4, the standard Helvetica
// and Helvetica-Bold (every PDF reader has them, so nothing is embedded), texts in a one-byte
// encoding made for the document from the glyph names of the characters it uses (Polish,
// German, Italian and the other Latin letters of the Windows code pages), lines and filled
// rectangles. The layout measures with the fonts' own widths (metrics()).
#pragma once

#include <string>
#include <vector>

#include "report/reportlayout.h"

class CPdfWriter {
  public:
    static constexpr double A4_WIDTH = 595.276;  // points
    static constexpr double A4_HEIGHT = 841.89;
    static constexpr double MARGIN = 42.52;  // 15 mm
    // Distinct characters beyond ASCII one document can hold; further ones become '?'.
    static constexpr size_t MAX_EXTRA_CHARACTERS = 128;

    // The widths of the two fonts.
    static const IReportMetrics& metrics();
    // The document's pages as laid out in the A4 page's area inside the margins.
    static std::vector<reportPage_t> layOut(const CReportDocument& document);

    // The bytes of the PDF file.
    static std::string render(const std::vector<reportPage_t>& pages, const std::string& title);
    // False, with the cause in problem, when the file could not be written; nothing is left
    // behind then.
    static bool write(const std::string& path, const std::vector<reportPage_t>& pages,
                      const std::string& title, std::string* problem = nullptr);
};
