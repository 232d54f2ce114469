// The command line of orven-cli: global options, then the command and its arguments. Parsing
// checks everything that can be checked without the controller (option syntax, keys, value
// types and ranges, threshold order, mounting texts), so that a refused request sends nothing.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cli/mountdataedit.h"
#include "cli/settingsfields.h"
#include "data/levelsensor.h"

enum class cliCommand_t {
    none,
    scan,
    info,
    settings,
    set,
    save,
    load,
    factoryReset,
    mode,
    errors,
    diag,
    injectors,
    levelSensor,
    mount,
    autocal,
    driveMap,
    diff,
    history,
    doctor,
    report,
};

enum class fuelMode_t { petrol, lpg, automatic };

struct settingChange_t {
    const settingsField_t* field = nullptr;
    double value = 0;
};

struct cliRequest_t {
    // Global options.
    std::string portPath;    // --port
    unsigned comNumber = 0;  // --com, 0 when not given
    bool demo = false;
    int language = -1;  // --lang, -1 when not given
    bool json = false;
    bool verbose = false;  // progress also when the error stream is no terminal
    // --help, before or after the command.
    bool help = false;
    // --version, before the command.
    bool version = false;

    cliCommand_t command = cliCommand_t::none;
    std::string commandName;

    std::string field;                            // info --field: only this key's value
    std::vector<settingChange_t> changes;         // set
    std::string file;                             // save, load, diff; report --out
    std::string restore;                          // history --restore ID, empty when not given
    bool yes = false;                             // factory-reset, autocal
    unsigned seconds = 0;                         // drive-map
    bool write = false;                           // drive-map
    fuelMode_t mode = fuelMode_t::petrol;         // mode
    bool clear = false;                           // errors --clear, mount --clear
    unsigned count = 10;                          // diag; 0 reads until interrupted
    bool csv = false;                             // diag
    bool csvLocale = false;                       // diag: CSV as the language's spreadsheets
    std::string record;                           // diag: also a recording to this file
    std::string replay;                           // diag: a recording instead of a controller
    std::optional<uint8_t> mask;                  // injectors
    std::optional<levelThresholds_t> thresholds;  // level-sensor
    CMountDataEdit mountEdit;                     // mount --set
    bool mountSet = false;
    std::optional<std::string> code;                  // mount --clear --code
    std::map<std::string, std::string> reportFields;  // report: option name without "--" to value
};

struct parseResult_t {
    bool ok = true;
    std::string error;  // translated, when not ok
    cliRequest_t request;
};

class CCommandLine {
  public:
    static constexpr unsigned DEFAULT_SAMPLE_COUNT = 10;
    static constexpr unsigned HIGHEST_PORT_NUMBER = 255;
    static constexpr unsigned MAX_DRIVE_SECONDS = 3600;

    // args without the program name.
    static parseResult_t parse(const std::vector<std::string>& args);
    // The language of a valid --lang among the global options, or -1; read before parsing so
    // that parse errors already speak it.
    static int languageOption(const std::vector<std::string>& args);
    // "pl", "en", "ru", "it", "de" to the language index; -1 for anything else.
    static int languageIndex(const std::string& code);
    // The command of a name, none when unknown.
    static cliCommand_t commandOf(const std::string& name);
    // A whole number in [minimum, maximum]: decimal, or hexadecimal with 0x.
    static bool parseWhole(const std::string& text, unsigned long minimum, unsigned long maximum,
                           unsigned long& value);
};
