/*
 * Builds raw controller frames with setWord and setDword and decodes them with the frame readers.
 * devInfoFromFrame is checked for version, injector count, serial and production date.
 * flagsFromFrame and statisticFromFrame are checked for their words. The test also checks the
 * mount-data frame mountDataToFrame writes and mountDataFromFrame reads: a day number, then three
 * Windows-1250 texts at fixed offsets, each followed by a zero byte. Round trips check that Polish
 * letters survive.
 */
#include "data/devinfoframe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using serial_t = std::array<uint8_t, DEVINFO_SERIAL_LENGTH>;

// Copies at most the array size and leaves the rest zero. strlen stops at the first NUL, so "a\0b"
// copies only "a".
serial_t serialOf(const char* text) {
    serial_t s{};
    std::memcpy(s.data(), text, std::min(std::strlen(text), s.size()));
    return s;
}

TEST(DevInfoFrame, versionCountSerialAndProductionDate) {
    struct case_t {
        uint16_t version;
        uint16_t day;
        uint8_t injCount;
        serial_t serial;
        uint32_t expectedVersion;
        const char* expectedDate;
        const char* expectedSerial;
    };
    // The cases show the version rule: 40103 gives 103 and 65535 gives 25535, while 40000 and 256
    // are kept. A full 16-byte serial with no zero is read whole, a serial is cut at its first
    // zero, and Windows-1250 bytes come out as UTF-8.
    const case_t cases[] = {
        {40103, 0, 4, serialOf("or001"), 103, "01/04/2004", "or001"},
        {40000, 365, 6, serialOf("0123456789abcdef"), 40000, "01/04/2005", "0123456789abcdef"},
        {40001, 640, 8, serialOf("a\0b"), 1, "01/01/2006", "a"},
        {256, 780, 8, serialOf(""), 256, "21/05/2006", ""},
        {65535, 1, 0,
         serialOf("Nr \xA3\xF3"
                  "d\x9F"),
         25535, "02/04/2004", "Nr Łódź"},
    };
    for (const auto& c : cases) {
        std::array<uint8_t, DEVINFO_LENGTH> p{};
        setWord(&p[0], c.day);
        setWord(&p[2], c.version);
        p[4] = c.injCount;
        p[6] = 0x5A;  // still enciphered: must not be used
        devInfo_t info;
        // Decoding the device frame must leave the mounting fields as they were.
        info.m_mountService = "kept";
        devInfoFromFrame(p, c.serial, info);
        EXPECT_EQ(info.m_version, c.expectedVersion) << c.version;
        EXPECT_EQ(info.m_injCount, c.injCount);
        EXPECT_EQ(info.m_prodDate, c.expectedDate);
        EXPECT_EQ(info.m_serial, c.expectedSerial);
        EXPECT_EQ(info.m_mountService, "kept");
    }
}

// The flags frame holds three 32-bit words at offsets 0, 4 and 8, and the counter frame holds two
// words at 0 and 4.
TEST(DevInfoFrame, flagsAndCountersInWordOrder) {
    std::array<uint8_t, FLAGS_LENGTH> flags{};
    setDword(&flags[0], 100000);
    setDword(&flags[4], 0xDEADBEEF);
    setDword(&flags[8], 32768);
    const devFlags_t f = flagsFromFrame(flags);
    EXPECT_EQ(f.flags1, 100000u);
    EXPECT_EQ(f.flags2, 0xDEADBEEFu);
    EXPECT_EQ(f.clock, 32768u);

    std::array<uint8_t, STATISTIC_LENGTH> counters{};
    setDword(&counters[0], 1330);
    setDword(&counters[4], 46145);
    const devStatistic_t st = statisticFromFrame(counters);
    EXPECT_EQ(st.gas, 1330u);
    EXPECT_EQ(st.lpg, 46145u);
}

using mountFrame_t = std::array<uint8_t, MOUNT_DATA_LENGTH>;

