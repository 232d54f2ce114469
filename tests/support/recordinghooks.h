// A user interface that records what the core asked of it, for tests.
#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "data/settings.h"
#include "hooks/userhooks.h"

// Each hook call appends a prefixed string to m_events under m_lock, so calls from several threads
// are recorded in order; the answers come from the public fields chooseDemo, chosenFile and
// mountEntry.
class CRecordingHooks : public IUserHooks {
  public:
    void showWait(const std::string& text) override { record("wait:" + text); }
    void closeWait() override { record("closeWait"); }
    void showSplash(const std::string& text) override { record("splash:" + text); }
    void closeSplash() override { record("closeSplash"); }
    bool askDemonstration() override {
        record("askDemonstration");
        return chooseDemo;
    }
    void setConnectionIndicator(bool connected) override {
        record(connected ? "connected" : "disconnected");
    }
    void setErrorIndicator(bool on) override { record(on ? "errorOn" : "errorOff"); }
    void showError(const std::string& text) override { record("error:" + text); }
    void showInformation(const std::string& text) override { record("info:" + text); }
    void showWarning(const std::string& text) override { record("warning:" + text); }
    void showMessage(const std::string& text) override { record("message:" + text); }
    // Records the proposal; answers with mountEntry (its empty texts keep the proposal), or
    // cancels when there is none.
    bool editMountData(devInfo_t& info) override {
        // The proposal is recorded before the answer is chosen, even when the edit is then
        // cancelled.
        record("mountData:" + info.m_mountDate + "|" + info.m_mountService);
        if (!mountEntry) {
            return false;
        }
        // Only non-empty entry fields are copied: an entry holding only a service name changes the
        // service and leaves date, injector size and engine as proposed.
        for (auto [to, from] : {std::pair{&info.m_mountDate, &mountEntry->m_mountDate},
                                {&info.m_mountService, &mountEntry->m_mountService},
                                {&info.m_injSize, &mountEntry->m_injSize},
                                {&info.m_engine, &mountEntry->m_engine}}) {
            if (!from->empty()) {
                *to = *from;
            }
        }
        return true;
    }
    // Only counted, never recorded, so frequent message pumping does not fill the event list.
    void pumpMessages() override { ++pumps; }
    void requestReconnect(int delayMs) override {
        record("reconnect:" + std::to_string(delayMs));
        ++reconnects;
    }
    void startRefresh() override { record("startRefresh"); }
    // Only the save or open choice and the title are recorded; the other three arguments are
    // ignored.
    std::string chooseFile(bool save, const std::string& title, const std::string&,
                           const std::string&, const std::string&) override {
        record(std::string(save ? "save:" : "open:") + title);
        return chosenFile;
    }

    // Returns a copy taken under the lock, so the caller can walk it while other threads keep
    // recording.
    std::vector<std::string> events() const {
        std::lock_guard lock(m_lock);
        return m_events;
    }
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const auto& e : events()) {
            // rfind from position 0 works as a prefix test; the 6 characters of "error:" are cut
            // off.
            if (e.rfind("error:", 0) == 0) {
                out.push_back(e.substr(6));
            }
        }
        return out;
    }
    bool saw(const std::string& event) const {
        for (const auto& e : events()) {
            if (e == event) {
                return true;
            }
        }
        return false;
    }
    void clear() {
        std::lock_guard lock(m_lock);
        m_events.clear();
    }

    bool chooseDemo = false;
    std::string chosenFile;
    std::optional<devInfo_t> mountEntry;
    std::atomic<int> pumps{0};
    std::atomic<int> reconnects{0};

  private:
    void record(const std::string& event) {
        std::lock_guard lock(m_lock);
        m_events.push_back(event);
    }

    // Mutable so that the const events() can lock it.
    mutable std::mutex m_lock;
    std::vector<std::string> m_events;
};
