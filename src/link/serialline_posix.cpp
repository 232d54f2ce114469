/*
 * Implements the line controls with the termios2 ioctls and the serial input-counter ioctl. Each
 * function returns 0 on success or the errno value of the failed call.
 */
#include "link/serialline.h"

#include <asm/termbits.h>
#include <linux/serial.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <cstdlib>

int setLineSpeed(int fd, uint32_t baud) {
    struct termios2 tio {};
    if (::ioctl(fd, TCGETS2, &tio) != 0) {
        return errno;
    }
    // Clear the speed code and select BOTHER for output, then do the same in the input field
    // shifted by IBSHIFT, so that both directions take c_ospeed and c_ispeed as plain baud.
    tio.c_cflag &= ~CBAUD;
    tio.c_cflag |= BOTHER;
    tio.c_cflag &= ~(CBAUD << IBSHIFT);
    tio.c_cflag |= BOTHER << IBSHIFT;
    tio.c_ispeed = baud;
    tio.c_ospeed = baud;
    if (::ioctl(fd, TCSETS2, &tio) != 0) {
        return errno;
    }
    uint32_t actual = 0;
    if (const int err = getLineSpeed(fd, actual); err != 0) {
        return err;
    }
    // A UART divides its clock; more than 2 % off means the adapter cannot do this speed.
    if (std::abs(static_cast<long>(actual) - static_cast<long>(baud)) * 50 >
        static_cast<long>(baud)) {
        // At 14400 baud, a read-back of 14600 gives 200 * 50 = 10000, which is within; a read-back
        // of 14700 gives 15000 > 14400, which is refused.
        return EINVAL;
    }
    return 0;
}

int getLineSpeed(int fd, uint32_t& baud) {
    struct termios2 tio {};
    if (::ioctl(fd, TCGETS2, &tio) != 0) {
        return errno;
    }
    // Only the output speed is reported; setLineSpeed sets both directions to the same value.
    baud = tio.c_ospeed;
    return 0;
}

int getLineErrorCounts(int fd, lineErrorCounts_t& counts) {
    serial_icounter_struct ic{};
    if (::ioctl(fd, TIOCGICOUNT, &ic) != 0) {
        return errno;
    }
    counts.frame = static_cast<uint32_t>(ic.frame);
    counts.parity = static_cast<uint32_t>(ic.parity);
    counts.overrun = static_cast<uint32_t>(ic.overrun);
    counts.bufOverrun = static_cast<uint32_t>(ic.buf_overrun);
    counts.brk = static_cast<uint32_t>(ic.brk);
    return 0;
}
