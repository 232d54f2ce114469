// Runs the built orven-cli as its own process, the way a user or a script does: arguments, a
// private per-user configuration and data folder, a fixed locale, input from a text; standard
// output, standard error and the exit status come back. The program is found through
// ORVEN_BIN_DIR (set by ctest), or beside the test program.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

struct cliRun_t {
    int status = -1;  // exit status; 128 + n when ended by signal n
    std::string out;
    std::string err;
};

// A whole file as it is on disk (empty when it cannot be read).
inline std::string slurp(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class CCliProcess {
  public:
    // home holds config/ and data/ for this run and the captured streams.
    explicit CCliProcess(std::filesystem::path home) : m_home(std::move(home)) {
        std::filesystem::create_directories(m_home / "config");
        std::filesystem::create_directories(m_home / "data");
    }

    static std::filesystem::path binary() {
        if (const char* dir = std::getenv("ORVEN_BIN_DIR"); dir && *dir) {
            return std::filesystem::path(dir) / "orven-cli";
        }
        return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "orven-cli";
    }

    const std::filesystem::path& home() const { return m_home; }
    std::filesystem::path configFile() const { return m_home / "config" / "ORVEN" / "ORVEN.conf"; }

    // Waits for the end up to timeout; a program still running then is killed (status 128+9).
    cliRun_t run(const std::vector<std::string>& args, const std::string& input = {},
                 std::chrono::seconds timeout = std::chrono::seconds(60)) const {
        const pid_t pid = start(args, input);
        if (pid < 0) {
            return cliRun_t{-1, {}, "spawn failed: " + binary().string()};
        }
        return finish(pid, timeout);
    }

    // Starts the program and returns at once, for tests that signal it.
    pid_t start(const std::vector<std::string>& args, const std::string& input = {}) const {
        std::filesystem::path in = m_home / "stdin.txt";
        if (inputPath.empty()) {
            std::ofstream(in, std::ios::binary) << input;
        } else {
            in = inputPath;
        }
        const std::string program = binary().string();
        std::vector<std::string> argStrings{program};
        argStrings.insert(argStrings.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : argStrings) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        std::vector<std::string> envStrings = environment();
        std::vector<char*> envp;
        for (std::string& e : envStrings) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);

        const std::string out = (outputPath.empty() ? m_home / "stdout.txt" : outputPath).string();
        const std::string err = (m_home / "stderr.txt").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t pid = -1;
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
            pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    cliRun_t finish(pid_t pid, std::chrono::seconds timeout = std::chrono::seconds(60)) const {
        cliRun_t result;
        result.status = waitFor(pid, timeout);
        result.out = slurp(m_home / "stdout.txt");
        result.err = slurp(m_home / "stderr.txt");
        return result;
    }

    std::string output() const { return slurp(m_home / "stdout.txt"); }

    // Where the program's standard output goes instead of the captured file (/dev/full).
    std::filesystem::path outputPath;
    // Where the program's standard input comes from instead of the input text (a terminal).
    std::filesystem::path inputPath;

  private:
    std::vector<std::string> environment() const {
        std::map<std::string, std::string> vars;
        for (char** e = environ; *e; ++e) {
            const std::string entry(*e);
            const size_t equals = entry.find('=');
            if (equals != std::string::npos) {
                vars[entry.substr(0, equals)] = entry.substr(equals + 1);
            }
        }
        vars["XDG_CONFIG_HOME"] = (m_home / "config").string();
        vars["XDG_DATA_HOME"] = (m_home / "data").string();
        vars["HOME"] = m_home.string();
        // English unless a test asks for another language with --lang.
        vars["LC_ALL"] = "en_US.UTF-8";
        vars.erase("LC_MESSAGES");
        vars.erase("LANG");
        std::vector<std::string> entries;
        for (const auto& [name, value] : vars) {
            entries.push_back(name + "=" + value);
        }
        return entries;
    }

    static int waitFor(pid_t pid, std::chrono::seconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        int wstatus = 0;
        for (;;) {
            const pid_t done = ::waitpid(pid, &wstatus, WNOHANG);
            if (done == pid) {
                break;
            }
            if (done < 0) {
                return -1;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &wstatus, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (WIFEXITED(wstatus)) {
            return WEXITSTATUS(wstatus);
        }
        return WIFSIGNALED(wstatus) ? 128 + WTERMSIG(wstatus) : -1;
    }

    std::filesystem::path m_home;
};
