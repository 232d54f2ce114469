/*
 * Builds each error with its code, where text, line, file and optional cause. The base constructor
 * fills its own five-entry message table; CRunTime and CThreadError then append their entries
 * after those five. getMessage turns the code into an index into that combined table. A copy
 * clones the whole cause chain through the virtual clone, so each copy owns its causes and they
 * keep their derived types.
 */
#include "errors/ierror.h"

IError::IError(int32_t code, std::string where, int32_t line, std::string file)
    : IError(code, std::move(where), nullptr, line, std::move(file)) {}

IError::IError(int32_t code, std::string where, std::unique_ptr<IError> cause, int32_t line,
               std::string file)
    : m_cause(std::move(cause)),
      m_code(code),
      m_line(line),
      m_where(std::move(where)),
      m_file(std::move(file)) {
    // Calls IError's own table, not a derived one; the derived constructors append theirs
    // afterwards.
    initMessages();
}

IError::IError(const IError& other)
    : std::exception(other),
      m_cause(other.m_cause ? other.m_cause->clone() : nullptr),
      m_code(other.m_code),
      m_line(other.m_line),
      m_where(other.m_where),
      m_file(other.m_file),
      m_reason(other.m_reason),
      m_messages(other.m_messages) {}

IError& IError::operator=(const IError& other) {
    if (this != &other) {
        // Copy first, then move in: if copying the cause chain throws, *this is left unchanged.
        IError copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void IError::initMessages() {
    m_messages = {"Błąd z poza zdefiniowanego zakresu", "Operacja nie zaimplementowana", "", "",
                  "Błąd czasu wykonania"};
}

std::string IError::getMessage() const {
    // A negative code becomes a large unsigned value and so falls back to entry 0, like any code
    // past the end.
    const auto index = static_cast<uint32_t>(m_code);
    return index < m_messages.size() ? m_messages[index] : m_messages.front();
}

const char* IError::what() const noexcept {
    try {
        // The text is stored in a member so the returned pointer stays valid until the next what()
        // call or destruction.
        m_what = getMessage();
        return m_what.c_str();
    } catch (...) {
        // what() is noexcept, so a failure to build the string returns this literal instead of
        // throwing.
        return "IError";
    }
}

CRunTime::CRunTime(int32_t code, std::string where, int32_t line, std::string file)
    : IError(code, std::move(where), line, std::move(file)) {
    initMessages();
}

CRunTime::CRunTime(int32_t code, std::string where, std::unique_ptr<IError> cause, int32_t line,
                   std::string file)
    : IError(code, std::move(where), std::move(cause), line, std::move(file)) {
    initMessages();
}

// These entries follow the base five: code 5 selects the first of them, code 9 the last.
void CRunTime::initMessages() {
    appendMessage("Przekroczyłeś dozwolony zakres.");
    appendMessage("Nie udało się dynamicznie przydzielić pamięci.");
    appendMessage("Operacja nie zaimplementowana.");
    appendMessage("Operacja zaimplementowana częściowo.");
    appendMessage("Błąd, errLast nie jest błędem.");
}

CThreadError::CThreadError(int32_t code, std::string where, int32_t line, std::string file)
    : IError(code, std::move(where), line, std::move(file)) {
    initMessages();
}

CThreadError::CThreadError(int32_t code, std::string where, std::unique_ptr<IError> cause,
                           int32_t line, std::string file)
    : IError(code, std::move(where), std::move(cause), line, std::move(file)) {
    initMessages();
}

// Codes 5 and 6 select these two entries.
void CThreadError::initMessages() {
    appendMessage("Błąd biblioteki ThreadLib.");
    appendMessage("Nie można utworzyć wątku.");
}
