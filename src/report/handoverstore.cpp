/*
 * Keeps the hand-over form's values between reports: the car and customer fields in report.conf
 * inside the controller's history folder, the workshop fields in the per-user store under fixed
 * keys. FIELDS pairs each stored key with a handOver_t member, so last() and keep() read and write
 * the same six keys. Every value is made one line before it is written.
 */
#include "report/handoverstore.h"

#include <algorithm>
#include <utility>

namespace {

struct field_t {
    const char* key;
    std::string handOver_t::*member;
};

// The keys are the names written into report.conf; renaming one stops last() from finding values
// kept under the old name.
constexpr field_t FIELDS[] = {
    {"Registration", &handOver_t::registration}, {"VIN", &handOver_t::vin},
    {"Make and model", &handOver_t::makeModel},  {"Odometer", &handOver_t::odometer},
    {"Customer", &handOver_t::customer},         {"Next service", &handOver_t::nextService},
};

// One line a value: line breaks typed or pasted into a field become spaces.
std::string oneLine(std::string value) {
    // Each CR and each LF becomes its own space: "a\r\nb" turns into "a  b" with two spaces.
    std::replace_if(
        value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return value;
}

}  // namespace

CHandOverStore::CHandOverStore(const std::string& serial, const std::filesystem::path& historyRoot,
                               CUserStore userStore)
    : m_file(CSettingsHistory(serial, historyRoot).folder() / FILE_NAME),
      m_userStore(std::move(userStore)) {}

handOver_t CHandOverStore::last() const {
    const CUserStore store(m_file);
    handOver_t fields;
    for (const field_t& field : FIELDS) {
        fields.*field.member = store.get(field.key);
    }
    return fields;
}

bool CHandOverStore::keep(const handOver_t& fields) const {
    const CUserStore store(m_file);
    bool kept = true;
    for (const field_t& field : FIELDS) {
        // The set call comes before && so that every field is still written after one fails, and
        // the result is false if any write failed.
        kept = store.set(field.key, oneLine(fields.*field.member)) && kept;
    }
    return kept;
}

workshop_t CHandOverStore::workshop() const {
    return {m_userStore.get(WORKSHOP_NAME_KEY), m_userStore.get(WORKSHOP_ADDRESS_KEY),
            m_userStore.get(WORKSHOP_PHONE_KEY)};
}

bool CHandOverStore::keepWorkshop(const workshop_t& workshop) const {
    // Each set is called before && is checked, so a failed name write does not skip the address or
    // phone.
    bool kept = m_userStore.set(WORKSHOP_NAME_KEY, oneLine(workshop.name));
    kept = m_userStore.set(WORKSHOP_ADDRESS_KEY, oneLine(workshop.address)) && kept;
    return m_userStore.set(WORKSHOP_PHONE_KEY, oneLine(workshop.phone)) && kept;
}
