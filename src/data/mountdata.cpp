/*
 * Validates and proposes the four mounting texts before they are written to the controller. Data
 * moves between devInfo_t and mountData_t through of and store; propose fills gaps before editing,
 * check runs the field checks in order and returns the first translated refusal, and checkText,
 * checkDate and checkTypedDate test the code-page round trip and the date form through the cp1250
 * and day-number helpers.
 */
#include "data/mountdata.h"

#include <algorithm>
#include <ctime>

#include "data/cp1250.h"
#include "data/daynumber.h"
#include "multilang/translate.h"

namespace {

const char* const NOT_FILLED =
    "Nazwa zakładu montującego, rozmiar wtryskiwaczy i pojemność silnika muszą być podane";

size_t characterCount(std::string_view text) {
    // Counts bytes that are not UTF-8 continuation bytes (10xxxxxx), so "zakład" is 7 bytes but 6
    // characters.
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// An empty text counts as blank as well.
bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool allDigits(std::string_view text) {
    // An empty part is refused, so "2." and ",5" fail in checkInjSize.
    return !text.empty() && std::all_of(text.begin(), text.end(), isDigit);
}

bool hasNonZeroDigit(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '1' && c <= '9'; });
}

}  // namespace

mountData_t CMountData::of(const devInfo_t& info) {
    return {info.m_mountDate, info.m_mountService, info.m_injSize, info.m_engine};
}

void CMountData::store(const mountData_t& data, devInfo_t& info) {
    info.m_mountDate = data.date;
    info.m_mountService = data.service;
    info.m_injSize = data.injSize;
    info.m_engine = data.engine;
}

void CMountData::clear(devInfo_t& info) {
    store(mountData_t{}, info);
}

bool CMountData::propose(mountData_t& data, const std::string& rememberedService,
                         const std::string& today) {
    // The date is proposed even when the workshop name is already set.
    if (data.date.empty()) {
        data.date = today;
    }
    if (!data.service.empty()) {
        return false;
    }
    // The remembered name is taken as it is, even when empty, and the name then counts as
    // editable.
    data.service = rememberedService;
    return true;
}

std::string CMountData::check(const mountData_t& data, bool serviceEditable) {
    // Checks stop at the first refusal: blank fields, then the workshop name, the injector size
    // and the engine capacity.
    if (isBlank(data.service) || isBlank(data.injSize) || isBlank(data.engine)) {
        return translate(NOT_FILLED);
    }
    if (serviceEditable) {
        if (std::string refused = checkService(data.service); !refused.empty()) {
            return refused;
        }
    }
    if (std::string refused = checkInjSize(data.injSize); !refused.empty()) {
        return refused;
    }
    return checkEngine(data.engine);
}

std::string CMountData::checkService(std::string_view text) {
    if (isBlank(text)) {
        return translate(NOT_FILLED);
    }
    return checkText(text, SERVICE_MAX_CHARS);
}

std::string CMountData::checkInjSize(std::string_view text) {
    if (std::string refused = checkText(text, INJ_SIZE_MAX_CHARS); !refused.empty()) {
        return refused;
    }
    // Only the first separator splits the number, so "2.5.1" leaves "5.1" and fails; "0,0" is well
    // formed but has no non-zero digit.
    const size_t separator = text.find_first_of(".,");
    const bool wellFormed =
        separator == std::string_view::npos
            ? allDigits(text)
            : allDigits(text.substr(0, separator)) && allDigits(text.substr(separator + 1));
    if (!wellFormed || !hasNonZeroDigit(text)) {
        return translate("Rozmiar wtryskiwaczy LPG musi być liczbą dodatnią");
    }
    return {};
}

std::string CMountData::checkEngine(std::string_view text) {
    if (std::string refused = checkText(text, ENGINE_MAX_CHARS); !refused.empty()) {
        return refused;
    }
    if (!allDigits(text) || !hasNonZeroDigit(text)) {
        return translate("Pojemność silnika musi być dodatnią liczbą całkowitą");
    }
    return {};
}

std::string CMountData::checkText(std::string_view text, size_t maxChars) {
    // Bytes below 0x20 and DEL count as control characters; every byte of a multibyte UTF-8
    // character is 0x80 or above and passes.
    const bool control = std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
    // Every character must survive the trip through the controller's code page.
    if (!isValidUtf8(text) || control || cp1250ToUtf8(utf8ToCp1250(text)) != text) {
        return translate("Niedozwolony znak w tekście");
    }
    if (characterCount(text) > maxChars) {
        return translate("Tekst jest za długi") + " (max. " + std::to_string(maxChars) + ")";
    }
    return {};
}

std::string CMountData::checkDate(std::string_view text) {
    // A text that parses but differs from the printed form, such as "01-05-2005", is refused by
    // the comparison, and "01/04/2004" is refused as day 0.
    const uint16_t day = textToDayNumber(text);
    // Day 0 stands for "no date", and the text must be the day's own form (leading zeros).
    if (day == 0 || dayNumberToText(day) != text) {
        return translate("Nieprawidłowa data (dd/mm/rrrr)");
    }
    return {};
}

std::string CMountData::checkTypedDate(std::string_view text, std::string_view today) {
    if (std::string refused = checkDate(text); !refused.empty()) {
        return refused;
    }
    const uint16_t day = textToDayNumber(text);
    const uint16_t now = textToDayNumber(today);
    // When today's text does not parse, now is 0 and the future check is skipped.
    if (now != 0 && day > now) {
        return translate("Data montażu nie może być późniejsza niż dzisiejsza");
    }
    return {};
}

std::string CMountData::today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%d/%m/%Y", &local);
    return text;
}
