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
    const portDiagnosis_t missing = doctor.examine("/nonexistent/ttyUSB9");
    EXPECT_EQ(missing.cause, portCause_t::missing);
    EXPECT_NE(doctor.advice(missing).find("plug in the USB adapter"), std::string::npos);

    // Root opens every device whatever its mode, so the denial is given as the system's error.
    const portDiagnosis_t denied = doctor.classify("/dev/ttyUSB0", EACCES);
    EXPECT_EQ(denied.cause, portCause_t::permission);
    const std::string fix = doctor.advice(denied);
    EXPECT_NE(fix.find("sudo usermod -aG dialout "), std::string::npos) << fix;
    EXPECT_NE(fix.find("logging in again"), std::string::npos) << fix;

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
    EXPECT_NE(doctor.advice(busy).find(busy.holder), std::string::npos);
    ::close(held);
    setCurrentLanguage(LANG_PL);
}

TEST(PortDoctor, aModemManagerIsBlamedForUsbAdaptersOnlyAndTheKernelsDevicesAreListed) {
    setCurrentLanguage(LANG_EN);
    CTempDir root;
    const auto dev = root.path() / "dev";
    const auto proc = root.path() / "proc";
    std::filesystem::create_directories(dev);
    std::filesystem::create_directories(proc / "412");
    std::ofstream(dev / "ttyUSB0") << "";
    std::ofstream(dev / "ttyS0") << "";
    std::ofstream(proc / "412" / "comm") << "ModemManager\n";
    const CPortDoctor doctor(dev.string(), proc.string());
    EXPECT_TRUE(doctor.modemManagerRunning());
    EXPECT_EQ(doctor.usbSerialDevices(), std::vector<std::string>{(dev / "ttyUSB0").string()});
    const portDiagnosis_t usb = doctor.examine((dev / "ttyUSB0").string());
    EXPECT_EQ(usb.cause, portCause_t::modemManager);
    EXPECT_NE(doctor.advice(usb).find("ID_MM_DEVICE_IGNORE"), std::string::npos);
    EXPECT_EQ(doctor.examine((dev / "ttyS0").string()).cause, portCause_t::notController);
    const portDiagnosis_t missing = doctor.examine((dev / "ttyUSB1").string());
    EXPECT_NE(doctor.advice(missing).find((dev / "ttyUSB0").string()), std::string::npos);
    setCurrentLanguage(LANG_PL);
}

}  // namespace
