// The orven-sim program end to end: started as a process, it prints its device, answers the
// program's own port and exchange there, and ends cleanly on a stop signal, on a scripted
// hang-up, or at once on bad usage.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "simlinkfixture.h"
#include "support/scopedenv.h"

// Declared here so posix_spawn can hand the test's own environment, including whatever the test
// runner set, to the child unchanged.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// orven-sim as a child process with its standard output on a pipe; killed if a test leaves it
// running.
class CSimProcess {
  public:
    // The pipe is made close-on-exec so neither end leaks into other spawned children; the dup2
    // file action gives the child the write end as its standard output, and dup2 clears
    // close-on-exec on the new descriptor. If pipe2 fails, m_pid and m_out stay -1, so started()
    // reports false and the destructor does nothing.
    CSimProcess(const std::string& program, const std::vector<std::string>& args) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            return;
        }
        m_out = fds[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        // The const_cast is needed only because posix_spawn takes a char* array; the pointers
        // refer to the caller's strings and are used only during the spawn call below.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        // On failure m_pid is reset to -1, so started() fails and the destructor does not kill or
        // wait on a meaningless pid.
        if (::posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            m_pid = -1;
        }
        // The parent's copy of the write end is closed after the spawn, so once the child exits
        // read() in readLine sees end of file instead of waiting out its deadline.
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
    }

    // Kills and reaps only a child that waitExit has not already collected; once reaped, the pid
    // could belong to another process.
    ~CSimProcess() {
        if (m_pid > 0 && !m_status) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_out >= 0) {
            ::close(m_out);
        }
    }

    bool started() const { return m_pid > 0; }
    void signal(int sig) const { ::kill(m_pid, sig); }

    // The first line of its output; nothing when it ends or stays silent.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout) {
        // Reads one byte at a time so nothing past the newline is taken from the pipe, polling in
        // 50 ms slices until the deadline. End of file or a read error returns nothing and drops
        // any partial line, as does a deadline reached before a newline.
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd pfd{m_out, POLLIN, 0};
            // A poll timeout or interruption just loops back to the deadline check.
            if (::poll(&pfd, 1, 50) <= 0) {
                continue;
            }
            char c;
            if (::read(m_out, &c, 1) != 1) {
                return std::nullopt;
            }
            if (c == '\n') {
                return line;
            }
            line += c;
        }
        return std::nullopt;
    }

    // The wait status once it has ended.
    std::optional<int> waitExit(std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        // Polls with WNOHANG every 10 ms; once reaped, m_status keeps the status, so later calls
        // return at once and the destructor skips the kill.
        while (!m_status && std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_status = status;
            } else {
                std::this_thread::sleep_for(10ms);
            }
        }
        return m_status;
    }

  private:
    pid_t m_pid = -1;
    int m_out = -1;
    std::optional<int> m_status;
};

class OrvenSimProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        // Without the variable the test is skipped rather than failed.
        const char* bin = std::getenv("ORVEN_BIN_DIR");
        if (bin == nullptr) {
            GTEST_SKIP() << "ORVEN_BIN_DIR is not set (ctest sets it)";
        }
        program = (fs::path(bin) / "orven-sim").string();
        ASSERT_TRUE(fs::exists(program)) << program;
    }

    // Allows 5 s; fails if the process is still running, was ended by a signal rather than
    // exiting, or exited with another code. The ASSERTs return only from this helper, not from the
    // calling test.
    static void expectCleanExit(CSimProcess& sim, int code) {
        const auto status = sim.waitExit(5s);
        ASSERT_TRUE(status) << "still running";
        ASSERT_TRUE(WIFEXITED(*status)) << "status " << *status;
        EXPECT_EQ(WEXITSTATUS(*status), code);
    }

    std::string program;
    CTempDir dir;
};

TEST_F(OrvenSimProgram, printsItsDeviceAnswersThereAndEndsCleanlyOnAStopSignal) {
    // Each stop signal gets a fresh process, since one process can be stopped only once; both runs
    // use the same link path, so the second depends on the first having removed its link.
    for (const int stopSignal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(stopSignal);
        const std::string link = (dir.path() / "orven-port").string();
        CSimProcess sim(program, {"--link", link, "--engine", "driving", "--seed", "9", "--baud",
                                  "14400", "--serial", "E2E-1"});
        ASSERT_TRUE(sim.started());
        const auto device = sim.readLine(5s);
        ASSERT_TRUE(device);
        // The first output line is the pseudo-terminal device path, and the link named by --link
        // must resolve to exactly that path.
        EXPECT_TRUE(device->starts_with("/dev/pts/")) << *device;
        EXPECT_EQ(fs::read_symlink(link).string(), *device);

        {
            // The port lives in its own scope so it is closed before the stop signal is sent.
            CSerialPort port;
            openProgramPort(port, *device, TEST_READ_CONSTANT_MS);
            CMutex deviceMutex;
            CFrameExchange exchange(port, deviceMutex);
            exchange.setTiming(testTiming());
            frameBuffer_t answer{};
            uint8_t length = 0;
            ASSERT_TRUE(exchange.perform(exchanges::PRESENCE, answer, length));
            EXPECT_EQ(getWord(&answer[2]), 85);
        }

        sim.signal(stopSignal);
        expectCleanExit(sim, 0);
        // symlink_status is used so a dangling link still counts as existing; the check passes
        // only if the program removed the link itself.
        EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    }
}

