// The report's own PDF writer and layout, read back with poppler's pdftotext as any reader
// would: the letters of every language, the margins, the pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "report/pdfwriter.h"
#include "support/pdftext.h"
#include "support/scopedenv.h"

namespace {

// Lays the document out into pages and writes them under the temporary folder. A failed write is
// reported with the writer's problem text, but the path is still returned, so the caller's read
// goes on.
std::filesystem::path written(const CTempDir& dir, const CReportDocument& doc,
                              const char* name = "r.pdf") {
    const auto path = dir.path() / name;
    std::string problem;
    EXPECT_TRUE(CPdfWriter::write(path.string(), CPdfWriter::layOut(doc), "Raport", &problem))
        << problem;
    return path;
}

// Each string must come back whole and in one piece from the extracted text, so a row is neither
// split nor reordered.
TEST(PdfWriter, LettersOfEveryLanguageComeOutAsWritten) {
    const std::vector<std::string> texts = {
        "Zażółć gęślą jaźń ŻÓŁW Ćma Ńa Źdźbło Śląsk Ęą",  // Polish, CP1250
        "Größe Übergabe Ölstand Äpfel",                   // German
        "perché è già più però così",                     // Italian, WinAnsi only
        "Отчёт о монтаже установки LPG",                  // Russian
        "90 °C – 12 € „cytat” (nawias) \\ ukośnik",
    };
    CReportDocument doc;
    for (const std::string& text : texts) {
        doc.row(text);
    }
    const CTempDir dir;
    const std::string text = pdfText(written(dir, doc));
    for (const std::string& expected : texts) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
}

// 150 rows that wrap in both columns, plus a chart and the signatures, make the layout run to at
// least three pages.
TEST(PdfWriter, TextStaysFifteenMillimetresInsideTheA4Page) {
    CReportDocument doc;
    doc.title("Raport montażu instalacji LPG");
    for (int i = 0; i < 150; ++i) {
        doc.row("Wiersz " + std::to_string(i) + " z długim opisem, który się zawija w kolumnie",
                "wartość " + std::to_string(i) + " z długim opisem, który też się zawija");
    }
    reportBarChart_t chart;
    chart.title = "Poprawki";
    for (int i = 1; i <= 20; ++i) {
        chart.labels.push_back(std::to_string(i));
        // Even labels get negative values, so the bars run 1, -2, 3, … 19, -20. The last one, -20,
        // is looked for further down.
        chart.values.push_back(i % 2 == 0 ? -i : i);
    }
    doc.chart(chart);
    doc.signatures("Podpis warsztatu", "Podpis klienta");
    const CTempDir dir;
    const auto path = written(dir, doc);
    const auto words = pdfWords(path);
    ASSERT_GT(words.size(), 1000u);
    // Half a point of slack allows for the extracted word boxes sitting on the margin itself.
    const double margin = CPdfWriter::MARGIN - 0.5;
    for (const pdfWord_t& word : words) {
        EXPECT_GE(word.xMin, margin) << word.text;
        EXPECT_GE(word.yMin, margin) << word.text;
        EXPECT_LE(word.xMax, CPdfWriter::A4_WIDTH - margin) << word.text;
        EXPECT_LE(word.yMax, CPdfWriter::A4_HEIGHT - margin) << word.text;
    }
    const std::string text = pdfText(path);
    const auto pages = CPdfWriter::layOut(doc);
    ASSERT_GE(pages.size(), 3u);
    // Every page numbered, every row there, the chart's values and the signatures at the end.
    std::string squeezed = text;
    // Spaces are dropped so the last page's number matches however the extractor spaces it; with
    // three pages, "3 / 3" becomes "3/3".
    squeezed.erase(std::remove(squeezed.begin(), squeezed.end(), ' '), squeezed.end());
    EXPECT_NE(squeezed.find(std::to_string(pages.size()) + "/" + std::to_string(pages.size())),
              std::string::npos);
    EXPECT_NE(text.find("Wiersz 149 z"), std::string::npos);
    EXPECT_NE(text.find("-20"), std::string::npos);
    // The last row must precede the client's signature, so the signatures close the report.
    EXPECT_LT(text.find("Wiersz 149 z"), text.find("Podpis klienta"));
}

TEST(PdfWriter, WrapsAtTheColumnAndBreaksAWordWiderThanIt) {
    const CReportLayout layout(CPdfWriter::metrics(), 100, 500);
    const auto lines = layout.wrap("jeden dwa trzy cztery pięć sześć siedem osiem", 100, 10, false);
    ASSERT_GT(lines.size(), 1u);
    for (const std::string& line : lines) {
        EXPECT_LE(CPdfWriter::metrics().width(line, 10, false), 100.0) << line;
    }
    // At 10 pt each "W" is 9.44 wide, so at most 10 fit in 100. The 60 letters then need 6 lines,
    // and joining them must give back exactly the input, with no letter lost or added.
    const auto broken = layout.wrap(std::string(60, 'W'), 100, 10, true);
    EXPECT_GT(broken.size(), 5u);
    std::string joined;
    for (const std::string& line : broken) {
        joined += line;
    }
    EXPECT_EQ(joined, std::string(60, 'W'));
    // Helvetica's own widths: "W" 944/1000 of the size regular, "i" 222.
    EXPECT_DOUBLE_EQ(CPdfWriter::metrics().width("Wi", 10, false), 11.66);
}

// Builds 200 distinct characters from U+0410 upward, all below U+0800 and so two bytes each. For
// example, 0x0410 gives 0xD0 0x90.
TEST(PdfWriter, MoreDistinctLettersThanOneEncodingHoldsStillMakeAFile) {
    std::string many;
    for (char32_t code = 0x0410; code < 0x0410 + 200; ++code) {
        // UTF-8 of a two-byte character.
        many += static_cast<char>(0xC0 | (code >> 6));
        many += static_cast<char>(0x80 | (code & 0x3F));
    }
    CReportDocument doc;
    doc.row(many);
    doc.row("Koniec");
    const CTempDir dir;
    const std::string text = pdfText(written(dir, doc));
    EXPECT_NE(text.find("Koniec"), std::string::npos);
    // The letters that do not fit come out as "?", and the row after them is still written.
    EXPECT_NE(text.find("?"), std::string::npos);
}

// The file's folder is never created, so the write must fail, explain why, and leave no file
// behind.
TEST(PdfWriter, AFolderThatDoesNotExistTakesNoFileAndLeavesNothing) {
    const CTempDir dir;
    std::string problem;
    CReportDocument doc;
    doc.row("x");
    const auto path = dir.path() / "missing" / "r.pdf";
    EXPECT_FALSE(CPdfWriter::write(path.string(), CPdfWriter::layOut(doc), "t", &problem));
    EXPECT_FALSE(problem.empty());
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
