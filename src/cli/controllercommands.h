// The commands of orven-cli that act on a connected controller, each the same sequence of device
// operations, with the same messages, as the desktop program's command for it. A command gives
// its exit status and, when it succeeded, its result.
#pragma once

#include <string>
#include <utility>

#include "cli/clihooks.h"
#include "cli/clivalue.h"
#include "cli/commandline.h"
#include "data/settings.h"
#include "link/lpgdevice.h"

struct commandResult_t {
    commandResult_t(int status_ = 0, CCliValue value_ = {}, std::string text_ = {})
        : status(status_), value(std::move(value_)), text(std::move(text_)) {}

    int status;
    CCliValue value;
    // The result for people when a table reads better than the value's key lines; JSON and
    // --field always use the value.
    std::string text;
};

class CControllerCommands {
  public:
    // recordComplete: the controller's identity, mounting data, settings and setup times were
    // all read when it was found; commands that show or change the record need it.
    CControllerCommands(CLPGDevice& device, CCliHooks& hooks, bool recordComplete);

    commandResult_t scan();
    commandResult_t info();
    commandResult_t settings();
    commandResult_t set(const std::vector<settingChange_t>& changes);
    commandResult_t save(const std::string& file);
    commandResult_t load(const settings_t& loaded);
    commandResult_t factoryReset();
    commandResult_t mode(fuelMode_t mode);
    commandResult_t errors(bool clear);
    commandResult_t injectors(const std::optional<uint8_t>& mask);
    commandResult_t levelSensor(const std::optional<levelThresholds_t>& thresholds);
    commandResult_t mount(const cliRequest_t& request);

    static CCliValue mountValue(const devInfo_t& info);
    // What to say after a write whose answer did not come back whole: the controller may hold
    // the new values, and the command that shows them.
    static std::string uncertainState(const std::string& checkCommand);
    // What a settings write that ended at step (a failed step, or the one in progress when the
    // line failed) has done, step by step: nothing, what was written before the failure, and
    // whether the controller's state is uncertain.
    static std::string writeOutcome(const settingsWrite_t& parts, writeStep_t step);

  private:
    commandResult_t failed(const std::string& message);
    commandResult_t refused(const std::string& message);
    bool needRecord();
    bool readCounters();
    // The core's settings write; on success the record is what the controller now holds.
    commandResult_t write(const settings_t& wanted, const settingsWrite_t& parts);
    // A value stored otherwise than asked is said on the error stream.
    void reportStored(const std::string& key, double wanted, double stored);
    // Every field the write changed besides those typed (an injector type brings its defaults).
    void reportAlsoChanged(const settings_t& before, const std::vector<settingChange_t>& changes);
    commandResult_t record() const;
    // The record after a write, with the usage counters read.
    commandResult_t writtenRecord();

    CLPGDevice& m_device;
    CCliHooks& m_hooks;
    bool m_recordComplete;
};