// Raw bytes, zeros included, so fixed-width fields can be compared whole.
std::string bytesAt(const mountFrame_t& p, size_t offset, size_t count) {
    return std::string(reinterpret_cast<const char*>(&p[offset]), count);
}

TEST(MountDataFrame, textsGoOutAsWindows1250WithinTheirLimits) {
    struct case_t {
        const char* date;
        const char* service;
        const char* injSize;
        const char* engine;
        uint16_t day;
        std::string serviceBytes;  // 23 bytes
        std::string injSizeBytes;  // 5 bytes
        std::string engineBytes;   // 5 bytes
    };
    // Layout: the day at 0, the service name in 23 bytes at 2, the injector size in 5 at 26 and
    // the engine in 5 at 32, each followed by a zero byte. Longer texts are cut to their field, as
    // with "123456" becoming "12345". A date that does not parse, such as "bad", is stored as day
    // 0.
    const case_t cases[] = {
        {"", "", "", "", 0, std::string(23, '\0'), std::string(5, '\0'), std::string(5, '\0')},
        {"01/01/2006", "Zakład Gaz-Łódź", "2,5", "1598", 640,
         std::string("Zak\xB3"
                     "ad Gaz-\xA3\xF3"
                     "d\x9F") +
             std::string(8, '\0'),
         std::string("2,5\0\0", 5), std::string("1598\0", 5)},
        {"21/05/2006", "Świętokrzyskie Auto-Gaz Sp.", "ĄĆĘŁŃÓ", "123456", 780,
         "\x8Cwi\xEAtokrzyskie Auto-Gaz", "\xA5\xC6\xCA\xA3\xD1", "12345"},
        {"bad", "x", "", "", 0, std::string("x") + std::string(22, '\0'), std::string(5, '\0'),
         std::string(5, '\0')},
    };
    for (const auto& c : cases) {
        devInfo_t info;
        info.m_mountDate = c.date;
        info.m_mountService = c.service;
        info.m_injSize = c.injSize;
        info.m_engine = c.engine;
        const mountFrame_t p = mountDataToFrame(info);
        EXPECT_EQ(getWord(&p[0]), c.day) << c.service;
        EXPECT_EQ(bytesAt(p, 2, 23), c.serviceBytes) << c.service;
        EXPECT_EQ(p[25], 0);
        EXPECT_EQ(bytesAt(p, 26, 5), c.injSizeBytes) << c.injSize;
        EXPECT_EQ(p[31], 0);
        EXPECT_EQ(bytesAt(p, 32, 5), c.engineBytes) << c.engine;
        EXPECT_EQ(p[37], 0);
    }
}

// No field holds a zero byte, so each text is read only up to its field width. Day 0 clears a date
// that was set before.
TEST(MountDataFrame, readingForcesTheTerminatorsAndDayZeroIsNoDate) {
    mountFrame_t p{};
    p.fill('A');
    setWord(&p[0], 0);
    devInfo_t info;
    info.m_mountDate = "01/01/2006";
    mountDataFromFrame(p, info);
    EXPECT_EQ(info.m_mountDate, "");
    EXPECT_EQ(info.m_mountService, std::string(23, 'A'));
    EXPECT_EQ(info.m_injSize, std::string(5, 'A'));
    EXPECT_EQ(info.m_engine, std::string(5, 'A'));
}

// Every text fits its field, so every text must come back exactly.
TEST(MountDataFrame, polishTextsSurviveTheRoundTrip) {
    devInfo_t info;
    info.m_mountDate = "21/05/2006";
    info.m_mountService = "Zakład Gaz-Łódź żółć";
    info.m_injSize = "2,5ó";
    info.m_engine = "1598";
    devInfo_t back;
    mountDataFromFrame(mountDataToFrame(info), back);
    EXPECT_EQ(back.m_mountDate, info.m_mountDate);
    EXPECT_EQ(back.m_mountService, info.m_mountService);
    EXPECT_EQ(back.m_injSize, info.m_injSize);
    EXPECT_EQ(back.m_engine, info.m_engine);
}

}  // namespace
