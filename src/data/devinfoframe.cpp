#include "data/devinfoframe.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "data/cp1250.h"
#include "data/daynumber.h"

namespace {

constexpr size_t DEVINFO_DATE = 0;
constexpr size_t DEVINFO_VERSION = 2;
constexpr size_t DEVINFO_INJ_COUNT = 4;
// A version word above this carries it on top of the version itself.
constexpr uint32_t VERSION_BIAS = 40000;

constexpr size_t MOUNT_DATE = 0;

// A text field of the mounting data: its first byte and its length in characters; the byte
// after it is the terminator (25, 31 and 37).
struct textField_t {
    size_t offset;
    size_t maxChars;
};
constexpr textField_t MOUNT_SERVICE{2, MOUNT_SERVICE_MAX_CHARS};
constexpr textField_t MOUNT_INJ_SIZE{26, MOUNT_INJ_SIZE_MAX_CHARS};
constexpr textField_t MOUNT_ENGINE{32, MOUNT_ENGINE_MAX_CHARS};
static_assert(MOUNT_ENGINE.offset + MOUNT_ENGINE.maxChars + 1 == MOUNT_DATA_LENGTH);

// The Windows-1250 text of bytes up to the first zero byte, as UTF-8.
std::string textOf(std::span<const uint8_t> bytes) {
    const auto end = std::find(bytes.begin(), bytes.end(), uint8_t{0});
    return cp1250ToUtf8(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), end - bytes.begin()));
}

// The bytes before the terminator, which is treated as 0 whatever it holds.
std::string readText(std::span<const uint8_t, MOUNT_DATA_LENGTH> p, textField_t field) {
    return textOf(p.subspan(field.offset, field.maxChars));
}

void writeText(std::array<uint8_t, MOUNT_DATA_LENGTH>& p, textField_t field,
               const std::string& text) {
    const std::string bytes = utf8ToCp1250(text, field.maxChars);
    std::copy(bytes.begin(), bytes.end(), p.begin() + field.offset);
}

}  // namespace

void devInfoFromFrame(std::span<const uint8_t, DEVINFO_LENGTH> p,
                      std::span<const uint8_t, DEVINFO_SERIAL_LENGTH> decipheredSerial,
                      devInfo_t& info) {
    const uint32_t version = getWord(&p[DEVINFO_VERSION]);
    info.m_version = version > VERSION_BIAS ? version - VERSION_BIAS : version;
    info.m_injCount = p[DEVINFO_INJ_COUNT];
    info.m_serial = textOf(decipheredSerial);
    info.m_prodDate = dayNumberToText(getWord(&p[DEVINFO_DATE]));
}

devFlags_t flagsFromFrame(std::span<const uint8_t, FLAGS_LENGTH> p) {
    return {getDword(&p[0]), getDword(&p[4]), getDword(&p[8])};
}

devStatistic_t statisticFromFrame(std::span<const uint8_t, STATISTIC_LENGTH> p) {
    return {getDword(&p[0]), getDword(&p[4])};
}

void mountDataFromFrame(std::span<const uint8_t, MOUNT_DATA_LENGTH> p, devInfo_t& info) {
    const uint16_t day = getWord(&p[MOUNT_DATE]);
    info.m_mountDate = day == 0 ? std::string() : dayNumberToText(day);
    info.m_mountService = readText(p, MOUNT_SERVICE);
    info.m_injSize = readText(p, MOUNT_INJ_SIZE);
    info.m_engine = readText(p, MOUNT_ENGINE);
}

std::array<uint8_t, MOUNT_DATA_LENGTH> mountDataToFrame(const devInfo_t& info) {
    std::array<uint8_t, MOUNT_DATA_LENGTH> p{};
    setWord(&p[MOUNT_DATE], textToDayNumber(info.m_mountDate));
    writeText(p, MOUNT_SERVICE, info.m_mountService);
    writeText(p, MOUNT_INJ_SIZE, info.m_injSize);
    writeText(p, MOUNT_ENGINE, info.m_engine);
    return p;
}
