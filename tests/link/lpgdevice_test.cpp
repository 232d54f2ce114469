#include "link/lpgdevice.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "data/settingsdiff.h"
#include "data/settingsfile.h"
#include "data/units.h"
#include "diag/deviceinput.h"
#include "msglib/threadlib.h"
#include "platform/portmap.h"
#include "platform/userstore.h"
#include "sim/simrunner.h"
#include "support/recordinghooks.h"
#include "support/scopedenv.h"

namespace {

using namespace std::chrono_literals;

linkTiming_t fastTiming() {
    linkTiming_t t;
    t.readTotalConstantMs = 60;
    t.retryPauseMs = 2;
    t.waitStepMs = 2;
    t.demoSwitchWaitMs = 4;
    return t;
}

// The program's device object against the simulated controller on a pseudo-terminal. Port
// numbers map to missing devices except where a test points one at the simulator.
class DeviceOnSimulator : public ::testing::Test {
  protected:
    void SetUp() override {
        for (unsigned n = 1; n <= 7; ++n) {
            mapPort(n, "/nonexistent/ttyORVEN" + std::to_string(n));
        }
        device.setHooks(&hooks);
        device.setTiming(fastTiming());
        sim.start();
    }

    void TearDown() override {
        device.stopDiagnostics();
        sim.stop();
    }

    void mapPort(unsigned n, const std::string& path) {
        ASSERT_TRUE(store.set(CPortMap::overrideKey(n), path));
    }

    bool connectDirect() { return device.tryPath(sim.slavePath()); }

    std::vector<uint8_t> commands() const {
        std::vector<uint8_t> out;
        for (const auto& r : sim.log().entries()) {
            out.push_back(r.type == MSG_TYPE_COMMAND ? r.command
                                                     : static_cast<uint8_t>(100 + r.type));
        }
        return out;
    }

    size_t countOf(uint8_t command) const {
        const auto all = commands();
        return static_cast<size_t>(std::count(all.begin(), all.end(), command));
    }

    void addFault(faultKind_t kind, int command, unsigned first = 0,
                  uint8_t type = MSG_TYPE_COMMAND) {
        fault_t f;
        f.kind = kind;
        f.requestType = type;
        f.command = command;
        f.first = first;
        sim.faults().add(f);
    }

