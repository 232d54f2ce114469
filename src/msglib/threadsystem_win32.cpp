#include "msglib/threadsystem.h"

namespace {

// Not derived from std::exception: no handler for ordinary errors takes it on the way.
struct threadEnd_t {};

}  // namespace

void runThreadRoutine(threadRoutine_t routine, void* argument) {
    try {
        routine(argument);
    } catch (const threadEnd_t&) {
        // The thread ends here, its stack unwound.
    }
}

void endThisThread() {
    throw threadEnd_t{};
}

bool stackSizeAccepted(size_t bytes) {
    // Windows reserves stacks in 64 KiB steps; less than one step is no stack to run on.
    return bytes >= 64 * 1024;
}
