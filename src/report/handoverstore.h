// Where the report's fields are kept between reports: the car and its owner of a controller's
// last report in that controller's history folder (the next report of the same controller
// proposes them), the workshop's name, address and phone once in the per-user store (the name is
// the one the mounting data propose too).
#pragma once

#include <filesystem>
#include <string>

#include "data/settingshistory.h"
#include "platform/userstore.h"
#include "report/handoverreport.h"

class CHandOverStore {
  public:
    static constexpr const char* FILE_NAME = "report.conf";
    static constexpr const char* WORKSHOP_NAME_KEY = "Mount Service Name";
    static constexpr const char* WORKSHOP_ADDRESS_KEY = "Workshop Address";
    static constexpr const char* WORKSHOP_PHONE_KEY = "Workshop Phone";

    // The store of the controller with this serial number under the history root.
    explicit CHandOverStore(
        const std::string& serial,
        const std::filesystem::path& historyRoot = CSettingsHistory::defaultRoot(),
        CUserStore userStore = CUserStore());

    // The last report's car and customer; empty fields when there was none.
    handOver_t last() const;
    // False when it could not be written.
    bool keep(const handOver_t& fields) const;

    workshop_t workshop() const;
    bool keepWorkshop(const workshop_t& workshop) const;

    const std::filesystem::path& file() const { return m_file; }

  private:
    std::filesystem::path m_file;
    CUserStore m_userStore;
};
