/*
 * Turns the controller's four error bytes into lines of fault text in the user's language. Each
 * module decoder gets a list of Polish messages indexed by bit number and translates them once,
 * when it is built. decodeByte walks the byte's low bits and emits CR LF plus the message for each
 * set bit that has one. CLPGDeviceErr owns one decoder per byte, in byte order, and decodeErrors
 * joins their texts. buildDecoders must run before decodeErrors can report anything, because an
 * empty list yields empty text.
 */
#include "link/deviceerr.h"

#include "multilang/translate.h"

namespace {
// Goes before every fault message and after every non-empty byte text, so each fault appears on
// its own line.
const char* const LINE_BREAK = "\r\n";
constexpr int INJECTOR_COUNT = 8;

// Message j describes bit j and names injector j + 1. For example, a set bit 2 reports injector 3.
std::vector<std::string> injectorMessages() {
    std::vector<std::string> messages;
    for (int injector = 1; injector <= INJECTOR_COUNT; ++injector) {
        messages.push_back("Błąd wtryskiwacza LPG " + std::to_string(injector) +
                           " - Przekroczenie prądu");
    }
    return messages;
}
}  // namespace

// Translation happens only here. A later change of language leaves this decoder's text as it is
// until buildDecoders makes new decoders.
CDeviceErrorBase::CDeviceErrorBase(const std::vector<std::string>& polishMessages) {
    m_messages.reserve(polishMessages.size());
    for (const auto& message : polishMessages) {
        m_messages.push_back(translate(message));
    }
}

// Used by decoders of modules that no subclass names.
void CDeviceErrorBase::getModuleName(std::string& name) const {
    name = translate("Nieznany kod błędu");
}

std::string CDeviceErrorBase::decodeByte(uint8_t byte) const {
    std::string text;
    // The loop is also bounded by the message count. CI2CErr has two messages, so byte 0x05 on it
    // yields only bit 0's line, and bit 2 adds nothing.
    for (size_t bit = 0; bit < 8 && bit < m_messages.size(); ++bit) {
        if ((byte >> bit) & 1U) {
            text += LINE_BREAK;
            text += m_messages[bit];
        }
    }
    return text;
}

CI2CErr::CI2CErr() : CDeviceErrorBase({"ERR_I2C_NO_ACK", "ERR_I2C_TIMEOUT"}) {}

void CI2CErr::getModuleName(std::string& name) const {
    name = translate("I2C");
}

CEEPROMError::CEEPROMError()
    : CDeviceErrorBase(
          {"Błąd zapisu do pamięci EEPROM", "Błąd odczytu z pamięci EEPROM",
           "Błąd ustawienia adresu pamięci EEPROM", "ERROR_EEPROM_FORMAT",
           "Błąd zapisu struktury do pamięci EEPROM", "Błąd odczytu struktury z pamięci EEPROM",
           "Błędny typ struktury pamięci EEPROM", "Błąd sumy kontrolnej w pamięci EEPROM"}) {}

void CEEPROMError::getModuleName(std::string& name) const {
    name = translate("EEPROM");
}

CSensorErr::CSensorErr()
    : CDeviceErrorBase({"Brak sygnału RPM", "Błąd czujnika ciśnienia",
                        "Błąd czujnika temperatury LPG", "Błąd czujnika temperatury ogrzewacza LPG",
                        "Błąd - niskie napięcie zasilania sterownika.",
                        "Błąd czujnika temperatury wewnętrznej sterownika",
                        "Błąd - za wysoka temperatura LPG (powyżej 90 °C",
                        "Błąd - za niska temperatura ogrzewacza LPG (poniżej 20 °C"}) {}

void CSensorErr::getModuleName(std::string& name) const {
    name = translate("Czujniki");
}

CLPGInjErr::CLPGInjErr() : CDeviceErrorBase(injectorMessages()) {}

void CLPGInjErr::getModuleName(std::string& name) const {
    name = translate("Wtryskiwacze");
}

// The new list is built completely before it replaces m_decoders. Its order must match the byte
// order that decodeErrors indexes, which is I2C, EEPROM, sensors, then injectors.
void CLPGDeviceErr::buildDecoders() {
    std::vector<std::unique_ptr<CDeviceErrorBase>> decoders;
    decoders.reserve(DEVICE_ERROR_BYTES);
    decoders.push_back(std::make_unique<CI2CErr>());
    decoders.push_back(std::make_unique<CEEPROMError>());
    decoders.push_back(std::make_unique<CSensorErr>());
    decoders.push_back(std::make_unique<CLPGInjErr>());
    m_decoders = std::move(decoders);
}

void CLPGDeviceErr::clearDecoders() {
    m_decoders.clear();
}

// Example: bytes {0, 0, 0x02, 0} give CR LF, the sensor message for bit 1, and CR LF. With a
// cleared list the loop never runs, and the result is empty whatever the bytes hold.
std::string CLPGDeviceErr::decodeErrors(const deviceErrors_t& bytes) const {
    std::string text;
    for (size_t index = 0; index < bytes.size() && index < m_decoders.size(); ++index) {
        const std::string lines = m_decoders[index]->decodeByte(bytes[index]);
        if (!lines.empty()) {
            text += lines;
            text += LINE_BREAK;
        }
    }
    return text;
}

// Returns nullptr for any index once clearDecoders has run, or before buildDecoders.
const CDeviceErrorBase* CLPGDeviceErr::decoder(size_t index) const {
    return index < m_decoders.size() ? m_decoders[index].get() : nullptr;
}
