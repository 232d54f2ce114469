/*
 * Tests CSerialPort on Linux, with a pseudo-terminal standing in for the controller's line. It
 * covers line settings, byte transfer, purging, read time-outs, exclusive opening, and the errors
 * raised when a line vanishes, a port is closed or an open fails. Failures raise CRSError: code 5
 * for opens and 6 for other operations. The where text names the method and the system error
 * number, and the reason gives the device path and the system's words. The fixture opens the slave
 * side as port 1 at 14400 baud with a 50 ms read time-out, while the endpoint plays the far side.
 */
#include "link/serialport.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <future>
#include <thread>

#include "platform/portmap.h"
#include "platform/userstore.h"
#include "sim/ptyendpoint.h"
#include "support/scopedenv.h"

namespace {

commTimeouts_t readTimeouts(uint32_t constantMs) {
    commTimeouts_t t;
    t.readIntervalTimeout = 0;
    // The total read time-out is the constant plus 1 ms per requested byte, with no limit between
    // bytes.
    t.readTotalTimeoutMultiplier = 1;
    t.readTotalTimeoutConstant = constantMs;
    return t;
}

class SerialPortOverPty : public ::testing::Test {
  protected:
    void SetUp() override {
        // The fixture's port already holds the slave side, so a second open in the exclusive-open
        // tests meets it held.
        port.openPath(pty.slavePath(), 1);
        lineSettings_t line;
        line.baudRate = 14400;
        port.setState(line);
        port.setTimeout(readTimeouts(50));
    }

    CPtyEndpoint pty;
    CSerialPort port;
};

TEST_F(SerialPortOverPty, lineSettingsTakeAndReadBack) {
    lineSettings_t state;
    port.getState(state);
    EXPECT_EQ(state.baudRate, 14400u);
    EXPECT_EQ(state.byteSize, 8);
    EXPECT_EQ(state.parity, lineSettings_t::NOPARITY);
    EXPECT_EQ(state.stopBits, lineSettings_t::ONESTOPBIT);
    EXPECT_FALSE(state.outX);
    EXPECT_FALSE(state.outxCtsFlow);
    // The defaults are 8 data bits, no parity, one stop bit, no software or CTS flow control, and
    // DTR disabled.
    EXPECT_EQ(state.dtrControl, lineSettings_t::CONTROL_DISABLE);
    // A pseudo-terminal keeps speed and stop bits (it forces 8 data bits without parity).
    portSettings_t other{19200, 8, lineSettings_t::NOPARITY, lineSettings_t::TWOSTOPBITS, 0};
    port.configure(other);
    port.getState(state);
    EXPECT_EQ(state.baudRate, 19200u);
    EXPECT_EQ(state.stopBits, lineSettings_t::TWOSTOPBITS);
}

TEST_F(SerialPortOverPty, bytesTravelBothWaysAndPartialReadReturnsCount) {
    const uint8_t out[] = {0xAA, 0x55, 0x00, 0x03, 0x00, 0x03};
    EXPECT_EQ(port.write(out, sizeof out), sizeof out);
    uint8_t got[6] = {};
    // The endpoint waits up to 1000 ms for all six bytes.
    ASSERT_EQ(pty.read(got, sizeof got, 1000), 6);
    EXPECT_EQ(std::memcmp(got, out, 6), 0);

    const uint8_t answer[] = {1, 2, 3};
    ASSERT_TRUE(pty.write(answer, sizeof answer));
    uint8_t in[10] = {};
    // Only three bytes arrive for a ten-byte buffer, so the read ends at the 60 ms time-out (50 ms
    // plus 10 × 1 ms) and returns 3.
    EXPECT_EQ(port.read(in, sizeof in), 3u);
    EXPECT_EQ(in[2], 3);
    // A healthy line reports no pending error.
    EXPECT_EQ(port.clearCommError(), 0u);
}

TEST_F(SerialPortOverPty, purgeInDiscardsWaitingBytes) {
    const uint8_t stale[] = {9, 9, 9};
    ASSERT_TRUE(pty.write(stale, sizeof stale));
    // The pause lets the stale bytes reach the port's input before the purge; otherwise they could
    // arrive afterwards and be read.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    port.purgeIn();
    port.purgeOut();
    uint8_t in[3];
    EXPECT_EQ(port.read(in, sizeof in), 0u);
}

TEST_F(SerialPortOverPty, vanishedLineRaisesCode6OnReadAndWrite) {
    // After the far side hangs up, the read raises code 6, and its where text starts with the read
    // prefix followed by the error number.
    pty.hangUp();
    uint8_t in[4];
    try {
        port.read(in, sizeof in);
        FAIL() << "read did not raise";
    } catch (const IError& e) {
        EXPECT_STREQ(e.getClassName(), "CRSError");
        EXPECT_EQ(e.getCode(), 6);
        EXPECT_EQ(e.getFile(), "serialport");
        EXPECT_EQ(e.getWhere().rfind("CSerialPort::read() - GetLastError()=", 0), 0u)
            << e.getWhere();
    }
    EXPECT_THROW(port.write(in, sizeof in), CRSError);
    // The vanished line leaves an error for clearCommError to report.
    EXPECT_NE(port.clearCommError(), 0u);
}

TEST_F(SerialPortOverPty, secondOpenOfTheSameLineIsRefused) {
    CSerialPort other;
    EXPECT_THROW(other.openPath(pty.slavePath(), 2), CRSError);
    EXPECT_FALSE(other.isOpen());
    // Once the first holder closes, the same path opens.
    port.close();
    EXPECT_NO_THROW(other.openPath(pty.slavePath(), 2));
}

// The first holder's exclusive flag outlives a refused second open (as root the open itself
// passes and only the lock refuses it).
TEST_F(SerialPortOverPty, refusedSecondOpenLeavesTheHoldersExclusiveFlag) {
    CSerialPort other;
    EXPECT_THROW(other.openPath(pty.slavePath(), 2), CRSError);
    // O_NONBLOCK keeps the open from waiting on the line, and O_NOCTTY keeps the test from taking
    // it as its controlling terminal.
    const int fd = ::open(pty.slavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        EXPECT_EQ(errno, EBUSY);  // not root: the flag refuses every other open
        return;
    }
    int exclusive = 0;
    // TIOCGEXCL reads whether exclusive mode is set on the terminal.
    ASSERT_EQ(::ioctl(fd, TIOCGEXCL, &exclusive), 0);
    ::close(fd);
    EXPECT_NE(exclusive, 0);
}

// A port that was opened but never given time-outs must not wait for ever on a silent line;
// the hang-up ends a read that would.
TEST(SerialPortFresh, readOnAPortWithoutTimeoutsReturnsOnASilentLine) {
    CPtyEndpoint pty;
    CSerialPort port;
    port.openPath(pty.slavePath(), 1);
    std::promise<size_t> result;
    std::future<size_t> got = result.get_future();
    // The read runs on its own thread so the test can bound it. SIZE_MAX marks an exception, so a
    // throw fails the check just as a hang would.
    std::thread reader([&] {
        uint8_t in[4];
        try {
            result.set_value(port.read(in, sizeof in));
        } catch (const IError&) {
            result.set_value(SIZE_MAX);
        }
    });
    const bool returned = got.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!returned) {
        // Hanging up the far side ends a read that is still blocked, so join returns and the test
        // reports the failure instead of hanging.
        pty.hangUp();
    }
    reader.join();
    EXPECT_TRUE(returned);
    EXPECT_EQ(got.get(), 0u);
}

