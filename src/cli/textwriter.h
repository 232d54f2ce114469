// Renders a result for people: one aligned "key: value" line per scalar. Nested objects and
// arrays of objects are flattened into dotted and indexed keys (channels[1].petrol_ms), arrays
// of scalars are written space-separated on one line, numbers as in the settings file; null
// values and empty arrays are left out. A line break inside a text continues on the next line
// under the value; other control characters are shown as \u00XX so that a text read from a
// controller cannot drive the terminal.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "cli/clivalue.h"

class CTextWriter {
  public:
    // Every line ends with a line break; an empty object gives no lines.
    static std::string write(const CCliValue& value);
    // Rows of cells in aligned columns two blanks apart, the last cell of a row unpadded; cells
    // are made safe as texts are.
    static std::string table(const std::vector<std::vector<std::string>>& rows);

  private:
    using line_t = std::pair<std::string, std::string>;
    static void flatten(const std::string& key, const CCliValue& value, std::vector<line_t>& lines);
    static std::string safeText(const std::string& text);
};
