// Where the thread library's platforms differ. A thread that ends early has its stack unwound,
// so that the destructors on it (the thread manager's finish notice among them) still run:
// glibc's pthread_exit unwinds the stack; MinGW's winpthread does not, so on Windows the end
// travels as an exception that the thread's start catches. And a stack too small to run on is
// refused on both: POSIX refuses it itself, Windows would round it up silently.
#pragma once

#include <cstddef>

using threadRoutine_t = void (*)(void*);

bool stackSizeAccepted(size_t bytes);

// Runs a new thread's routine; an end through endThisThread stops here.
void runThreadRoutine(threadRoutine_t routine, void* argument);
[[noreturn]] void endThisThread();
