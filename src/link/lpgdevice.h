// The device object: the one object through which the program acts on the LPG controller. It
// finds the controller on a serial port, reads its identity, flags, mounting data, settings and
// setup times into the settings record, writes settings back, switches the fuel mode, clears the
// error memory, serves diagnostic samples and performs the service exchanges. In demonstration
// mode every operation succeeds at once and samples are simulated. Operations return success or
// failure; serial-port errors pass out as CRSError (tryPort catches them).
// What is no exchange lives in classes beside it that it owns and forwards to: the port search,
// the settings write, the snapshot guard, the injector memory, the diagnostic stream and the
// per-user values. The diagnostic reader sees it only as the source it reads from.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/settings.h"
#include "data/settingshistory.h"
#include "diag/diagdata.h"
#include "diag/diagsource.h"
#include "diag/replayplayer.h"
#include "diag/samplerecorder.h"
#include "diag/sessionjournal.h"
#include "hooks/userhooks.h"
#include "link/demodevice.h"
#include "link/deviceerr.h"
#include "link/diagstream.h"
#include "link/frameexchange.h"
#include "link/injectormemory.h"
#include "link/portprobe.h"
#include "link/portsearch.h"
#include "link/serialport.h"
#include "link/settingswrite.h"
#include "link/snapshotguard.h"
#include "link/timing.h"
#include "link/uservalues.h"
#include "msglib/threadlib.h"

class CThreadManager;

// How the last write to the controller ended: its answer came back whole, nothing went out (the
// snapshot could not be stored, a recording is played), or the request went out and no whole
// answer came back, so the controller may or may not hold it.
enum class writeEnd_t { answered, notSent, unanswered };

class CLPGDevice : public CLPGDeviceErr, public IDiagSource {
  public:
    static constexpr unsigned FIRST_PORT = CPortSearch::FIRST_PORT;
    static constexpr unsigned LAST_PORT = CPortSearch::LAST_PORT;
    static constexpr uint16_t DIAGNOSTICS_ANSWER = 85;
    // Longest wait for a replayed sample before the reader's run flag is looked at again.
    static constexpr int REPLAY_WAIT_MS = 100;
    using fuelSensorBlock_t = ::fuelSensorBlock_t;
    using injectorRestore_t = ::injectorRestore_t;

    // One change of the controller made of several writes (an autocalibration, a whole record):
    // the first write inside it stores the one snapshot, named after this operation, and the
    // later ones store none. Scopes nest; the outermost names the snapshot. levelSensor: the
    // change may also write the level sensor, so the snapshot holds its thresholds whichever
    // write comes first.
    class CChangeScope {
      public:
        CChangeScope(CLPGDevice& device, const char* operation, bool levelSensor = false)
            : m_device(device) {
            m_device.m_snapshots.enter(operation, levelSensor);
        }
        ~CChangeScope() { m_device.m_snapshots.leave(); }
        CChangeScope(const CChangeScope&) = delete;
        CChangeScope& operator=(const CChangeScope&) = delete;

      private:
        CLPGDevice& m_device;
    };

    CLPGDevice();
    ~CLPGDevice() override;
    CLPGDevice(const CLPGDevice&) = delete;
    CLPGDevice& operator=(const CLPGDevice&) = delete;

    // The user interface; nullptr restores the silent default. Not owned.
    void setHooks(IUserHooks* hooks);
    IUserHooks& hooks() const { return *m_hooks; }
    void setTiming(const linkTiming_t& timing);
    const linkTiming_t& timing() const { return m_exchange.timing(); }
    // A device path searched before the remembered port (a front end's --port).
    void setExplicitPath(std::string path) { m_search.setExplicitPath(std::move(path)); }
    const std::string& explicitPath() const { return m_search.explicitPath(); }

    // Connection: the ports searched (CPortSearch), demonstration mode offered when none answers.
    bool connect();
    // The ports a search tries, in order: the path given by hand, the remembered port, then
    // every numbered port.
    std::vector<portCandidate_t> searchCandidates() const { return m_search.candidates(); }
    bool searchPorts() { return m_search.search(); }
    // Opens the candidate's port and identifies the controller on it (the port number is
    // remembered when it answers).
    bool tryCandidate(const portCandidate_t& candidate) { return m_search.tryCandidate(candidate); }
    // Closes the line while no controller is connected, so that a probe may open its port.
    void releasePort() { m_search.release(); }
    bool tryPort(unsigned portNumber) { return m_search.tryPort(portNumber); }
    bool tryPath(const std::string& path) { return m_search.tryPath(path); }
    // Reads the identity and the settings of the controller on the open port (CPortSearch).
    bool identify() { return m_search.identify(); }
    bool testPresence();
    void enterDemo();
    // A recording played as the controller: demonstration mode whose samples come from the
    // recording and whose identity is the recorded one. Nothing that would write to a
    // controller is done; such operations fail with a message.
    void enterReplay(recording_t recording);

