// The user interface of the controller operations on a terminal: wait texts and error messages
// go to the error stream, the no-connection question is answered "no connection" (the tool
// never falls back to demonstration mode unasked), and a port that cannot be opened is
// reported with its reason. Counts the error messages so that the tool knows whether a
// controller's data were read completely.
#pragma once

#include <ostream>
#include <string>

#include "link/userhooks.h"

class CCliHooks : public IUserHooks {
  public:
    static constexpr const char* PROGRAM = "orven-cli";

    explicit CCliHooks(std::ostream& err) : m_err(err) {}

    void showWait(const std::string& text) override;
    bool askDemonstration() override { return false; }
    void showError(const std::string& text) override;
    void portFailed(const std::string& message, const std::string& detail) override;

    // A message of the tool itself, in the same form.
    void report(const std::string& text);
    int errorsShown() const { return m_errors; }

  private:
    std::ostream& m_err;
    int m_errors = 0;
};
