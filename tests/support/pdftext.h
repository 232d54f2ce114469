// What a reader finds in a PDF file: its text as pdftotext extracts it (poppler), and where each
// word stands on its page.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

struct pdfWord_t {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // points from the page's top left
    std::string text;
};

inline std::string runForOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            out.append(buffer, got);
        }
        ::pclose(pipe);
    }
    return out;
}

// The page's text in reading order; with layout, columns kept on one line.
inline std::string pdfText(const std::filesystem::path& pdf, bool layout = true) {
    return runForOutput(std::string("pdftotext ") + (layout ? "-layout " : "") + "'" +
                        pdf.string() + "' - 2>/dev/null");
}

inline std::vector<pdfWord_t> pdfWords(const std::filesystem::path& pdf) {
    const std::string html = runForOutput("pdftotext -bbox '" + pdf.string() + "' - 2>/dev/null");
    std::vector<pdfWord_t> words;
    const auto number = [&html](size_t at, const char* name) {
        const size_t found = html.find(name, at);
        return found == std::string::npos
                   ? 0.0
                   : std::stod(html.substr(found + std::string(name).size()));
    };
    for (size_t at = html.find("<word "); at != std::string::npos;
         at = html.find("<word ", at + 1)) {
        pdfWord_t word;
        word.xMin = number(at, "xMin=\"");
        word.yMin = number(at, "yMin=\"");
        word.xMax = number(at, "xMax=\"");
        word.yMax = number(at, "yMax=\"");
        const size_t open = html.find('>', at);
        const size_t close = html.find("</word>", open);
        word.text = html.substr(open + 1, close - open - 1);
        words.push_back(word);
    }
    return words;
}
