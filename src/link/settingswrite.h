// The one settings write of every front end: on petrol when asked (a failed switch ends it
// before anything is written and leaves the record as it was), then the record (the device's own
// identity kept), the setup times and the reset. The first failure ends it with the message that
// names its step. Before anything is sent, what the controller holds is stored as a snapshot
// named after the operation.
#pragma once

#include "data/settings.h"

class CLPGDevice;
class CSnapshotGuard;

// The steps of a settings write in their order; none when every step went through. snapshot:
// what the controller held could not be stored first, so nothing was sent. stopped: the user
// asked to stop (Ctrl-C) before the first write went out; nothing was sent.
enum class writeStep_t { none, snapshot, petrol, settings, setupTimes, reset, stopped };

// What a settings write sends. onPetrol: the controller is switched to petrol before the first
// write and reset after the last, for settings that take effect only that way.
struct settingsWrite_t {
    bool settings = true;
    bool setupTimes = true;
    bool onPetrol = true;
};

// What the last settings write was asked to send and the step it was at: none once it ended
// (its result names a failed step); the step in progress when an error of the line ended it.
struct recordWrite_t {
    settingsWrite_t parts;
    writeStep_t step = writeStep_t::none;
};

class CSettingsWrite {
  public:
    CSettingsWrite(CLPGDevice& device, CSnapshotGuard& snapshots);

    // The failed step is returned, none when everything went through.
    writeStep_t write(const settings_t& record, const settingsWrite_t& parts,
                      const char* operation);
    // What a change of the record from before to after has to send: only the blocks whose
    // controller form differs, on petrol with a reset when the petrol injection signal changes.
    static settingsWrite_t changedParts(const settings_t& before, const settings_t& after);

    const recordWrite_t& last() const { return m_last; }
    // A write is waiting for the controller to report petrol; a stop asked for now ends the wait.
    bool switchingToPetrol() const { return m_last.step == writeStep_t::petrol; }

  private:
    // The user asked to stop before anything was written: back to automatic mode when the
    // controller was switched to petrol for the write.
    writeStep_t stopBeforeWriting(bool onPetrol);

    CLPGDevice& m_device;
    CSnapshotGuard& m_snapshots;
    recordWrite_t m_last;
};
