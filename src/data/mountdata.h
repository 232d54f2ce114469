// The rules for the controller's mounting data (date, workshop name, injector size, engine
// capacity), one set for every front end: what is proposed before a change, which fields must be
// filled in, and which texts the controller can hold. Every refusal is a translated reason.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "data/settings.h"

// The four texts as the workshop sees and enters them.
struct mountData_t {
    std::string date;
    std::string service;
    std::string injSize;
    std::string engine;

    bool operator==(const mountData_t&) const = default;
};

class CMountData {
  public:
    // The entry limits, in characters.
    static constexpr size_t SERVICE_MAX_CHARS = 22;
    static constexpr size_t INJ_SIZE_MAX_CHARS = 4;
    static constexpr size_t ENGINE_MAX_CHARS = 4;

    static mountData_t of(const devInfo_t& info);
    static void store(const mountData_t& data, devInfo_t& info);
    static void clear(devInfo_t& info);

    // Before a change: an empty date becomes today and an empty workshop name the remembered one.
    // True when the name was proposed so: only then may it be edited. A name the controller
    // already holds changes only after the mounting data were cleared.
    static bool propose(mountData_t& data, const std::string& rememberedService,
                        const std::string& today);

    // Empty when the data may be written: workshop name, injector size and engine capacity
    // filled in, sensible numbers, texts the controller can hold. The workshop name is checked as
    // a text only where it may be edited, and the date not at all: it is the controller's own or
    // today's (a typed one goes through checkDate).
    static std::string check(const mountData_t& data, bool serviceEditable);

    // A workshop name: filled in, and a text within its limit.
    static std::string checkService(std::string_view text);
    // An injector size in mm: a positive number such as 2, 2.5 or 2,25.
    static std::string checkInjSize(std::string_view text);
    // An engine capacity in cm3: a positive whole number.
    static std::string checkEngine(std::string_view text);
    // A text for the controller: no control characters, only characters of its code page, at
    // most maxChars of them.
    static std::string checkText(std::string_view text, size_t maxChars);
    // "dd/mm/yyyy" of a day the controller can store (after 1 April 2004).
    static std::string checkDate(std::string_view text);
    // A mounting date typed by the user: checkDate, and not after today ("dd/mm/yyyy"): a car
    // cannot have been fitted in the future.
    static std::string checkTypedDate(std::string_view text, std::string_view today);

    // Today's local date as "dd/mm/yyyy".
    static std::string today();
};
