// orven-sim: a simulated LPG controller on a pseudo-terminal, for working without a car. Prints
// the device to connect to as the first line of standard output, then serves until SIGINT or
// SIGTERM (or a scripted hang-up) and ends cleanly.
#include <signal.h>
#include <time.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "about/programversion.h"
#include "sim/simcommandline.h"
#include "sim/simprogram.h"

namespace {

constexpr int EXIT_RUNTIME = 1;
constexpr int EXIT_USAGE = 2;
constexpr long HANG_UP_CHECK_NS = 200'000'000;

void printError(const std::string& text) {
    std::fprintf(stderr, "orven-sim: %s\n", text.c_str());
}

// Waits for a stop signal; false when the line was hung up by a fault first.
bool waitForStop(const sigset_t& signals, const CSimRunner& runner) {
    const timespec step{0, HANG_UP_CHECK_NS};
    while (!runner.hungUp()) {
        if (::sigtimedwait(&signals, nullptr, &step) >= 0) {
            return true;
        }
        if (errno != EAGAIN && errno != EINTR) {
            return true;
        }
    }
    return false;
}

int run(const simProgramOptions_t& options, const sigset_t& signals) {
    CSimProgram program(options);
    std::string error;
    if (!program.start(error)) {
        printError(error);
        return EXIT_RUNTIME;
    }
    std::printf("%s\n", program.devicePath().c_str());
    std::fflush(stdout);
    if (!options.quiet) {
        std::fprintf(stderr, "%s\n", program.summary().c_str());
    }
    const bool stopped = waitForStop(signals, program.runner());
    program.stop();
    if (!stopped && !options.quiet) {
        std::fprintf(stderr, "orven-sim: the line was hung up as scripted; ending.\n");
    }
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    CSimCommandLine commandLine;
    if (!commandLine.parse(std::vector<std::string>(argv + 1, argv + argc))) {
        printError(commandLine.error());
        std::fprintf(stderr, "Try 'orven-sim --help'.\n");
        return EXIT_USAGE;
    }
    if (commandLine.options().help) {
        std::fputs(CSimCommandLine::usage().c_str(), stdout);
        return EXIT_SUCCESS;
    }
    if (commandLine.options().version) {
        std::fputs(versionText("orven-sim").c_str(), stdout);
        return EXIT_SUCCESS;
    }

    // Blocked before any thread starts, so that every thread inherits the mask and the signals
    // are taken only by sigtimedwait here, never by a handler.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    if (::pthread_sigmask(SIG_BLOCK, &signals, nullptr) != 0) {
        printError("cannot block the stop signals");
        return EXIT_RUNTIME;
    }
    // A reader of the device line that went away must not end the program.
    ::signal(SIGPIPE, SIG_IGN);

    try {
        return run(commandLine.options(), signals);
    } catch (const std::exception& e) {
        printError(e.what());
        return EXIT_RUNTIME;
    }
}
