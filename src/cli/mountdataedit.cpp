/*
 * Collects key=value items into four optional fields, checking each one as it is read, and later
 * merges them into a copy of the identity's mounting data. The identity changes only when the
 * whole merge passes the CMountData check.
 */
#include "cli/mountdataedit.h"

#include "multilang/translate.h"

std::string CMountDataEdit::addItem(std::string_view item) {
    // The split is at the first '=', so "service=A=B" gives the key service and the value "A=B".
    const size_t equals = item.find('=');
    if (equals == std::string_view::npos) {
        return translate("Oczekiwano postaci KLUCZ=WARTOŚĆ") + ": " + std::string(item);
    }
    const std::string_view key = item.substr(0, equals);
    const std::string value(item.substr(equals + 1));
    // Points at the member to fill, so the duplicate and refusal checks below are shared by all
    // four keys.
    std::optional<std::string>* slot = nullptr;
    std::string refused;
    if (key == "date") {
        slot = &m_date;
        refused = CMountData::checkTypedDate(value, CMountData::today());
    } else if (key == "service") {
        slot = &m_service;
        refused = CMountData::checkService(value);
    } else if (key == "injsize") {
        slot = &m_injSize;
        refused = CMountData::checkInjSize(value);
    } else if (key == "engine") {
        slot = &m_engine;
        refused = CMountData::checkEngine(value);
    } else {
        return translate("Nieznany klucz") + ": " + std::string(key);
    }
    // A duplicate is refused even when its value would be valid. A value refused earlier left its
    // slot empty, so that key may be given again.
    if (slot->has_value()) {
        return translate("Klucz podany więcej niż raz") + ": " + std::string(key);
    }
    if (!refused.empty()) {
        return std::string(key) + ": " + refused;
    }
    *slot = value;
    return {};
}

std::string CMountDataEdit::applyTo(devInfo_t& info, const std::string& rememberedService,
                                    const std::string& today, bool& serviceEntered) const {
    // All edits are made on this copy; info is untouched until store.
    mountData_t changed = CMountData::of(info);
    if (m_date) {
        // A date the controller already holds may be given again, but only with the same value.
        if (!changed.date.empty() && *m_date != changed.date) {
            return translate("Datę montażu można zmienić tylko po skasowaniu danych montażowych");
        }
        changed.date = *m_date;
    }
    // propose may fill the workshop name from the remembered one, and says whether the name may
    // still be edited.
    const bool serviceEditable = CMountData::propose(changed, rememberedService, today);
    if (m_service) {
        if (!serviceEditable && *m_service != changed.service) {
            return translate(
                "Nazwę zakładu montującego można zmienić tylko po skasowaniu danych montażowych");
        }
        changed.service = *m_service;
    }
    if (m_injSize) {
        changed.injSize = *m_injSize;
    }
    if (m_engine) {
        changed.engine = *m_engine;
    }
    // The merged data are checked as a whole before anything reaches info.
    if (std::string refused = CMountData::check(changed, serviceEditable); !refused.empty()) {
        return refused;
    }
    CMountData::store(changed, info);
    // Set only on success, so a refused change leaves it as it was.
    serviceEntered = serviceEditable;
    return {};
}
