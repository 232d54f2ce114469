// Linux line controls that need the kernel's termios2 definitions, kept apart from glibc's
// <termios.h> with which they clash. Each returns 0 or an errno value.
#pragma once

#include <cstdint>

struct lineErrorCounts_t {
    uint32_t frame = 0;
    uint32_t parity = 0;
    uint32_t overrun = 0;
    uint32_t bufOverrun = 0;
    uint32_t brk = 0;
};

// Any speed in baud through BOTHER; the speed is read back and must have taken.
int setLineSpeed(int fd, uint32_t baud);
int getLineSpeed(int fd, uint32_t& baud);
// The driver's line-error counters (ENOTTY/EINVAL where the driver keeps none).
int getLineErrorCounts(int fd, lineErrorCounts_t& counts);
