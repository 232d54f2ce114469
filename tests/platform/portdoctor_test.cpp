/*
 * Checks how CPortDoctor explains a serial port that will not open. examine() looks at a path and
 * returns a portDiagnosis_t holding a cause plus details such as the kind of path, the program
 * holding it, and the owner, group and mode. classify() builds the same diagnosis from the error
 * code of a failed open. advice() turns a diagnosis into text in the current language. A doctor
 * built with its own dev and proc folders lets a test fake the device list and the running
 * programs. Each test switches the global language to English, because the advice is matched
 * against English phrases, and sets Polish again at its end.
 */
#include "platform/portdoctor.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "multilang/translate.h"
#include "support/scopedenv.h"
#include "support/silentpty.h"

namespace {

TEST(PortDoctor, eachCauseThatCanBeBuiltHereIsFoundWithItsFix) {
    setCurrentLanguage(LANG_EN);
    const CPortDoctor doctor;
    // A path that does not exist is reported as missing, and the advice asks for the adapter to be
    // plugged in.
    const portDiagnosis_t missing = doctor.examine("/nonexistent/ttyUSB9");
    EXPECT_EQ(missing.cause, portCause_t::missing);
    EXPECT_NE(doctor.advice(missing).find("plug in the USB adapter"), std::string::npos);

    // Root opens every device whatever its mode, so the denial is given as the system's error.
    const portDiagnosis_t denied = doctor.classify("/dev/ttyUSB0", EACCES);
    EXPECT_EQ(denied.cause, portCause_t::permission);
    const std::string fix = doctor.advice(denied);
    EXPECT_NE(fix.find("sudo usermod -aG dialout "), std::string::npos) << fix;
    EXPECT_NE(fix.find("logging in again"), std::string::npos) << fix;

    // A pseudo-terminal opens like a serial line but nothing answers on it, so examine() rules out
    // a missing, refused or busy device and blames the controller.
    CSilentPty pty;
    ASSERT_FALSE(pty.slave().empty());
    EXPECT_EQ(doctor.examine(pty.slave()).cause, portCause_t::notController);

    // Another program holds the line the way ours does: an exclusive lock.
    const int held = ::open(pty.slave().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    const portDiagnosis_t busy = doctor.examine(pty.slave());
    EXPECT_EQ(busy.cause, portCause_t::busy);
    EXPECT_NE(busy.holder.find("(PID " + std::to_string(::getpid()) + ")"), std::string::npos)
        << busy.holder;
    // The advice quotes the holder text word for word, so the user sees which program to close.
    EXPECT_NE(doctor.advice(busy).find(busy.holder), std::string::npos);
    ::close(held);
    setCurrentLanguage(LANG_PL);
}

// Both ports are links to silent pseudo-terminals, so they differ only in their names;
// proc/412/comm makes the fake process list contain a program named ModemManager.
TEST(PortDoctor, aModemManagerIsBlamedForUsbAdaptersOnlyAndTheKernelsDevicesAreListed) {
    setCurrentLanguage(LANG_EN);
    CTempDir root;
    const auto dev = root.path() / "dev";
    const auto proc = root.path() / "proc";
    std::filesystem::create_directories(dev);
    std::filesystem::create_directories(proc / "412");
    // The ports are terminals with nothing behind them, under the names the kernel gives.
    const CSilentPty usbLine;
    const CSilentPty boardLine;
    std::filesystem::create_symlink(usbLine.slave(), dev / "ttyUSB0");
    std::filesystem::create_symlink(boardLine.slave(), dev / "ttyS0");
    std::ofstream(proc / "412" / "comm") << "ModemManager\n";
    const CPortDoctor doctor(dev.string(), proc.string());
    EXPECT_TRUE(doctor.modemManagerRunning());
    // Only the ttyUSB name counts as a USB serial device, so ttyS0 is left out even though it
    // exists in the same folder.
    EXPECT_EQ(doctor.usbSerialDevices(), std::vector<std::string>{(dev / "ttyUSB0").string()});
    const portDiagnosis_t usb = doctor.examine((dev / "ttyUSB0").string());
    EXPECT_EQ(usb.cause, portCause_t::modemManager);
    EXPECT_NE(doctor.advice(usb).find("ID_MM_DEVICE_IGNORE"), std::string::npos);
    // The same running modem manager is not blamed for the on-board port, which falls back to
    // notController.
    EXPECT_EQ(doctor.examine((dev / "ttyS0").string()).cause, portCause_t::notController);
    const portDiagnosis_t missing = doctor.examine((dev / "ttyUSB1").string());
    // For a missing ttyUSB1 the advice lists the USB device that is present, here dev/ttyUSB0.
    EXPECT_NE(doctor.advice(missing).find((dev / "ttyUSB0").string()), std::string::npos);
    setCurrentLanguage(LANG_PL);
}

}  // namespace

namespace {

// Each row builds a diagnosis by hand with owner root, so the advice depends only on the group and
// mode; nothing on disk is touched.
TEST(PortDoctor, aRefusedDeviceGetsTheFixItsOwnerGroupAndModeAllow) {
    setCurrentLanguage(LANG_EN);
    const CPortDoctor doctor;
    struct row_t {
        const char* group;
        unsigned mode;
        const char* fix;     // in the advice
        const char* notFix;  // never in it
    } const rows[] = {
        {"dialout", 0660, "usermod -aG dialout ", "udev"},
        {"uucp", 0660, "usermod -aG uucp ", "udev"},
        {"root", 0600, "GROUP=\"dialout\", MODE=\"0660\"", "port: add the user"},
        {"dialout", 0600, "only its owner may open it", "port: add the user"},
        {"root", 0640, "KERNEL==\"ttyUSB[0-9]*\"", "usermod -aG root"},
    };
    // Examples: dialout with 0660 means joining the group is enough, so no udev rule is offered;
    // root with 0600 gives no group to join, so a udev rule setting dialout and 0660 is offered;
    // root with 0640 must never suggest joining the root group.
    for (const row_t& row : rows) {
        portDiagnosis_t denied;
        denied.path = "/dev/ttyUSB0";
        denied.cause = portCause_t::permission;
        denied.owner = "root";
        denied.group = row.group;
        denied.mode = row.mode;
        const std::string advice = doctor.advice(denied);
        EXPECT_NE(advice.find(row.fix), std::string::npos) << row.group << " " << advice;
        EXPECT_EQ(advice.find(row.notFix), std::string::npos) << row.group << " " << advice;
    }
    setCurrentLanguage(LANG_PL);
}

// A regular file stands in for the device; its mode is set explicitly to 0600, so the result does
// not depend on the umask.
TEST(PortDoctor, aDeniedOpenIsJudgedByTheOwnerGroupAndModeTheDeviceHas) {
    setCurrentLanguage(LANG_EN);
    CTempDir root;
    const auto device = root.path() / "ttyUSB3";
    std::ofstream(device) << "";
    std::filesystem::permissions(
        device, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const CPortDoctor doctor;
    // classify() reads the real owner, group and mode of the path, so the advice can quote them as
    // owner:group 0600.
    const portDiagnosis_t denied = doctor.classify(device.string(), EACCES);
    EXPECT_EQ(denied.cause, portCause_t::permission);
    EXPECT_FALSE(denied.owner.empty());
    EXPECT_FALSE(denied.group.empty());
    EXPECT_EQ(denied.mode, 0600u);
    const std::string advice = doctor.advice(denied);
    EXPECT_NE(advice.find(denied.owner + ":" + denied.group + " 0600"), std::string::npos)
        << advice;
    EXPECT_NE(advice.find("only its owner may open it"), std::string::npos) << advice;
    setCurrentLanguage(LANG_PL);
}

TEST(PortDoctor, aPathThatIsNoSerialPortIsNamedForWhatItIs) {
    setCurrentLanguage(LANG_EN);
    CTempDir root;
    const auto file = root.path() / "notes.txt";
    std::ofstream(file) << "x";
    const CPortDoctor doctor;
    struct row_t {
        std::string path;
        pathKind_t kind;
        const char* said;
    } const rows[] = {
        {"/dev/null", pathKind_t::otherDevice, "a device without a serial line"},
        {file.string(), pathKind_t::file, "a regular file"},
        {root.path().string(), pathKind_t::folder, "a folder"},
    };
    // A device that is not a serial line, a regular file and a folder all get the cause notSerial,
    // told apart by kind; the advice must not suggest that the path opened.
    for (const row_t& row : rows) {
        const portDiagnosis_t found = doctor.examine(row.path);
        EXPECT_EQ(found.cause, portCause_t::notSerial) << row.path;
        EXPECT_EQ(found.kind, row.kind) << row.path;
        const std::string advice = doctor.advice(found);
        EXPECT_NE(advice.find(row.said), std::string::npos) << advice;
        EXPECT_EQ(advice.find("opens but"), std::string::npos) << advice;
        EXPECT_STREQ(CPortDoctor::causeName(found.cause), "not-serial");
    }
    setCurrentLanguage(LANG_PL);
}

// The proc folder is never created; this case does not need it.
TEST(PortDoctor, aSearchWithoutAnyUsbAdapterSaysSoFirst) {
    setCurrentLanguage(LANG_EN);
    CTempDir root;
    const auto dev = root.path() / "dev";
    std::filesystem::create_directories(dev);
    std::ofstream(dev / "ttyS0") << "";
    const CPortDoctor without(dev.string(), (root.path() / "proc").string());
    // With only ttyS0 present, the summary warns that no USB adapter is plugged in.
    EXPECT_NE(without.adapterSummary().find("No USB serial adapter is plugged in"),
              std::string::npos);
    // The desktop program's findings of a search say it first too.
    EXPECT_EQ(without.report({(dev / "ttyS0").string()}).rfind(without.adapterSummary() + "\n", 0),
              0u);
    // The same doctor notices the new ttyACM0, so the device folder is read again on each call.
    // Once an adapter exists the summary is empty, and the report begins directly with the port's
    // own heading.
    std::ofstream(dev / "ttyACM0") << "";
    EXPECT_EQ(without.adapterSummary(), "");
    EXPECT_EQ(without.report({(dev / "ttyS0").string()}).rfind((dev / "ttyS0").string() + ":\n", 0),
              0u);
    setCurrentLanguage(LANG_PL);
}

}  // namespace
