/*
 * Builds the hand-over report PDF from the controller's settings, the session journal and the
 * stored hand-over and workshop details, with the command's options on top. The OPTIONS table
 * drives three things: which options are accepted, which fields they overwrite, and which fields
 * are listed in the result. Fields are kept in the store only after the PDF has been written.
 */
#include "cli/reportcommand.h"

#include <algorithm>
#include <iterator>

#include "cli/exitstatus.h"
#include "multilang/translate.h"
#include "report/handoverstore.h"
#include "report/pdfwriter.h"

namespace {

// Exactly one of the two member pointers is set in each entry, and it says whether the option
// fills a car field or a workshop field.
struct option_t {
    const char* name;
    std::string handOver_t::*car;
    std::string workshop_t::*workshop;
};

constexpr option_t OPTIONS[] = {
    {"registration", &handOver_t::registration, nullptr},
    {"vin", &handOver_t::vin, nullptr},
    {"make-model", &handOver_t::makeModel, nullptr},
    {"odometer", &handOver_t::odometer, nullptr},
    {"customer", &handOver_t::customer, nullptr},
    {"next-service", &handOver_t::nextService, nullptr},
    {"workshop", nullptr, &workshop_t::name},
    {"workshop-address", nullptr, &workshop_t::address},
    {"workshop-phone", nullptr, &workshop_t::phone},
};

}  // namespace

bool CReportCommand::isFieldOption(const std::string& name) {
    return std::any_of(std::begin(OPTIONS), std::end(OPTIONS),
                       [&name](const option_t& option) { return name == option.name; });
}

CReportCommand::CReportCommand(CLPGDevice& device, CCliHooks& hooks)
    : m_device(device), m_hooks(hooks) {}

commandResult_t CReportCommand::run(const std::string& out,
                                    const std::map<std::string, std::string>& fields) {
    handOverInput_t input;
    if (!m_device.isDemo()) {
        // The counters and the error memory as they are now: one run has no session before.
        m_device.readStatistic();
        CSessionJournal::errorBytes_t errors{};
        if (m_device.readErrors(errors)) {
            m_device.journal().noteErrorsRead(errors);
        }
    }
    input.record = m_device.settings();
    input.session = m_device.journal().contents();
    // Captures this, so the decoder must not be used after the command is gone.
    input.decoder = [this](const CSessionJournal::errorBytes_t& bytes) {
        return m_device.decodeErrors(bytes);
    };
    input.date = CHandOverReport::today();
    // The snapshots are keyed by the controller's serial.
    const std::string& serial = input.record.m_devInfo.m_serial;
    const CHandOverStore store(serial);
    // Without a serial there is no earlier report to start from, so the car's fields start empty.
    input.handOver = serial.empty() ? handOver_t{} : store.last();
    input.workshop = store.workshop();
    if (input.workshop.name.empty()) {
        // The workshop name falls back to the one stored as the mounting service in the
        // controller.
        input.workshop.name = input.record.m_devInfo.m_mountService;
    }
    for (const option_t& option : OPTIONS) {
        const auto given = fields.find(option.name);
        if (given != fields.end()) {
            (option.car != nullptr ? input.handOver.*option.car : input.workshop.*option.workshop) =
                given->second;
        }
    }
    std::string problem;
    const auto pages = CPdfWriter::layOut(CHandOverReport::build(input));
    // On failure nothing is kept, so a report that was not written leaves the stored fields as
    // they were.
    if (!CPdfWriter::write(out, pages, CHandOverReport::title(), &problem)) {
        m_hooks.report(translate("Nie można zapisać raportu.") + " " + out + ": " + problem);
        return {EXIT_STATUS_FAILED, {}};
    }
    if (!serial.empty()) {
        // The car's fields are kept only under a serial; the workshop's are kept in any case.
        store.keep(input.handOver);
    }
    store.keepWorkshop(input.workshop);
    CCliValue result = CCliValue::object();
    result.add("file", CCliValue::text(out));
    result.add("pages", CCliValue::integer(static_cast<int64_t>(pages.size())));
    // Every field is listed, given or not, with the value that went into the report.
    for (const option_t& option : OPTIONS) {
        result.add(option.name,
                   CCliValue::text(option.car != nullptr ? input.handOver.*option.car
                                                         : input.workshop.*option.workshop));
    }
    return {EXIT_STATUS_DONE, result};
}