    // Reads and writes of the controller's data.
    bool readDevInfo();
    bool readFlags();
    bool readMountData();
    bool writeMountData();
    bool readStatistic();
    bool readSettings();
    bool writeSettings();
    bool readSetupTimes();
    bool writeSetupTimes();

    // Fuel mode, reset, errors and samples.
    bool workLPG();
    bool workGas();
    bool workAuto();
    bool workGasAndWait();
    bool resetDevice();
    bool readErrors(std::array<uint8_t, ERRORS_LENGTH>& errors);
    // The diagnostic reader asks with lineTurn_t::reader: a user's exchange goes first.
    int readDiag(diag_t& sample, lineTurn_t turn = lineTurn_t::user);

    // Service exchanges.
    bool readFuelSensor(fuelSensorBlock_t& block);
    bool writeFuelSensor(const fuelSensorBlock_t& block);
    bool setInjectors(uint8_t mask);
    bool getInjectors(uint8_t& mask);
    // The controller's injectors that the last mask read or sent switches off; after a failed
    // send, those that either mask switches off. Empty while no mask is known.
    std::vector<int> injectorsOff() const;
    // A car must not leave the workshop with an LPG injector off: when one is or may be off,
    // every injector of the controller is switched on. askFirst reads the controller's mask
    // first (after a reconnection what the program knew may be old). Nothing when not
    // connected.
    injectorRestore_t restoreInjectors(bool askFirst) {
        return m_injectors.restore(*this, askFirst);
    }
    bool readEEPROM(uint16_t start, uint8_t* buffer, size_t length);
    bool writeEEPROM(uint16_t start, const uint8_t* buffer, size_t length);
    std::string describeStatus(uint16_t statusBits);

    // The one settings write of every front end (CSettingsWrite); the failed step is returned.
    writeStep_t writeRecord(const settings_t& record, const settingsWrite_t& parts,
                            const char* operation = "settings") {
        return m_write.write(record, parts, operation);
    }
    static settingsWrite_t changedParts(const settings_t& before, const settings_t& after) {
        return CSettingsWrite::changedParts(before, after);
    }
    using recordWrite_t = ::recordWrite_t;
    const recordWrite_t& recordWrite() const { return m_write.last(); }
    // How the last write of any kind ended, and how many write requests have gone out since the
    // device was made (a front end compares the count to tell whether a failed operation sent
    // anything). Mode switches are no writes: they change no stored value.
    writeEnd_t lastWriteEnd() const { return m_lastWriteEnd; }
    unsigned writesSent() const { return m_writesSent; }
    // The fuel mode the controller last took with an answer that came back whole (none before
    // any switch): after a failed switch back to automatic mode the car stays on it.
    enum class fuelSwitch_t { none, petrol, lpg, automatic };
    fuelSwitch_t lastSwitch() const { return m_lastSwitch; }
    // Diagnostic samples asked for that did not come (lost, damaged or of another type).
    unsigned samplesLost() const { return m_samplesLost; }
    // Write a loaded record, and restore the factory defaults: the whole write sequence.
    // operation names the snapshot taken first ("load", "restore").
    bool applySettings(const settings_t& loaded, const char* operation = "load") {
        return writeRecord(loaded, settingsWrite_t{}, operation) == writeStep_t::none;
    }
    bool restoreFactorySettings() {
        return m_connected &&
               writeRecord(settings_t{}, settingsWrite_t{}, "factory") == writeStep_t::none;
    }
    // The record's settings that take effect only in a controller that runs on petrol and is
    // reset afterwards: switch to petrol, write the settings, reset, with the same ending.
    bool writeSettingsAndReset() {
        return writeRecord(m_settings, settingsWrite_t{true, false, true}) == writeStep_t::none;
    }
    // The settings-file commands: 0 or 4 (save, with the usage counters read first so that the
    // file keeps them), 0 or 2 (load, into the caller's record).
    int saveSettings();
    int loadSettings(settings_t& loaded);

    // The diagnostic stream: a reader handed to the manager while the controller serves samples.
    bool startDiagnostics(CThreadManager& manager);
    // Clears the run flag and waits until every reader of this device has ended.
    void stopDiagnostics() { m_stream.stop(); }