// One real-time check of the controller's read time-out: 700 ms plus 1 ms per byte.
TEST_F(SerialPortOverPty, readWithNothingArrivingReturnsZeroAfterTheTotalTimeout) {
    port.setTimeout(readTimeouts(700));
    uint8_t in[100];
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(port.read(in, sizeof in), 0u);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    // 700 ms plus 100 × 1 ms gives 800 ms. 790 allows a little timer slack, and 3000 catches a
    // read that waits far too long.
    EXPECT_GE(ms, 790);
    EXPECT_LT(ms, 3000);
}

TEST(SerialPort, failedOpenRaisesCode5KeepsPortClosedAndNumberUnchanged) {
    CPrivateHome home;
    CPtyEndpoint pty;
    const CUserStore store;
    // The override keys map port 7 to the pseudo-terminal and port 3 to a path that does not
    // exist.
    ASSERT_TRUE(store.set(CPortMap::overrideKey(7), pty.slavePath()));
    ASSERT_TRUE(store.set(CPortMap::overrideKey(3), "/nonexistent/ttyORVEN3"));

    CSerialPort port;
    port.open(7);
    ASSERT_TRUE(port.isOpen());
    EXPECT_EQ(port.getPortNumber(), 7u);
    try {
        port.open(3);
        FAIL() << "open did not raise";
    } catch (const IError& e) {
        EXPECT_STREQ(e.getClassName(), "CRSError");
        EXPECT_EQ(e.getCode(), 5);
        EXPECT_EQ(e.getWhere(), "CSerialPort::open(3) - GetLastError()=2");
        EXPECT_EQ(e.getMessage(), "Nie można otworzyć portu RS.");
    }
    // After the failed open the port is closed, yet it still reports number 7.
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.getPortNumber(), 7u);
}

