#include "cli/clihooks.h"

#include "cli/clitexts.h"

// Texts arrive translated by the program's dictionary; the few it lacks are translated here.
void CCliHooks::showWait(const std::string& text) {
    m_err << PROGRAM << ": " << cliTranslate(text) << std::endl;
}

void CCliHooks::showError(const std::string& text) {
    ++m_errors;
    report(cliTranslate(text));
}

void CCliHooks::portFailed(const std::string& message, const std::string& detail) {
    report(detail.empty() ? message : message + " (" + detail + ")");
}

void CCliHooks::report(const std::string& text) {
    m_err << PROGRAM << ": " << text << std::endl;
}