    CPrivateHome home;
    CUserStore store;
    CRecordingHooks hooks;
    CSimRunner sim;
    CLPGDevice device;
};

// Written requests are logged as 100 + their message type.
constexpr uint8_t WROTE_SETTINGS = 100 + MSG_TYPE_SETUP;
constexpr uint8_t WROTE_TABLE = 100 + MSG_TYPE_TABLE;

class PortRecordingHooks : public CRecordingHooks {
  public:
    void portFailed(const std::string&, const std::string& detail) override {
        // "/nonexistent/ttyORVEN6: No such file or directory": the number at the path's end.
        const std::string path = detail.substr(0, detail.find(':'));
        tried.push_back(path.substr(path.find_last_not_of("0123456789") + 1));
    }
    std::vector<std::string> tried;
};

TEST_F(DeviceOnSimulator, searchTriesRememberedPortThenOneToSevenAndRemembersTheFoundOne) {
    PortRecordingHooks ports;
    device.setHooks(&ports);
    mapPort(3, sim.slavePath());
    device.setLastPortNumber(6);
    ASSERT_TRUE(device.connect());
    EXPECT_EQ(ports.tried, (std::vector<std::string>{"6", "1", "2"}));
    EXPECT_EQ(device.getLastPortNumber(), 3u);
    EXPECT_EQ(device.port().getPortNumber(), 3u);
    EXPECT_TRUE(device.isConnected());
    EXPECT_FALSE(device.isDemo());
    EXPECT_FALSE(ports.saw("askDemonstration"));
    EXPECT_TRUE(ports.saw("connected"));
    EXPECT_EQ(device.settings().m_devInfo.m_serial, "SIM000001");
    EXPECT_EQ(device.settings().m_devInfo.m_prodDate, "21/05/2006");
    EXPECT_EQ(device.settings().m_devInfo.m_injCount, 4u);
}

TEST_F(DeviceOnSimulator, rememberedPortThatAnswersIsTheOnlyOneOpened) {
    PortRecordingHooks ports;
    device.setHooks(&ports);
    mapPort(5, sim.slavePath());
    store.set("Last RS nr", "5");
    ASSERT_TRUE(device.connect());
    EXPECT_TRUE(ports.tried.empty());
    EXPECT_EQ(device.getLastPortNumber(), 5u);
}

TEST_F(DeviceOnSimulator, rememberedPortTextThatIsNoNumberCountsAsNone) {
    store.set("Last RS nr", "abc");
    EXPECT_EQ(device.getLastPortNumber(), 0u);
    store.set("Last RS nr", "4x");
    EXPECT_EQ(device.getLastPortNumber(), 4u);
}

TEST_F(DeviceOnSimulator, noControllerAnywhereAsksTheNoConnectionQuestion) {
    sim.stop();
    PortRecordingHooks ports;
    device.setHooks(&ports);
    EXPECT_FALSE(device.connect());
    EXPECT_EQ(ports.tried, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_TRUE(ports.saw("askDemonstration"));
    EXPECT_FALSE(device.isConnected());
    EXPECT_FALSE(device.isDemo());
}

TEST_F(DeviceOnSimulator, controllerThatFailsEveryReadAfterThePresenceTestIsAccepted) {
    for (int command : {CMD_DEVINFO, CMD_FLAGS, CMD_MOUNT_DATA, CMD_SETUP, CMD_SETUP_TABLE}) {
        addFault(faultKind_t::noAnswer, command);
    }
    mapPort(2, sim.slavePath());
    ASSERT_TRUE(device.connect());
    EXPECT_TRUE(device.isConnected());
    EXPECT_EQ(device.getLastPortNumber(), 2u);
    EXPECT_EQ(hooks.errors(),
              (std::vector<std::string>{"Nie powiodło się odczytanie wersji urządzenia!",
                                        "Nie powiodło się odczytanie wersji urządzenia!",
                                        "Nie powiodło się wczytanie ustawień urządzenia!",
                                        "Nie powiodło się wczytanie ustawień urządzenia!",
                                        "Nie powiodło się wczytanie ustawień urządzenia!"}));
    EXPECT_TRUE(hooks.saw("wait:Wczytywanie ustawień z urządzenia"));
    EXPECT_TRUE(hooks.saw("closeWait"));
    // Every read was attempted ten times, the presence test once.
    EXPECT_EQ(countOf(CMD_TEST), 1u);
    for (uint8_t command : {CMD_DEVINFO, CMD_FLAGS, CMD_MOUNT_DATA, CMD_SETUP, CMD_SETUP_TABLE}) {
        EXPECT_EQ(countOf(command), 10u) << int(command);
    }
}

TEST_F(DeviceOnSimulator, presenceTestHasThreeAttempts) {
    addFault(faultKind_t::noAnswer, CMD_TEST);
    EXPECT_FALSE(connectDirect());
    EXPECT_EQ(countOf(CMD_TEST), 3u);
    EXPECT_FALSE(device.isConnected());
}

TEST_F(DeviceOnSimulator, answerWordOtherThan85MeansNoDiagnostics) {
    sim.model().update([](controllerState_t& s) { s.presenceWord = 0x0054; });
    ASSERT_TRUE(connectDirect());
    EXPECT_FALSE(device.diagnosticsAvailable());
    CLPGThreadManager manager;
    EXPECT_FALSE(device.startDiagnostics(manager));
    EXPECT_FALSE(device.diagnosticsRunning());
    EXPECT_FALSE(hooks.saw("startRefresh"));
    EXPECT_EQ(manager.count(), 1u);
}

TEST_F(DeviceOnSimulator, flagsClockIsForcedTo40kHz) {
    sim.model().update([](controllerState_t& s) { s.clock = 32000; });
    ASSERT_TRUE(connectDirect());
    EXPECT_EQ(device.settings().m_devInfo.m_flags.clock, 40000u);
    EXPECT_DOUBLE_EQ(controllerTick(), 0.025);
    EXPECT_DOUBLE_EQ(speedFactor(), 4800000);
}

TEST_F(DeviceOnSimulator, operationsRetryTenTimesAndRecoverAfterLostAnswers) {
    ASSERT_TRUE(connectDirect());
    sim.log().clear();
    addFault(faultKind_t::noAnswer, CMD_STATISTIC, 4);
    EXPECT_TRUE(device.readStatistic());
    EXPECT_EQ(countOf(CMD_STATISTIC), 5u);
    addFault(faultKind_t::corruptChecksum, CMD_FLAGS);
    EXPECT_FALSE(device.readFlags());
    EXPECT_EQ(countOf(CMD_FLAGS), 10u);
    // A setup-times read that gets another answer type stops at once.
    addFault(faultKind_t::wrongType, CMD_SETUP_TABLE);
    EXPECT_FALSE(device.readSetupTimes());
    EXPECT_EQ(countOf(CMD_SETUP_TABLE), 1u);
}

// The one check of the real pause before a mode switch.
TEST_F(DeviceOnSimulator, modeSwitchWaitsHalfASecondBeforeItsAttempt) {
    ASSERT_TRUE(connectDirect());
    linkTiming_t real;
    real.readTotalConstantMs = 700;
    device.setTiming(real);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(device.workLPG());
    EXPECT_GE(std::chrono::steady_clock::now() - start, 495ms);
    EXPECT_EQ(sim.model().state().fuelMode, controllerState_t::MODE_LPG);
}

TEST_F(DeviceOnSimulator, workGasAndWaitSucceedsAlthoughPetrolIsNeverReported) {
    ASSERT_TRUE(connectDirect());
    sim.log().clear();
    fault_t f;
    f.kind = faultKind_t::wrongType;
    f.command = CMD_DIAG;
    f.answerType = MSG_TYPE_COMMAND;
    sim.faults().add(f);
    EXPECT_TRUE(device.workGasAndWait());
    EXPECT_EQ(countOf(CMD_WORK_GAS), 1u);
    EXPECT_EQ(countOf(CMD_DIAG), 49u);
    EXPECT_GT(hooks.pumps.load(), 40);
}

TEST_F(DeviceOnSimulator, workGasAndWaitStopsAtTheFirstPetrolSample) {
    ASSERT_TRUE(connectDirect());
    sim.log().clear();
    EXPECT_TRUE(device.workGasAndWait());
    EXPECT_EQ(countOf(CMD_DIAG), 1u);
}

TEST_F(DeviceOnSimulator, workAutoSwitchesToPetrolFirst) {
    ASSERT_TRUE(connectDirect());
    sim.log().clear();
    ASSERT_TRUE(device.workAuto());
    EXPECT_EQ(commands(), (std::vector<uint8_t>{CMD_WORK_GAS, CMD_WORK_AUTO}));
}

TEST_F(DeviceOnSimulator, resetDeviceSwitchesToPetrolThenClearsTheErrorMemory) {
    sim.model().update([](controllerState_t& s) { s.errors = {0, 0, 1, 0x80}; });
    ASSERT_TRUE(connectDirect());
    std::array<uint8_t, 4> errors{};
    ASSERT_TRUE(device.readErrors(errors));
    EXPECT_EQ(errors, (std::array<uint8_t, 4>{0, 0, 1, 0x80}));
    sim.log().clear();
    hooks.clear();
    ASSERT_TRUE(device.resetDevice());
    const auto all = commands();
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(all.front(), CMD_WORK_GAS);
    EXPECT_EQ(all.back(), CMD_CLEAR_ERRORS);
    EXPECT_FALSE(sim.model().holdsErrors());
    EXPECT_EQ(hooks.events(), (std::vector<std::string>{
                                  "wait:Przełączenie na benzynę...", "closeWait",
                                  "wait:Resetowanie sterownika LPG...", "errorOff", "closeWait"}));
}

TEST_F(DeviceOnSimulator, statusDescriptionReadsAndDecodesTheErrorBytes) {
    sim.model().update([](controllerState_t& s) { s.errors = {0, 0, 1, 0}; });
    ASSERT_TRUE(connectDirect());
    device.buildDecoders();
    EXPECT_EQ(device.describeStatus(STATUS_DEVICE_ERRORS | STATUS_CHECKSUM),
              "Błąd CRC | Błąd dodatkowy:\n\r\nBrak sygnału RPM\r\n");
}

TEST_F(DeviceOnSimulator, levelSensorThresholdsAreInvertedWhenRising) {
    ASSERT_TRUE(connectDirect());
    struct sensorCase_t {
        CLPGDevice::fuelSensorBlock_t plain;
        CLPGDevice::fuelSensorBlock_t stored;
    } cases[] = {{{10, 20, 30, 40, 0, 0}, {245, 235, 225, 215, 1, 0}},
                 {{200, 150, 100, 50, 0, 0}, {200, 150, 100, 50, 0, 0}},
                 {{7, 9, 9, 7, 0, 0}, {248, 246, 246, 248, 1, 0}}};
    for (const auto& c : cases) {
        ASSERT_TRUE(device.writeFuelSensor(c.plain));
        const auto stored = sim.model().state().fuelSensor;
        EXPECT_TRUE(std::equal(stored.begin(), stored.end(), c.stored.begin()));
        CLPGDevice::fuelSensorBlock_t read{};
        ASSERT_TRUE(device.readFuelSensor(read));
        EXPECT_TRUE(std::equal(read.begin(), read.begin() + 4, c.plain.begin()));
    }
}

TEST_F(DeviceOnSimulator, injectorMaskTravelsInTheArgumentWord) {
    ASSERT_TRUE(connectDirect());
    ASSERT_TRUE(device.setInjectors(0x05));
    EXPECT_EQ(sim.model().injectorMask(), 0x05);
    uint8_t mask = 0;
    ASSERT_TRUE(device.getInjectors(mask));
    EXPECT_EQ(mask, 0x05);
}

TEST_F(DeviceOnSimulator, eepromIsReadAndWrittenInSixteenByteBlocks) {
    sim.model().update([](controllerState_t& s) {
        for (size_t i = 0; i < s.eeprom.size(); ++i) {
            s.eeprom[i] = static_cast<uint8_t>(i * 3);
        }
    });
    ASSERT_TRUE(connectDirect());
    sim.log().clear();
    uint8_t data[40] = {};
    ASSERT_TRUE(device.readEEPROM(64, data, sizeof data));
    std::vector<uint16_t> addresses;
    for (const auto& r : sim.log().entries()) {
        addresses.push_back(r.argument);
    }
    EXPECT_EQ(addresses, (std::vector<uint16_t>{64, 80, 96}));
    for (size_t i = 0; i < sizeof data; ++i) {
        ASSERT_EQ(data[i], static_cast<uint8_t>((64 + i) * 3)) << i;
    }
    // Writing 20 bytes keeps the rest of the second block as the controller held it.
    uint8_t fresh[20];
    std::fill(std::begin(fresh), std::end(fresh), 0xEE);
    ASSERT_TRUE(device.writeEEPROM(128, fresh, sizeof fresh));
    const auto eeprom = sim.model().state().eeprom;
    EXPECT_EQ(eeprom[128], 0xEE);
    EXPECT_EQ(eeprom[147], 0xEE);
    EXPECT_EQ(eeprom[148], static_cast<uint8_t>(148 * 3));
    EXPECT_EQ(eeprom[159], static_cast<uint8_t>(159 * 3));
}

TEST_F(DeviceOnSimulator, lateAnswerIsNeverTakenForTheNextRequest) {
    sim.model().update([](controllerState_t& s) {
        for (size_t i = 0; i < s.eeprom.size(); ++i) {
            s.eeprom[i] = static_cast<uint8_t>(i);
        }
    });
    ASSERT_TRUE(connectDirect());
    fault_t late;
    late.kind = faultKind_t::delay;
    late.command = CMD_EEPROM;
    late.first = 1;
    late.delayMs = 90;
    sim.faults().add(late);
    uint8_t data[32] = {};
    ASSERT_TRUE(device.readEEPROM(0, data, sizeof data));
    for (size_t i = 0; i < sizeof data; ++i) {
        ASSERT_EQ(data[i], i) << i;
    }
}

TEST_F(DeviceOnSimulator, loadedSettingsAreWrittenInOrderWithTheIdentityKept) {
    ASSERT_TRUE(connectDirect());
    const devInfo_t identity = device.settings().m_devInfo;
    settings_t loaded;
    loaded.m_devInfo.m_serial = "FROM-FILE";
    loaded.m_switchRPM = 2000;
    loaded.m_setupTimes[5] = -7;
    sim.log().clear();
    ASSERT_TRUE(device.applySettings(loaded));
    EXPECT_TRUE(hooks.errors().empty());
    EXPECT_EQ(device.settings().m_devInfo, identity);
    EXPECT_EQ(device.settings().m_switchRPM, 2000);
    auto all = commands();
    all.erase(std::remove(all.begin(), all.end(), CMD_DIAG), all.end());
    // The snapshot reads what the controller holds once it agreed to the write.
    EXPECT_EQ(all,
              (std::vector<uint8_t>{CMD_WORK_GAS, CMD_SETUP, CMD_SETUP_TABLE, CMD_MOUNT_DATA,
                                    WROTE_SETTINGS, WROTE_TABLE, CMD_WORK_GAS, CMD_CLEAR_ERRORS}));
    EXPECT_EQ(sim.model().state().setupTable[5], 93);
    // The written period of 2000 rpm.
    EXPECT_EQ(getWord(sim.model().state().settings.data()), 2400);
}

TEST_F(DeviceOnSimulator, failedSettingsWriteEndsTheSequenceWithItsMessage) {
    ASSERT_TRUE(connectDirect());
    addFault(faultKind_t::noAnswer, ANY_COMMAND, 0, MSG_TYPE_SETUP);
    sim.log().clear();
    EXPECT_FALSE(device.restoreFactorySettings());
    EXPECT_EQ(hooks.errors(),
              (std::vector<std::string>{"Nie powiodło się wpisanie ustawień do urządzenia!"}));
    EXPECT_EQ(countOf(WROTE_TABLE), 0u);
    EXPECT_EQ(countOf(CMD_CLEAR_ERRORS), 0u);
    // The record keeps the defaults although the write failed.
    EXPECT_EQ(device.settings().m_switchRPM, 1200);
}

TEST_F(DeviceOnSimulator, aFailedSwitchToPetrolEndsEveryWriteSequenceBeforeAnythingIsWritten) {
    ASSERT_TRUE(connectDirect());
    settings_t loaded = device.settings();
    loaded.m_switchRPM = 2000;
    loaded.m_setupTimes[0] = 9;
    settingsWrite_t settingsOnly;
    settingsOnly.setupTimes = false;
    const std::vector<std::function<bool()>> sequences = {
        [&] { return device.applySettings(loaded); },
        [&] { return device.restoreFactorySettings(); },
        [&] { return device.writeRecord(loaded, settingsOnly) == writeStep_t::none; },
        [&] { return device.writeSettingsAndReset(); },
    };
    addFault(faultKind_t::noAnswer, CMD_WORK_GAS);
    const settings_t before = device.settings();
    for (size_t i = 0; i < sequences.size(); ++i) {
        hooks.clear();
        sim.log().clear();
        EXPECT_FALSE(sequences[i]()) << i;
        EXPECT_EQ(hooks.errors(),
                  (std::vector<std::string>{"Nie powiodło się przełączenie na benzynę!"}))
            << i;
        EXPECT_EQ(countOf(WROTE_SETTINGS) + countOf(WROTE_TABLE) + countOf(CMD_CLEAR_ERRORS), 0u)
            << i;
        // Nothing was written, so the record still describes the controller.
        EXPECT_EQ(device.settings(), before) << i;
    }
    EXPECT_EQ(device.writeRecord(loaded, settingsWrite_t{}), writeStep_t::petrol);
}

TEST_F(DeviceOnSimulator, aChangeSendsOnlyTheBlocksWhoseControllerFormDiffers) {
    const settings_t before;
    settings_t after = before;
    after.m_switchRPM = 1200.1;  // the same engine period
    settingsWrite_t parts = CLPGDevice::changedParts(before, after);
    EXPECT_FALSE(parts.settings || parts.setupTimes || parts.onPetrol);
    after.m_setupTimes[4] = 3;
    parts = CLPGDevice::changedParts(before, after);
    EXPECT_TRUE(parts.setupTimes && !parts.settings && !parts.onPetrol);
    after.m_engineSignalBehavior = ENGINE_SIGNAL_CONTROL_TYPE1;
    parts = CLPGDevice::changedParts(before, after);
    EXPECT_TRUE(parts.setupTimes && parts.settings && parts.onPetrol);
}

TEST_F(DeviceOnSimulator, aSavedFileKeepsTheControllersUsageCounters) {
    ASSERT_TRUE(connectDirect());
    EXPECT_EQ(device.settings().m_devInfo.m_statistic, devStatistic_t{});
    hooks.chosenFile = (home.path() / "car.ssf").string();
    ASSERT_EQ(device.saveSettings(), SETTINGS_FILE_OK);
    settings_t saved;
    ASSERT_TRUE(readSettingsFile(hooks.chosenFile, saved));
    EXPECT_EQ(saved.m_devInfo.m_statistic, (devStatistic_t{1330, 46145}));
}

TEST_F(DeviceOnSimulator, writeSettingsAndResetWritesTheSettingsAloneOnPetrolThenResets) {
    ASSERT_TRUE(connectDirect());
    device.settings().m_engineSignalBehavior = ENGINE_SIGNAL_CONTROL_TYPE2;
    device.settings().m_setupTimes.fill(-50);  // never sent by this sequence
    sim.log().clear();
    ASSERT_TRUE(device.writeSettingsAndReset());
    EXPECT_TRUE(hooks.errors().empty());
    auto all = commands();
    all.erase(std::remove(all.begin(), all.end(), CMD_DIAG), all.end());
    EXPECT_EQ(all, (std::vector<uint8_t>{CMD_WORK_GAS, CMD_SETUP, CMD_SETUP_TABLE, CMD_MOUNT_DATA,
                                         WROTE_SETTINGS, CMD_WORK_GAS, CMD_CLEAR_ERRORS}));
    EXPECT_EQ(sim.model().state().settings[17], ENGINE_SIGNAL_CONTROL_TYPE2);
    EXPECT_EQ(sim.model().state().setupTable[0], 100);
}

TEST_F(DeviceOnSimulator, factoryRestoreWritesDefaultsAndZeroSetupTimes) {
    sim.model().update([](controllerState_t& s) { s.setupTable.fill(110); });
    ASSERT_TRUE(connectDirect());
    EXPECT_EQ(device.settings().m_setupTimes[0], 10);
    ASSERT_TRUE(device.restoreFactorySettings());
    for (uint8_t b : sim.model().state().setupTable) {
        EXPECT_EQ(b, 100);
    }
    EXPECT_EQ(device.settings().m_devInfo.m_serial, "SIM000001");
}

// ---- Snapshots before writes ---------------------------------------------------------------

std::vector<snapshot_t> snapshotsOf(const CLPGDevice& device) {
    return device.history().list();
}

TEST_F(DeviceOnSimulator, everyChangingWriteStoresExactlyOneSnapshotOfWhatTheControllerHeld) {
    sim.model().update([](controllerState_t& s) { s.setupTable.fill(107); });
    ASSERT_TRUE(connectDirect());
    const settings_t held = device.settings();
    settings_t loaded = held;
    loaded.m_switchRPM = 2000;
    loaded.m_setupTimes[3] = -4;
    // The record already holds what is about to be written: the copy must come from the
    // controller, not from the record.
    struct writeCase_t {
        const char* operation;
        std::function<bool()> write;
    };
    const std::vector<writeCase_t> writes = {
        {"load", [&] { return device.applySettings(loaded); }},
        {"settings",
         [&] {
             device.settings().m_switchDelay = 12;
             return device.writeSettings();
         }},
        {"setup-times",
         [&] {
             device.settings().m_setupTimes[0] = 30;
             return device.writeSetupTimes();
         }},
        {"mounting",
         [&] {
             device.settings().m_devInfo.m_engine = "1998";
             return device.writeMountData();
         }},
        {"level-sensor",
         [&] {
             return device.writeFuelSensor({10, 20, 30, 40, 0});
         }},
        {"factory", [&] { return device.restoreFactorySettings(); }},
    };
    for (size_t i = 0; i < writes.size(); ++i) {
        settings_t before;
        ASSERT_TRUE(device.readHeld(before));
        ASSERT_TRUE(writes[i].write()) << writes[i].operation;
        const auto snapshots = snapshotsOf(device);
        ASSERT_EQ(snapshots.size(), i + 1) << writes[i].operation;
        EXPECT_EQ(snapshots.front().operation, writes[i].operation);
        settings_t stored;
        ASSERT_TRUE(readSettingsFile(snapshots.front().path.string(), stored));
        EXPECT_TRUE(CSettingsDiff::compare(before, stored, true).empty()) << writes[i].operation;
        EXPECT_EQ(stored.m_devInfo.m_serial, before.m_devInfo.m_serial);
    }
    settings_t first;
    ASSERT_TRUE(readSettingsFile(snapshotsOf(device).back().path.string(), first));
    EXPECT_EQ(first.m_setupTimes[0], 7);
    EXPECT_EQ(device.history().folder().filename(), "SIM000001");
}

TEST_F(DeviceOnSimulator, aWriteRefusedBeforeSendingStoresNoSnapshot) {
    ASSERT_TRUE(connectDirect());
    settings_t loaded = device.settings();
    loaded.m_switchRPM = 2000;
    addFault(faultKind_t::noAnswer, CMD_WORK_GAS);
    EXPECT_FALSE(device.applySettings(loaded));
    // Nothing changed either: no blocks to send.
    EXPECT_EQ(device.writeRecord(device.settings(), settingsWrite_t{false, false, false}),
              writeStep_t::none);
    EXPECT_TRUE(snapshotsOf(device).empty());
}

TEST_F(DeviceOnSimulator, aSnapshotThatCannotBeStoredStopsTheWriteWithItsMessage) {
    ASSERT_TRUE(connectDirect());
    // A file where the history folder should be.
    const auto root = home.path() / "blocked";
    {
        std::ofstream blocker(root);
        blocker << "x";
    }
    device.setHistoryRoot(root);
    settings_t loaded = device.settings();
    loaded.m_switchRPM = 2000;
    sim.log().clear();
    EXPECT_EQ(device.writeRecord(loaded, settingsWrite_t{}), writeStep_t::snapshot);
    device.settings().m_switchDelay = 12;
    EXPECT_FALSE(device.writeSettings());
    EXPECT_FALSE(device.writeFuelSensor({10, 20, 30, 40, 0}));
    EXPECT_EQ(countOf(WROTE_SETTINGS) + countOf(WROTE_TABLE), 0u);
    EXPECT_EQ(countOf(100 + MSG_TYPE_FUEL_SENSOR), 0u);
    ASSERT_EQ(hooks.errors().size(), 3u);
    EXPECT_NE(hooks.errors()[0].find("nic nie zostało wpisane"), std::string::npos);
    // The car is not left on petrol by the refused write.
    EXPECT_EQ(countOf(CMD_WORK_AUTO), 1u);
}

TEST_F(DeviceOnSimulator, writesInsideOneChangeShareOneSnapshotNamedAfterTheChange) {
    ASSERT_TRUE(connectDirect());
    {
        CLPGDevice::CChangeScope change(device, "autocal");
        for (int i = 0; i < 3; ++i) {
            device.settings().m_mainCorr = 0.5 * i;
            ASSERT_TRUE(device.writeSettings());
        }
        ASSERT_TRUE(device.writeSetupTimes());
    }
    ASSERT_TRUE(device.writeSettings());
    const auto snapshots = snapshotsOf(device);
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_EQ(snapshots[1].operation, "autocal");
    EXPECT_EQ(snapshots[0].operation, "settings");
}

// ---- Diagnostic reader ----------------------------------------------------------------------

class ReaderOnSimulator : public DeviceOnSimulator {
  protected:
    void SetUp() override {
        DeviceOnSimulator::SetUp();
        ASSERT_TRUE(connectDirect());
    }

    bool waitFor(const std::function<bool()>& condition) {
        for (int i = 0; i < 1000; ++i) {
            if (condition()) {
                return true;
            }
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }

    CLPGThreadManager manager;
};

TEST_F(ReaderOnSimulator, samplesArriveWithModeAndShortTimeRules) {
    sim.model().update([](controllerState_t& s) { s.fuelMode = 5; });
    ASSERT_TRUE(device.startDiagnostics(manager));
    ASSERT_TRUE(waitFor([&] { return device.diagData().count() >= 3; }));
    diag_t last{};
    ASSERT_TRUE(device.diagData().getLast(last));
    EXPECT_EQ(last.mode, 3);
    EXPECT_TRUE(device.isConnected());
}

TEST_F(ReaderOnSimulator, eightFailuresInARowEndTheReaderAndAskForReconnection) {
    ASSERT_TRUE(device.startDiagnostics(manager));
    ASSERT_TRUE(waitFor([&] { return device.diagData().count() >= 1; }));
    addFault(faultKind_t::noAnswer, CMD_DIAG);
    ASSERT_TRUE(waitFor([&] { return hooks.reconnects.load() > 0; }));
    EXPECT_FALSE(device.isConnected());
    EXPECT_TRUE(hooks.saw("reconnect:1000"));
    EXPECT_GE(CDiagInputThread::failureCount(), 8);
    ASSERT_TRUE(waitFor([&] { return manager.count() == 1; }));
}

TEST_F(ReaderOnSimulator, answersOfAnotherKindEndTheReaderAsSilenceDoes) {
    for (faultKind_t kind : {faultKind_t::statusBits, faultKind_t::wrongType}) {
        hooks.reconnects = 0;
        ASSERT_TRUE(connectDirect());
        ASSERT_TRUE(device.startDiagnostics(manager));
        ASSERT_TRUE(waitFor([&] { return device.diagData().count() >= 1; }));
        fault_t fault;
        fault.kind = kind;
        fault.command = CMD_DIAG;
        fault.answerType = MSG_TYPE_ERRORS;
        sim.faults().add(fault);
        ASSERT_TRUE(waitFor([&] { return hooks.reconnects.load() > 0; })) << int(kind);
        EXPECT_FALSE(device.isConnected());
        device.stopDiagnostics();
        sim.faults().clear();
    }
}

TEST_F(ReaderOnSimulator, sevenFailuresThenAGoodSampleKeepTheReaderRunning) {
    ASSERT_TRUE(device.startDiagnostics(manager));
    ASSERT_TRUE(waitFor([&] { return device.diagData().count() >= 1; }));
    const uint64_t before = sim.answersSent();
    addFault(faultKind_t::noAnswer, CMD_DIAG, 7);
    ASSERT_TRUE(waitFor([&] { return sim.answersSent() >= before + 3; }));
    EXPECT_EQ(CDiagInputThread::failureCount(), 0);
    EXPECT_TRUE(device.isConnected());
    EXPECT_EQ(hooks.reconnects.load(), 0);
}

TEST_F(ReaderOnSimulator, vanishedLineEndsTheReaderAndAsksForReconnection) {
    ASSERT_TRUE(device.startDiagnostics(manager));
    ASSERT_TRUE(waitFor([&] { return device.diagData().count() >= 1; }));
    addFault(faultKind_t::hangUp, CMD_DIAG);
    ASSERT_TRUE(waitFor([&] { return hooks.reconnects.load() > 0; }));
    EXPECT_FALSE(device.isConnected());
}

TEST_F(ReaderOnSimulator, aWaitingUserExchangeTakesTheLineBeforeTheReadersNextSample) {
    ASSERT_TRUE(device.startDiagnostics(manager));
    ASSERT_TRUE(waitFor([&] { return device.diagData().count() >= 1; }));
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        // Hold the line so that the user and the reader both wait for it, then let go: the
        // reader may finish the turn it had already taken, never a second one.
        size_t released = 0;
        std::atomic<bool> read{false};
        std::thread user;
        {
            CMutexGuard line(&device.deviceMutex());
            released = sim.log().size();
            user = std::thread([&] {
                std::array<uint8_t, ERRORS_LENGTH> errors{};
                read = device.readErrors(errors);
            });
            EXPECT_TRUE(waitFor([&] { return device.usersWaitingForLine() == 1; }));
        }
        user.join();
        EXPECT_TRUE(read);
        const auto log = sim.log().entries();
        size_t samples = 0;
        size_t i = released;
        for (; i < log.size() && log[i].command != CMD_ERROR; ++i) {
            samples += log[i].command == CMD_DIAG ? 1 : 0;
        }
        ASSERT_LT(i, log.size());
        EXPECT_LE(samples, 1u);
    }
    EXPECT_TRUE(device.isConnected());
}

TEST_F(ReaderOnSimulator, userExchangesInterleaveWithTheReader) {
    ASSERT_TRUE(device.startDiagnostics(manager));
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(device.readStatistic());
        ASSERT_TRUE(device.workGas());
    }
    EXPECT_EQ(device.settings().m_devInfo.m_statistic.lpg, 46145u);
    device.stopDiagnostics();
    EXPECT_FALSE(device.diagnosticsRunning());
}

}  // namespace
