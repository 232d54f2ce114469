// Renders a result as JSON: compact, valid UTF-8 (a byte that is not part of a valid UTF-8
// sequence becomes U+FFFD), every control character escaped as \u00XX.
#pragma once

#include <string>
#include <string_view>

#include "cli/clivalue.h"

class CJsonWriter {
  public:
    // The quoted, escaped JSON string of a text.
    static std::string quote(std::string_view text);
    // The whole value on one line, without a line break.
    static std::string write(const CCliValue& value);

  private:
    static void append(std::string& out, const CCliValue& value);
};
