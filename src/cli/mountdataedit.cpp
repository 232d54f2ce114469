#include "cli/mountdataedit.h"

#include <ctime>

#include "cli/clitexts.h"
#include "data/cp1250.h"
#include "data/daynumber.h"

namespace {

size_t characterCount(std::string_view text) {
    size_t count = 0;
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

}  // namespace

std::string CMountDataEdit::addItem(std::string_view item) {
    const size_t equals = item.find('=');
    if (equals == std::string_view::npos) {
        return cliTranslate("Oczekiwano postaci KLUCZ=WARTOŚĆ") + ": " + std::string(item);
    }
    const std::string_view key = item.substr(0, equals);
    const std::string value(item.substr(equals + 1));
    std::optional<std::string>* slot = nullptr;
    std::string refused;
    if (key == "date") {
        slot = &m_date;
        refused = checkDate(value);
    } else if (key == "service") {
        slot = &m_service;
        refused = checkText(value, SERVICE_MAX_CHARS);
    } else if (key == "injsize") {
        slot = &m_injSize;
        refused = checkText(value, INJ_SIZE_MAX_CHARS);
    } else if (key == "engine") {
        slot = &m_engine;
        refused = checkText(value, ENGINE_MAX_CHARS);
    } else {
        return cliTranslate("Nieznany klucz") + ": " + std::string(key);
    }
    if (slot->has_value()) {
        return cliTranslate("Klucz podany więcej niż raz") + ": " + std::string(key);
    }
    if (!refused.empty()) {
        return std::string(key) + ": " + refused;
    }
    *slot = value;
    return {};
}

std::string CMountDataEdit::applyTo(devInfo_t& info, const std::string& rememberedService,
                                    const std::string& today) const {
    devInfo_t changed = info;
    if (m_date) {
        changed.m_mountDate = *m_date;
    } else if (changed.m_mountDate.empty()) {
        changed.m_mountDate = today;
    }
    if (changed.m_mountService.empty()) {
        changed.m_mountService = m_service ? *m_service : rememberedService;
        // A remembered name is only a proposal: it goes out within the limits of a typed one.
        if (std::string refused = checkText(changed.m_mountService, SERVICE_MAX_CHARS);
            !refused.empty()) {
            return "service: " + refused;
        }
    } else if (m_service && *m_service != changed.m_mountService) {
        return cliTranslate(
            "Nazwę zakładu montującego można zmienić tylko po skasowaniu danych montażowych");
    }
    if (m_injSize) {
        changed.m_injSize = *m_injSize;
    }
    if (m_engine) {
        changed.m_engine = *m_engine;
    }
    if (changed.m_mountService.empty() || changed.m_injSize.empty() || changed.m_engine.empty()) {
        return cliTranslate(
            "Nazwa zakładu montującego, rozmiar wtryskiwaczy i pojemność silnika muszą być podane");
    }
    info = changed;
    return {};
}

std::string CMountDataEdit::checkText(std::string_view text, size_t maxChars) {
    if (!isValidUtf8(text)) {
        return cliTranslate("Niedozwolony znak w tekście");
    }
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            return cliTranslate("Niedozwolony znak w tekście");
        }
    }
    // Every character must survive the trip through the controller's code page.
    if (cp1250ToUtf8(utf8ToCp1250(text)) != text) {
        return cliTranslate("Niedozwolony znak w tekście");
    }
    if (characterCount(text) > maxChars) {
        return cliTranslate("Tekst jest za długi") + " (max. " + std::to_string(maxChars) + ")";
    }
    return {};
}

std::string CMountDataEdit::checkDate(std::string_view text) {
    const uint16_t day = textToDayNumber(text);
    // Day 0 stands for "no date", and the text must be the day's own form (leading zeros).
    if (day == 0 || dayNumberToText(day) != text) {
        return cliTranslate("Nieprawidłowa data (dd/mm/rrrr)");
    }
    return {};
}

std::string CMountDataEdit::today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%d/%m/%Y", &local);
    return text;
}
