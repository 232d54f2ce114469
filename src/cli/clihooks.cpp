#include "cli/clihooks.h"

#include "multilang/translate.h"

// Texts arrive translated by the program's dictionary; the few it lacks are translated here.
void CCliHooks::showWait(const std::string& text) {
    if (m_progress == progress_t::immediate) {
        report(translate(text));
    } else if (m_progress == progress_t::delayed) {
        m_pending = text;
        m_since = std::chrono::steady_clock::now();
    }
}

void CCliHooks::pumpMessages() {
    if (!m_pending.empty() && std::chrono::steady_clock::now() - m_since >= PROGRESS_DELAY) {
        write(translate(m_pending));
        m_pending.clear();
    }
}

void CCliHooks::showError(const std::string& text) {
    ++m_errors;
    // The reads of one step fail together (the identity, then the settings): one line each.
    if (text == m_lastError) {
        return;
    }
    write(translate(text));
    m_lastError = text;
}

void CCliHooks::portFailed(const std::string& message, const std::string& detail) {
    if (!m_portFailuresShown) {
        return;
    }
    report(detail.empty() ? message : message + ": " + detail);
}

void CCliHooks::report(const std::string& text) {
    write(text);
    m_lastError.clear();
}

void CCliHooks::write(const std::string& text) {
    m_err << PROGRAM << ": " << text << std::endl;
}
