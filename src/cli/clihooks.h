// The user interface of the controller operations on a terminal: wait texts and error messages
// go to the error stream, the no-connection question is answered "no connection" (the tool
// never falls back to demonstration mode unasked), and a port that cannot be opened is
// reported with its reason. Counts the error messages so that the tool knows whether a
// controller's data were read completely.
//
// A wait text is progress: shown at once with --verbose; on a terminal only once the operation
// has taken noticeable time (the operations pump while they wait); otherwise never, so that
// scripts see only what went wrong.
#pragma once

#include <chrono>
#include <ostream>
#include <string>

#include "cli/interruptsignal.h"
#include "hooks/userhooks.h"

enum class progress_t { silent, delayed, immediate };

class CCliHooks : public IUserHooks {
  public:
    static constexpr const char* PROGRAM = "orven-cli";
    static constexpr std::chrono::milliseconds PROGRESS_DELAY{700};

    explicit CCliHooks(std::ostream& err) : m_err(err) {}

    // Ctrl-C is a stop request to the controller operations for as long as the object lives.
    class CInterruptScope {
      public:
        CInterruptScope(CCliHooks& hooks, const CInterruptSignal& interrupt) : m_hooks(hooks) {
            m_hooks.m_interrupt = &interrupt;
        }
        ~CInterruptScope() { m_hooks.m_interrupt = nullptr; }
        CInterruptScope(const CInterruptScope&) = delete;
        CInterruptScope& operator=(const CInterruptScope&) = delete;

      private:
        CCliHooks& m_hooks;
    };

    void setProgress(progress_t progress) { m_progress = progress; }
    // Off while a caller explains failed ports itself.
    void setPortFailuresShown(bool shown) { m_portFailuresShown = shown; }

    void showWait(const std::string& text) override;
    void closeWait() override { m_pending.clear(); }
    void pumpMessages() override;
    bool askDemonstration() override { return false; }
    void showError(const std::string& text) override;
    void portFailed(const std::string& message, const std::string& detail) override;
    bool stopRequested() override { return m_interrupt != nullptr && m_interrupt->raised(); }

    // A message of the tool itself, in the same form.
    void report(const std::string& text);
    int errorsShown() const { return m_errors; }

  private:
    void write(const std::string& text);

    std::ostream& m_err;
    int m_errors = 0;
    progress_t m_progress = progress_t::silent;
    bool m_portFailuresShown = true;
    std::string m_pending;    // a wait text not shown yet
    std::string m_lastError;  // the error just shown, until another message follows
    std::chrono::steady_clock::time_point m_since;
    const CInterruptSignal* m_interrupt = nullptr;
};
