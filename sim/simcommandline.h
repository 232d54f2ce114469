// The orven-sim program's command line: the initial state of the simulated controller, the
// engine, the line's pace, scripted faults and where to put a link to the device. Parsing only;
// CSimProgram acts on the result.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/enginemodel.h"
#include "sim/faultplan.h"

struct simProgramOptions_t {
    std::string settingsPath;  // a settings file to load first; empty: factory state
    std::optional<std::string> serial;
    std::optional<unsigned> injectors;
    bool noDiagnostics = false;
    std::optional<std::array<uint8_t, ERRORS_LENGTH>> errors;
    engineConfig_t engine;
    uint32_t baudRate = 0;  // 0: no pacing
    std::vector<fault_t> faults;
    std::string linkPath;
    std::string logPath;  // every request as a line; empty: no request log
    bool quiet = false;
    bool help = false;
    bool version = false;
};

class CSimCommandLine {
  public:
    static constexpr unsigned MAX_INJECTORS = 8;
    static constexpr size_t MAX_SERIAL_LENGTH = 16;

    // The arguments after the program's name. false on bad usage; error() says why.
    bool parse(const std::vector<std::string>& args);
    const simProgramOptions_t& options() const { return m_options; }
    const std::string& error() const { return m_error; }

    // "KIND:TYPE[:COMMAND][:first=N][:every=K][:ms=D][:bits=B][:answer=T][:bytes=N]". Kinds,
    // types and commands go by number or by name, in any case; "MSG_TYPE_" and "CMD_" may be
    // left out.
    static std::optional<fault_t> parseFault(std::string_view text, std::string& error);
    static std::string usage();

  private:
    // A known option; value is set exactly for those that take one.
    bool apply(std::string_view name, const std::optional<std::string>& value);

    simProgramOptions_t m_options;
    std::string m_error;
};