    bool isDemo() const { return m_demo; }
    bool isReplay() const { return m_replay != nullptr; }
    // The playback of a replayed recording, or nullptr.
    CReplayPlayer* replay() const { return m_replay.get(); }

    // The recording the diagnostic reader hands every sample to, or none.
    void setRecorder(std::shared_ptr<CSampleRecorder> recorder) {
        m_stream.setRecorder(std::move(recorder));
    }
    std::shared_ptr<CSampleRecorder> recorder() const { return m_stream.recorder(); }
    void recordSample(const diag_t& sample) override { m_stream.record(sample); }
    bool isConnected() const { return m_connected; }
    bool diagnosticsAvailable() const { return m_diagnostics; }
    bool diagnosticsRunning() const { return m_stream.running(); }
    void setConnected(bool connected) { m_connected = connected; }

    settings_t& settings() { return m_settings; }
    const settings_t& settings() const { return m_settings; }
    CDiagData& diagData() override { return m_diagData; }
    // What this session did to the connected controller, for the installation report.
    CSessionJournal& journal() { return m_journal; }
    const CSessionJournal& journal() const { return m_journal; }
    CSerialPort& port() { return m_port; }
    CMutex& deviceMutex() { return m_mutex; }
    // Exchanges of users waiting for the line now; the reader lets them go first.
    int usersWaitingForLine() const { return m_exchange.usersWaiting(); }
    std::atomic<bool>& runFlag() override { return m_stream.runFlag(); }

    // The snapshots of the connected controller. The root is where every controller's history
    // lies; empty means the per-user default.
    CSettingsHistory history() const { return m_snapshots.history(m_settings.m_devInfo.m_serial); }
    void setHistoryRoot(std::filesystem::path root) { m_snapshots.setRoot(std::move(root)); }
    // Reads what the controller holds now (settings, setup times, mounting data) into a copy of
    // the record; false when a read failed.
    bool readHeld(settings_t& held);

    // Per-user values remembered between runs.
    unsigned getLastPortNumber() const { return m_values.lastPortNumber(); }
    void setLastPortNumber(unsigned portNumber) const { m_values.setLastPortNumber(portNumber); }
    std::string getMountServiceName() const { return m_values.mountServiceName(); }
    void setMountServiceName(const std::string& name) const { m_values.setMountServiceName(name); }
    // The workshop name is remembered only when this workshop entered it (CUserValues).
    void rememberMountService(const std::string& name, bool entered) const {
        m_values.rememberMountService(name, entered);
    }

    // The diagnostic reader's side (IDiagSource).
    void readerStarted() override { m_stream.readerStarted(); }
    void readerEnded() override { m_stream.readerEnded(); }
    void discardInput() override;
    int readReaderSample(diag_t& sample) override { return readDiag(sample, lineTurn_t::reader); }
    void clearLineError() override;
    void connectionLost(int delayMs) override;

  private:
    bool perform(const exchangeRule_t& rule, frameBuffer_t& answer, uint16_t argument = 0,
                 const uint8_t* payload = nullptr);
    // perform for a request that changes what the controller stores: counted, and its end kept.
    bool performWrite(const exchangeRule_t& rule, frameBuffer_t& answer, uint16_t argument = 0,
                      const uint8_t* payload = nullptr);
    // A fuel mode switch; demonstration mode takes the given mode and status bytes.
    bool switchFuel(const exchangeRule_t& rule, fuelSwitch_t mode, uint8_t demoMode,
                    uint8_t demoStatus);
    void waitStep();
    // True, with the reason shown, when a recording is played.
    bool refusedInReplay();

    settings_t m_settings;
    CDiagData m_diagData;
    CSessionJournal m_journal;
    CSerialPort m_port;
    std::atomic<bool> m_demo{false};
    std::atomic<bool> m_connected{false};
    std::atomic<bool> m_diagnostics{true};
    CInjectorMemory m_injectors;
    CMutex m_mutex;

    CFrameExchange m_exchange;
    CDemoDevice m_demoDevice;
    IUserHooks m_silentHooks;
    IUserHooks* m_hooks = &m_silentHooks;
    CUserValues m_values;
    CPortSearch m_search{*this, m_values};
    CSnapshotGuard m_snapshots{*this};
    CSettingsWrite m_write{*this, m_snapshots};
    CDiagStream m_stream;
    writeEnd_t m_lastWriteEnd = writeEnd_t::answered;
    unsigned m_writesSent = 0;
    std::atomic<fuelSwitch_t> m_lastSwitch{fuelSwitch_t::none};
    std::atomic<unsigned> m_samplesLost{0};

    std::unique_ptr<CReplayPlayer> m_replay;
};
