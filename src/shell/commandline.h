// The program's options:
// `orven [--port PATH | --com N] [--demo] [--replay FILE] [--lang pl|en|ru|it|de]
// [--page NAME]`.
// Without options the program starts as it always did: language from the locale, the search
// from the remembered port, then ports 1 to 7. Arguments with a single dash belong to the
// toolkit (-platform, -style, ...) and are left to it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "link/timing.h"

struct startOptions_t {
    std::string portPath;        // --port: searched before the remembered port
    unsigned comPort = 0;        // --com: that port's device path searched first (0: none)
    bool demonstration = false;  // --demo: no search, demonstration mode at once
    std::string replay;          // --replay: a recording played as the controller, no search
    int language = -1;           // --lang: language index; -1 from the locale
    int page = -1;               // --page: the page shown after start-up; -1 the start page
    // The link's time constants; the controller's real ones unless given.
    std::optional<linkTiming_t> timing;
};

class CCommandLine {
  public:
    enum class result_t { run, help, version, invalid };

    // arguments without the program's name. On invalid, error names the offending argument.
    static result_t parse(const std::vector<std::string>& arguments, startOptions_t& options,
                          std::string& error);
    // Language index of "pl", "en", "ru", "it", "de"; -1 for anything else.
    static int languageOf(const std::string& code);
};