TEST(SerialPort, operationsOnAClosedPortRaiseWithTheStateErrorText) {
    CSerialPort port;
    lineSettings_t state;
    try {
        port.getState(state);
        FAIL() << "getState did not raise";
    } catch (const IError& e) {
        EXPECT_EQ(e.getCode(), 6);
        // A closed port's where text carries both the last error and clearCommError's value;
        // clearCommError also returns that value directly, as checked below.
        EXPECT_EQ(e.getWhere(),
                  "CSerialPort::getState() \n GetLastError() = 9\n clearCommError() = 9");
    }
    uint8_t b;
    EXPECT_THROW(port.read(&b, 1), CRSError);
    EXPECT_THROW(port.purgeIn(), CRSError);
    EXPECT_EQ(port.clearCommError(), 9u);
    port.close();
}

// A permission error names the group to join only when a user can join it; otherwise it says
// who owns the device and how (checked as an unprivileged user on a pseudo-terminal regrouped).
TEST(SerialPort, permissionDeniedNamesAJoinableGroupOrTheOwnerAndMode) {
    const struct {
        const char* group;
        const char* hint;
    } cases[] = {{"dialout", "'dialout'"}, {"tty", "root"}};
    for (const auto& c : cases) {
        CPtyEndpoint pty;
        // Each case hands the pseudo-terminal to root and the named group with mode 0660; without
        // the rights to do so the test is skipped.
        const group* gr = ::getgrnam(c.group);
        if (gr == nullptr || ::chown(pty.slavePath().c_str(), 0, gr->gr_gid) != 0 ||
            ::chmod(pty.slavePath().c_str(), 0660) != 0) {
            GTEST_SKIP() << "cannot give the device to group " << c.group;
        }
        // The open runs in a forked child, so dropping to user and group 65534 leaves the test
        // process's privileges untouched. Exit 3 means the drop failed, 2 that the open succeeded,
        // and 1 that the error text did not match.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                ::_exit(3);
            }
            CSerialPort port;
            try {
                port.openPath(pty.slavePath(), 4);
            } catch (const IError& e) {
                const std::string& reason = e.getReason();
                // The reason must start with the path and the system's text for EACCES, contain
                // the case's hint, and mention 0660 only for the group other than dialout.
                const bool named =
                    e.getCode() == 5 &&
                    e.getWhere() == "CSerialPort::open(4) - GetLastError()=13" &&
                    reason.rfind(pty.slavePath() + ": " + std::strerror(EACCES), 0) == 0 &&
                    reason.find(c.hint) != std::string::npos &&
                    (reason.find("0660") != std::string::npos) ==
                        (std::string(c.group) != "dialout");
                ::_exit(named ? 0 : 1);
            }
            ::_exit(2);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 3) {
            // GTEST_SKIP here ends the whole test, including any case not yet run.
            GTEST_SKIP() << "cannot drop privileges here";
        }
        EXPECT_EQ(WEXITSTATUS(status), 0) << c.group;
    }
}

TEST(SerialPort, permissionHintTable) {
    // For dialout and uucp the hint names the group in quotes. For another group it gives the
    // owner, the group and the mode, without quoting the group.
    EXPECT_NE(CSerialPort::permissionHint("dialout", "root", 0660).find("'dialout'"),
              std::string::npos);
    EXPECT_NE(CSerialPort::permissionHint("uucp", "root", 0660).find("'uucp'"), std::string::npos);
    const std::string other = CSerialPort::permissionHint("tty", "anna", 0620);
    EXPECT_NE(other.find("anna"), std::string::npos);
    EXPECT_NE(other.find("tty"), std::string::npos);
    EXPECT_NE(other.find("0620"), std::string::npos);
    EXPECT_EQ(other.find("'tty'"), std::string::npos);
}

// What people read: the device path and the system's words, never only a number.
TEST(SerialPort, openFailuresGiveTheDevicePathAndTheSystemsWordsAsTheReason) {
    CTempDir dir;
    const struct {
        std::string path;
        int err;
    } cases[] = {{"/dev/null", ENOTTY},
                 {dir.path().string(), EISDIR},
                 {(dir.path() / "missing").string(), ENOENT}};
    // /dev/null is not a terminal, a directory is refused, and the last path does not exist. Each
    // where text carries the system error number and, with no port number given, the path.
    for (const auto& c : cases) {
        CSerialPort port;
        try {
            port.openPath(c.path);
            ADD_FAILURE() << c.path << " opened";
        } catch (const IError& e) {
            EXPECT_EQ(e.getReason(), c.path + ": " + std::strerror(c.err));
            EXPECT_EQ(e.getWhere(), "CSerialPort::open(" + c.path +
                                        ") - GetLastError()=" + std::to_string(c.err));
        }
    }
}

}  // namespace
