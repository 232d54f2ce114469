// A change of the controller's mounting data given on the command line (date=, service=,
// injsize=, engine=), checked before anything is sent and merged into the identity with the
// rules of the mounting data dialog: an empty date becomes today, an empty workshop name is
// proposed from the remembered one, a workshop name the controller already holds cannot be
// replaced (only cleared behind the access code), and name, injector size and engine capacity
// must all be filled in.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "data/settings.h"

class CMountDataEdit {
  public:
    // The entry limits of the mounting data dialog, in characters.
    static constexpr size_t SERVICE_MAX_CHARS = 22;
    static constexpr size_t INJ_SIZE_MAX_CHARS = 4;
    static constexpr size_t ENGINE_MAX_CHARS = 4;

    // One "key=value" item; the translated reason when refused, empty when taken.
    std::string addItem(std::string_view item);
    bool empty() const { return !m_date && !m_service && !m_injSize && !m_engine; }

    // Merges the change into info. Returns the translated reason when refused (info is then
    // unchanged), empty when done.
    std::string applyTo(devInfo_t& info, const std::string& rememberedService,
                        const std::string& today) const;

    // A text for the controller: no control characters, only characters of its code page, at
    // most maxChars of them.
    static std::string checkText(std::string_view text, size_t maxChars);
    // "dd/mm/yyyy" of a day the controller can store (after 1 April 2004).
    static std::string checkDate(std::string_view text);
    // Today's local date as "dd/mm/yyyy".
    static std::string today();

  private:
    std::optional<std::string> m_date;
    std::optional<std::string> m_service;
    std::optional<std::string> m_injSize;
    std::optional<std::string> m_engine;
};