TEST_F(OrvenSimProgram, writesEveryRequestToTheRequestLogAsItArrives) {
    const std::string logPath = (dir.path() / "requests.log").string();
    // --quiet still leaves the device line on standard output, which readLine waits for here.
    CSimProcess sim(program, {"--log", logPath, "--quiet"});
    ASSERT_TRUE(sim.started());
    const auto device = sim.readLine(5s);
    ASSERT_TRUE(device);
    {
        CSerialPort port;
        openProgramPort(port, *device, TEST_READ_CONSTANT_MS);
        CMutex deviceMutex;
        CFrameExchange exchange(port, deviceMutex);
        exchange.setTiming(testTiming());
        frameBuffer_t answer{};
        uint8_t length = 0;
        // Two identical presence requests must give two identical log lines.
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(exchange.perform(exchanges::PRESENCE, answer, length));
        }
    }
    sim.signal(SIGTERM);
    expectCleanExit(sim, 0);

    std::ifstream file(logPath);
    std::string header;
    std::getline(file, header);
    EXPECT_TRUE(header.starts_with("#")) << header;
    std::vector<std::string> requests;
    for (std::string line; std::getline(file, line);) {
        // Each line starts with a milliseconds field and a space; if a line had no space, find
        // would return npos, npos + 1 wraps to 0, and the whole line would be kept.
        requests.push_back(line.substr(line.find(' ') + 1));  // without the milliseconds
    }
    EXPECT_EQ(requests, (std::vector<std::string>(2, "0x03 0xCA 0x0000 6 ok")));
}

TEST_F(OrvenSimProgram, aScriptedHangUpEndsTheProgramAndRemovesItsLink) {
    const std::string link = (dir.path() / "orven-port").string();
    // The fault hangs up when a COMMAND request carries CMD_TEST, so the first exchange below
    // triggers it.
    CSimProcess sim(program, {"--quiet", "--link", link, "--fault", "hangUp:COMMAND:CMD_TEST"});
    ASSERT_TRUE(sim.started());
    const auto device = sim.readLine(5s);
    ASSERT_TRUE(device);
    {
        CSerialPort port;
        openProgramPort(port, *device, TEST_READ_CONSTANT_MS);
        CMutex deviceMutex;
        CFrameExchange exchange(port, deviceMutex);
        exchange.setTiming(testTiming());
        frameBuffer_t answer{};
        // The answer buffer doubles as the request: COMMAND type, COMMAND_LENGTH bytes, with
        // CMD_TEST as its first byte.
        uint8_t length = COMMAND_LENGTH;
        uint8_t type = MSG_TYPE_COMMAND;
        answer[0] = CMD_TEST;
        // Either outcome is accepted, a false return or an IError thrown when the line disappears
        // during the exchange.
        try {
            EXPECT_FALSE(exchange.exchange(answer, length, type));
        } catch (const IError&) {
            // The line vanished under the port: that is the fault.
        }
    }
    // No signal is sent; the hang-up alone must end the program with status 0.
    expectCleanExit(sim, 0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
}

TEST_F(OrvenSimProgram, badUsageEndsAtOnceWithStatus2AndNoDevice) {
    // An unknown engine name is bad usage: no device line is printed, so readLine ends on end of
    // file well before its 5 s, and the status is 2.
    CSimProcess sim(program, {"--engine", "racing"});
    ASSERT_TRUE(sim.started());
    EXPECT_FALSE(sim.readLine(5s));
    expectCleanExit(sim, 2);
}

TEST_F(OrvenSimProgram, aLinkPathTakenByAFileIsARunTimeFailureThatLeavesTheFile) {
    const std::string taken = (dir.path() / "taken").string();
    { std::ofstream(taken) << "mine"; }
    // A regular file already at the link path is a run-time failure with status 1, distinct from
    // the usage status 2, and the file must be left in place.
    CSimProcess sim(program, {"--link", taken});
    ASSERT_TRUE(sim.started());
    EXPECT_FALSE(sim.readLine(5s));
    expectCleanExit(sim, 1);
    EXPECT_TRUE(fs::is_regular_file(taken));
}

}  // namespace
