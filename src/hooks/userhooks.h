// What controller operations and the diagnostic reader need of the user interface. The desktop
// program implements it with windows, the command-line tool with stderr, tests with a recorder.
// Every text arrives already translated.
#pragma once

#include <string>

struct devInfo_t;

class IUserHooks {
  public:
    virtual ~IUserHooks() = default;

    // A window with a text while a long operation works; closeWait removes it.
    virtual void showWait(const std::string& /*text*/) {}
    virtual void closeWait() {}
    // The window shown while the controller is searched at start-up.
    virtual void showSplash(const std::string& /*text*/) {}
    virtual void closeSplash() {}
    // No controller on any port: true chooses demonstration mode, false no connection.
    virtual bool askDemonstration() { return false; }
    virtual void setConnectionIndicator(bool /*connected*/) {}
    virtual void setErrorIndicator(bool /*on*/) {}
    // An error message box (caption "ORVEN", error icon).
    virtual void showError(const std::string& /*text*/) {}
    // An information box (information icon); returns once the user has acknowledged it.
    virtual void showInformation(const std::string& /*text*/) {}
    // A warning box (warning icon), for advice that does not stop the work.
    virtual void showWarning(const std::string& /*text*/) {}
    // A box without an icon, for an error of the hierarchy with its own text.
    virtual void showMessage(const std::string& /*text*/) {}
    // The mounting-data dialog, prefilled from info (date, workshop name); true with the entered
    // date, workshop, injector size and engine capacity in info, false when cancelled.
    virtual bool editMountData(devInfo_t& /*info*/) { return false; }
    // The user asked to stop (a command-line tool's Ctrl-C): a write sequence that has sent
    // nothing yet ends without writing.
    virtual bool stopRequested() { return false; }
    // Processes waiting window messages so that the window stays alive during long waits.
    virtual void pumpMessages() {}
    // A port could not be opened or configured while the controller was searched (the search
    // goes on; a command-line front end reports the reason). detail: the error's reason (the
    // device path and the system's words for the cause), or its where text when it has none.
    virtual void portFailed(const std::string& /*message*/, const std::string& /*detail*/) {}
    // Called from the diagnostic reader's thread: search the ports again after delayMs.
    virtual void requestReconnect(int /*delayMs*/) {}
    // The diagnostic stream started: the live displays should refresh periodically.
    virtual void startRefresh() {}
    // The settings-file dialog (save or open) with its title, initial folder, filter
    // ("Description (*.ext)|*.ext|") and default extension; an empty result means cancel.
    virtual std::string chooseFile(bool /*save*/, const std::string& /*title*/,
                                   const std::string& /*folder*/, const std::string& /*filter*/,
                                   const std::string& /*extension*/) {
        return {};
    }
};
