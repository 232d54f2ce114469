// The installation report handed over with the car, as a document: the workshop, the car and
// its owner, the controller as the device-information page shows it, the mounting data, what
// this session did to the controller (autocalibrations with the main correction before and
// after, the error memory before and after clearing in words, the injector test), the settings
// under the configuration page's names, the setup times corrections as on the corrections page,
// and the lines for both signatures. In the current language; the same content for the desktop
// program and orven-cli.
#pragma once

#include <functional>
#include <string>

#include "data/settings.h"
#include "diag/sessionjournal.h"
#include "report/reportdocument.h"

// The car and its owner: asked for before each report.
struct handOver_t {
    std::string registration;
    std::string vin;
    std::string makeModel;
    std::string odometer;  // km
    std::string customer;
    std::string nextService;

    bool operator==(const handOver_t&) const = default;
};

// The workshop that hands the car over: the same on every report.
struct workshop_t {
    std::string name;
    std::string address;
    std::string phone;

    bool operator==(const workshop_t&) const = default;
};

struct handOverInput_t {
    settings_t record;
    handOver_t handOver;
    workshop_t workshop;
    // A journal of another controller than the record's is not reported.
    CSessionJournal::contents_t session;
    // The fault lines of four error bytes in the current language (CR LF after each); without
    // it error bytes are shown in hexadecimal.
    std::function<std::string(const CSessionJournal::errorBytes_t&)> decoder;
    std::string date;  // "yyyy-mm-dd"
};

class CHandOverReport {
  public:
    static CReportDocument build(const handOverInput_t& input);
    // "<serial>_<date>.pdf", a serial number's slashes as underscores.
    static std::string fileName(const std::string& serial, const std::string& date);
    // The report's title in the current language.
    static std::string title();
    // Today as "yyyy-mm-dd".
    static std::string today();
    // The faults of four error bytes in words, one a line; none for no fault. Faults whose
    // controller text is a code name or has no translation get the report's own words.
    static std::vector<std::string> faults(
        const CSessionJournal::errorBytes_t& bytes,
        const std::function<std::string(const CSessionJournal::errorBytes_t&)>& decoder);
};
