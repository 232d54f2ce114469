// A change of the controller's mounting data given on the command line (date=, service=,
// injsize=, engine=): each value is checked as it is read, and the change is merged into the
// identity with the mounting data rules of the core (CMountData), so that a refused change sends
// nothing. A workshop name or a mounting date the controller already holds cannot be replaced
// (only cleared behind the access code), and a mounting date cannot lie after today.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/mountdata.h"
#include "data/settings.h"

class CMountDataEdit {
  public:
    // One "key=value" item; the translated reason when refused, empty when taken.
    std::string addItem(std::string_view item);
    bool empty() const { return !m_date && !m_service && !m_injSize && !m_engine; }

    // Merges the change into info: fills only the fields the controller holds empty, and
    // changes injector size and engine capacity. Returns the translated reason when refused
    // (info is then unchanged), empty when done. serviceEntered: the workshop name is this
    // workshop's own (typed, or the remembered one proposed), not one the controller held.
    std::string applyTo(devInfo_t& info, const std::string& rememberedService,
                        const std::string& today, bool& serviceEntered) const;

  private:
    std::optional<std::string> m_date;
    std::optional<std::string> m_service;
    std::optional<std::string> m_injSize;
    std::optional<std::string> m_engine;
};
