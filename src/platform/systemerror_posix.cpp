/*
 * Returns strerror's text for an errno value passed as unsigned.
 */
#include "platform/systemerror.h"

#include <cstring>

std::string systemErrorText(uint32_t code) {
    return std::strerror(static_cast<int>(code));
}
