/*
 * On POSIX, threads run their routine directly and end through pthread_exit, which unwinds the
 * stack.
 */
#include <pthread.h>

#include "msglib/threadsystem.h"

void runThreadRoutine(threadRoutine_t routine, void* argument) {
    routine(argument);
}

void endThisThread() {
    pthread_exit(nullptr);
}

bool stackSizeAccepted(size_t) {
    return true;  // pthread_attr_setstacksize says what it takes
}
