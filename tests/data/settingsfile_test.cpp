/*
 * Exercises the settings file: writeSettingsFile and readSettingsFile, the CSettingsFile reader
 * and writer behind them, and the dialog-driven saveSettingsFile and loadSettingsFile. Each test
 * gets a fresh folder under /tmp, and most read tests first write a record with the real writer,
 * split the result into CRLF lines, edit them and join them back, so every case starts from the
 * exact format the writer produces. The tests pin the 53-line tab-separated layout, what the
 * reader tolerates and what fails a read without touching the record, how a save replaces a file,
 * the cause texts of refusals, value checking against the controller's limits and independence
 * from a decimal-comma locale. The operations run through recording hooks that log dialogs, wait
 * windows and errors in call order.
 */
#include "data/settingsfile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <langinfo.h>
#include <algorithm>
#include <array>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale>
#include <random>
#include <sstream>
#include <vector>

#include "data/cp1250.h"
#include "data/settingsframe.h"
#include "hooks/userhooks.h"
#include "multilang/translate.h"

namespace fs = std::filesystem;

// glibc 2.36 never frees the folder list it parses from LOCPATH when it loads a locale; the comma
// locale compiled for the test below is loaded that way. Read only by leak-checking builds.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer calls this function when it exists and ignores leaks whose stack holds a
    // function named on a line of the returned text.
    return "leak:__argz_add_sep\n";
}

namespace {

// Every field differs from the default record, so a round trip that drops or mixes up any field
// fails the comparison; the setup times run -25, -22, ... 32, none of them 0, and the service name
// holds non-ASCII letters for the encoding tests.
settings_t fullRecord() {
    settings_t s;
    s.m_timeStamp = "21-05-2006-14:03:59";
    auto& d = s.m_devInfo;
    d.m_version = 103;
    d.m_injCount = 4;
    d.m_serial = "or001";
    d.m_prodDate = "21/05/2006";
    d.m_mountDate = "01/01/2006";
    d.m_mountService = "Zakład Gaz-Łódź";
    d.m_injSize = "2,5";
    d.m_engine = "1598";
    d.m_flags = {3, 0, 40000};
    d.m_statistic = {1330, 46145};
    s.m_switchRPM = 1500;
    s.m_switchTempr = 40;
    s.m_rpmDivider = 2;
    s.m_switchDelay = 45;
    s.m_mainCorr = 1.275;
    s.m_pressureGain = 1.2;
    s.m_pressureRef = 105;
    s.m_switchPressure = 63;
    s.m_pressAverageCount = 1.5;
    s.m_engineSignalBehavior = 5;
    s.m_behaviorFlags = 3;
    s.m_pwmOffset = 3.5;
    s.m_pwm = 60;
    s.m_injectorWarmingImpulse = 2.1;
    s.m_minLPGTime = 0.3;
    s.m_injectorType = 3;
    s.m_lambdaType = 4;
    s.m_minVCC = 10.5;
    s.m_maxTemprInside = 90;
    for (size_t i = 0; i < SETUP_TIMES_COUNT; ++i) {
        s.m_setupTimes[i] = static_cast<double>(i) * 3 - 25;
    }
    return s;
}

// Binary mode keeps CR bytes as they are, which the CRLF splitting and the encoding tests rely on.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Splits at each CRLF: "a\r\nb\r\n" gives {"a", "b"}; text after the last break is reported as a
// failure and dropped.
std::vector<std::string> splitCrLf(const std::string& content) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = content.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(content.substr(start, end - start));
    }
    EXPECT_EQ(start, content.size()) << "text after the last line break";
    return lines;
}

// Every line, the last one too, ends in CRLF, as in the files the writer produces.
std::string joinCrLf(const std::vector<std::string>& lines) {
    std::string content;
    for (const auto& line : lines) {
        content += line + "\r\n";
    }
    return content;
}

// Each test gets its own folder from mkdtemp with the path car.ssf inside it; TearDown removes the
// folder with everything in it.
class SettingsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the Xs in place, so the pattern must be a writable array and not a
        // string literal.
        char pattern[] = "/tmp/orven-settingsfile-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
        m_path = m_dir / "car.ssf";
    }
    void TearDown() override {
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    // The file of a record, with its lines changed by edit.
    template <typename Edit>
    void writeEdited(const settings_t& record, Edit&& edit) {
        // The edit receives the lines without their CRLF; joinCrLf puts one back after each,
        // including the last.
        ASSERT_TRUE(writeSettingsFile(m_path.string(), record));
        auto lines = splitCrLf(readBytes(m_path));
        edit(lines);
        writeBytes(m_path, joinCrLf(lines));
    }

    fs::path m_dir;
    fs::path m_path;
};

TEST_F(SettingsFile, fullRecordRoundTrip) {
    const settings_t written = fullRecord();
    ASSERT_TRUE(writeSettingsFile(m_path.string(), written));
    settings_t read;
    ASSERT_TRUE(readSettingsFile(m_path.string(), read));
    EXPECT_EQ(read, written);
    EXPECT_EQ(fs::directory_iterator(m_dir)->path(), m_path);  // no temporary left behind
    // Together with the line above: after a successful write the folder holds car.ssf and nothing
    // else.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

TEST_F(SettingsFile, defaultRecordFileHasTheFixedLinesInOrder) {
    ASSERT_TRUE(writeSettingsFile(m_path.string(), settings_t{}));
    const auto lines = splitCrLf(readBytes(m_path));
    std::vector<std::string> expected = {
        "m_timeStamp\t",
        "m_devInfo.m_version\t0",
        "m_devInfo.m_injCount\t0",
        "m_devInfo.m_serial\t",
        "m_devInfo.m_prodDate\t",
        "m_devInfo.m_mountDate\t",
        "m_devInfo.m_mountService\t",
        "m_devInfo.m_injSize\t",
        "m_devInfo.m_engine\t",
        "m_devInfo.m_flags.flags1\t0",
        "m_devInfo.m_flags.flags2\t0",
        "m_devInfo.m_flags.clock\t0",
        "m_devInfo.m_statistic.gas\t0",
        "m_devInfo.m_statistic.lpg\t0",
        "m_switchRPM\t1200",
        "m_switchTempr\t35",
        "m_rpmDivider\t1",
        "m_switchDelay\t30",
        "m_mainCorr\t1",
        "m_pressureGain\t1",
        "m_pressureRef\t100",
        "m_switchPressure\t60",
        "m_pressAverageCount\t0.8",
        "m_engineSignalBehavior\t0",
        "m_behaviorFlags\t7",
        "m_pwmOffset\t4",
        "m_pwm\t50",
        "m_injectorWarmingImpulse\t1.8",
        "m_minLPGTime\t0",
        "m_injectorType\t1",
        "m_lambdaType\t1",
        "m_minVCC\t9",
        "m_maxTemprInside\t95",
    };
    // Setup time keys count from 1 to 20 while the record's array is indexed from 0, so
    // m_setupTimes[20] in the file is m_setupTimes[19] in the record.
    for (int i = 1; i <= 20; ++i) {
        expected.push_back("m_setupTimes[" + std::to_string(i) + "]\t0");
    }
    // 33 named lines plus 20 setup times; later tests index lines by this order, e.g. lines[14] is
    // m_switchRPM and lines[26] is m_pwm.
    ASSERT_EQ(lines.size(), 53u);
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(lines[24], "m_behaviorFlags\t7");  // line 25
}

TEST_F(SettingsFile, linesInAnyOrderLoadTheSameRecord) {
    writeEdited(fullRecord(), [](std::vector<std::string>& lines) {
        // A constant seed repeats the order on every run with the same standard library; reversing
        // the first ten lines afterwards moves those again.
        std::shuffle(lines.begin(), lines.end(), std::mt19937(2006));
        std::reverse(lines.begin(), lines.begin() + 10);
    });
    settings_t read;
    ASSERT_TRUE(readSettingsFile(m_path.string(), read));
    EXPECT_EQ(read, fullRecord());
}

TEST_F(SettingsFile, aMissingKeyFailsTheWholeReadAndLeavesTheRecordUntouched) {
    // Each edit takes away one required key: the last line, the first line, a key spelled in
    // another case (keys match case-sensitively) or a line with a space where the tab belongs,
    // which then has no key.
    const std::pair<const char*, void (*)(std::vector<std::string>&)> cases[] = {
        {"no twentieth setup time", [](std::vector<std::string>& l) { l.pop_back(); }},
        {"first line gone", [](std::vector<std::string>& l) { l.erase(l.begin()); }},
        {"key in other case", [](std::vector<std::string>& l) { l[14] = "m_switchrpm\t1500"; }},
        {"line without tab", [](std::vector<std::string>& l) { l[14] = "m_switchRPM 1500"; }},
    };
    for (const auto& [what, edit] : cases) {
        writeEdited(fullRecord(), edit);
        settings_t record;
        // A non-default value before the read shows that a failed read writes no field at all, not
        // even those it parsed before finding the gap.
        record.m_switchRPM = 999;
        const settings_t before = record;
        EXPECT_FALSE(readSettingsFile(m_path.string(), record)) << what;
        EXPECT_EQ(record, before) << what;
    }
}

TEST_F(SettingsFile, nothingAfterTheTabIsMissingButALineBreakIsAnEmptyValue) {
    ASSERT_TRUE(writeSettingsFile(m_path.string(), fullRecord()));
    std::string content = readBytes(m_path);
    // The last value is 32 (19 * 3 - 25), so dropping four bytes removes "32\r\n" and leaves the
    // key and its tab at the very end of the file.
    content.resize(content.size() - std::string("-\r\n").size() - 1);  // "...[20]\t" at the end
    ASSERT_TRUE(content.ends_with("m_setupTimes[20]\t"));
    writeBytes(m_path, content);
    settings_t record;
    // With no byte after the tab, the key counts as missing and the whole read fails.
    EXPECT_FALSE(readSettingsFile(m_path.string(), record));

    // A lone line feed ends the line, so the value is empty rather than missing and the read
    // succeeds.
    writeBytes(m_path, content + "\n");
    ASSERT_TRUE(readSettingsFile(m_path.string(), record));
    EXPECT_EQ(record.m_setupTimes[19], 0);  // an empty value is no number: 0
}

TEST_F(SettingsFile, theFirstLineOfAKeyWinsAndTheLastLineNeedsNoBreak) {
    writeEdited(fullRecord(), [](std::vector<std::string>& lines) {
        // Index 3 lies before the original m_switchRPM line, so the file has 900 first and 1500
        // later; the extra m_pwm goes after the original 60.
        lines.insert(lines.begin() + 3, "m_switchRPM\t900");
        lines.push_back("m_pwm\t10");
    });
    std::string content = readBytes(m_path);
    // Dropping the last two bytes leaves the appended m_pwm line without its CRLF; the read must
    // still succeed.
    content.resize(content.size() - 2);
    writeBytes(m_path, content);
    settings_t record;
    ASSERT_TRUE(readSettingsFile(m_path.string(), record));
    // Both duplicates lose to the earlier line: 900 wins over 1500, and 60 over the appended 10.
    EXPECT_EQ(record.m_switchRPM, 900);
    EXPECT_EQ(record.m_pwm, 60);
}

TEST_F(SettingsFile, valuesAreConvertedToTheirFields) {
    settings_t written = fullRecord();
    // A tab inside a text comes back intact, while CR and LF, tested below, do not.
    written.m_devInfo.m_mountService = "Auto\tGaz";
    written.m_devInfo.m_statistic.lpg = 1234567;
    ASSERT_TRUE(writeSettingsFile(m_path.string(), written));
    settings_t read;
    ASSERT_TRUE(readSettingsFile(m_path.string(), read));
    EXPECT_EQ(read.m_devInfo.m_mountService, "Auto\tGaz");
    // 1234567 comes back as 1234570: the file keeps six significant digits here.
    EXPECT_EQ(read.m_devInfo.m_statistic.lpg, 1234570u);

    // Indexes follow the default layout: 1 version, 9 flags1, 14 switch RPM, 16 RPM divider, 18
    // main correction, 24 behavior flags.
    writeEdited(fullRecord(), [](std::vector<std::string>& lines) {
        lines[16] = "m_rpmDivider\t2.5";                 // rounded
        lines[9] = "m_devInfo.m_flags.flags1\t-4";       // clamped, not wrapped
        lines[24] = "m_behaviorFlags\t300";              // clamped to a byte
        lines[14] = "m_switchRPM\t  1300 rpm";           // leading number
        lines[18] = "m_mainCorr\tabc";                   // no number: 0
        lines[1] = "m_devInfo.m_version\t1.23457e+006";  // three exponent digits
    });
    ASSERT_TRUE(readSettingsFile(m_path.string(), read));
    // 2.5 became 3 and not the even 2, so halves round up here.
    EXPECT_EQ(read.m_rpmDivider, 3);
    EXPECT_EQ(read.m_devInfo.m_flags.flags1, 0u);
    EXPECT_EQ(read.m_behaviorFlags, 255);
    EXPECT_EQ(read.m_switchRPM, 1300);
    EXPECT_EQ(read.m_mainCorr, 0);
    EXPECT_EQ(read.m_devInfo.m_version, 1234570u);
}

TEST_F(SettingsFile, lineBreaksInsideATextCannotForgeAnotherKey) {
    settings_t written = fullRecord();
    // The serial tries to end its own line early and start a forged m_switchRPM line.
    written.m_devInfo.m_serial = "or\r\nm_switchRPM\t9999";
    ASSERT_TRUE(writeSettingsFile(m_path.string(), written));
    settings_t read;
    ASSERT_TRUE(readSettingsFile(m_path.string(), read));
    EXPECT_EQ(read.m_switchRPM, 1500);
    // Each of CR and LF became one space, so the text stays on its line and m_switchRPM keeps
    // 1500.
    EXPECT_EQ(read.m_devInfo.m_serial, "or  m_switchRPM\t9999");
}

TEST_F(SettingsFile, aWindows1250FileWithCrLfIsReadAsUtf8) {
    ASSERT_TRUE(writeSettingsFile(m_path.string(), fullRecord()));
    const std::string cp1250 = utf8ToCp1250(readBytes(m_path));
    // Before reading, the converted file must really hold the service line in the single-byte
    // encoding, ending in CRLF.
    ASSERT_NE(cp1250.find("m_devInfo.m_mountService\tZak\xB3"
                          "ad Gaz-\xA3\xF3"
                          "d\x9F\r\n"),
              std::string::npos);
    writeBytes(m_path, cp1250);
    settings_t read;
    ASSERT_TRUE(readSettingsFile(m_path.string(), read));
    // The reader turns the single-byte text back into the UTF-8 letters of the record.
    EXPECT_EQ(read, fullRecord());
    EXPECT_EQ(read.m_devInfo.m_mountService, "Zakład Gaz-Łódź");
}

TEST_F(SettingsFile, aByteOrderMarkAndPlainLineFeedsAreAccepted) {
    ASSERT_TRUE(writeSettingsFile(m_path.string(), fullRecord()));
    std::string content = readBytes(m_path);
    // Every CR is removed and a UTF-8 byte order mark is put in front.
    content.erase(std::remove(content.begin(), content.end(), '\r'), content.end());
    writeBytes(m_path, "\xEF\xBB\xBF" + content);
    settings_t read;
    ASSERT_TRUE(readSettingsFile(m_path.string(), read));
    EXPECT_EQ(read, fullRecord());
}

// The reader takes 511 characters at a time: the rest of a longer line is a line of its own.
TEST_F(SettingsFile, linesLongerThan511CharactersReadAsSeveral) {
    const std::string key = "m_devInfo.m_mountService\t";
    std::string letters;
    // The key has 25 characters, so 486 two-byte letters (972 bytes) bring the line to exactly 511
    // characters, and "m_switchRPM\t777" starts the next piece.
    for (size_t i = 0; i < 511 - key.size(); ++i) {
        letters += "ł";  // two bytes, one character
    }
    writeEdited(fullRecord(), [&](std::vector<std::string>& lines) {
        lines[6] = key + letters + "m_switchRPM\t777";
    });
    settings_t read;
    ASSERT_TRUE(readSettingsFile(m_path.string(), read));
    EXPECT_EQ(read.m_devInfo.m_mountService, letters);
    // The split-off piece comes before the real m_switchRPM line at index 14, so as the first line
    // of that key its 777 wins.
    EXPECT_EQ(read.m_switchRPM, 777);
}

TEST_F(SettingsFile, aFailedWriteLeavesTheOldFileAsItWas) {
    ASSERT_TRUE(writeSettingsFile(m_path.string(), fullRecord()));
    const std::string good = readBytes(m_path);

    // Writes beyond 200 bytes fail as on a full disk.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 200 bytes is less than a default record's file of 53 lines, so the write must fail partway.
    small.rlim_cur = 200;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit and the signal are restored right after this call and before any check, so later
    // writes in this test and in TearDown run unlimited.
    const bool written = writeSettingsFile(m_path.string(), settings_t{});
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    EXPECT_EQ(readBytes(m_path), good);
    // A single entry: the partly written file did not stay beside the old one.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

TEST_F(SettingsFile, unwritablePlacesFailTheWrite) {
    // A folder named like a settings file and a path whose parent folder does not exist can be
    // neither written nor read, and an absent file cannot be read.
    fs::create_directory(m_dir / "folder.ssf");
    EXPECT_FALSE(writeSettingsFile((m_dir / "folder.ssf").string(), fullRecord()));
    EXPECT_FALSE(writeSettingsFile((m_dir / "missing" / "car.ssf").string(), fullRecord()));
    settings_t record;
    EXPECT_FALSE(readSettingsFile((m_dir / "folder.ssf").string(), record));
    EXPECT_FALSE(readSettingsFile((m_dir / "none.ssf").string(), record));
}

TEST_F(SettingsFile, replacingKeepsPermissionsAndWritesThroughALink) {
    writeBytes(m_path, "old");
    // The mode is set explicitly so the final check can see whether the replacement kept it.
    ASSERT_EQ(::chmod(m_path.c_str(), 0600), 0);
    const fs::path link = m_dir / "link.ssf";
    fs::create_symlink(m_path, link);
    // Saving through the link must replace its target, leave the link a link and give the new
    // content mode 0600 again.
    ASSERT_TRUE(writeSettingsFile(link.string(), fullRecord()));
    EXPECT_TRUE(fs::is_symlink(link));
    settings_t read;
    ASSERT_TRUE(readSettingsFile(m_path.string(), read));
    EXPECT_EQ(read, fullRecord());
    struct stat info {};
    ASSERT_EQ(::stat(m_path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

// Only a regular file is replaced; a device, a pipe or a folder is refused with its cause and
// stays what it was.
TEST_F(SettingsFile, savingRefusesWhatIsNoRegularFile) {
    const fs::path fifo = m_dir / "pipe.ssf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path device = m_dir / "null.ssf";
    // Creating a character device usually needs privileges, so that case is added only when mknod
    // succeeded.
    const bool haveDevice = ::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    fs::create_directory(m_dir / "folder.ssf");
    struct case_t {
        fs::path path;
        mode_t kind;
        std::string cause;
    };
    std::vector<case_t> cases{{fifo, S_IFIFO, "to nie jest zwykły plik"},
                              {m_dir / "folder.ssf", S_IFDIR, "to jest katalog"}};
    if (haveDevice) {
        cases.push_back({device, S_IFCHR, "to nie jest zwykły plik"});
    }
    for (const case_t& c : cases) {
        std::string problem;
        // The optional third argument receives the cause of a refusal.
        EXPECT_FALSE(writeSettingsFile(c.path.string(), fullRecord(), &problem)) << c.path;
        EXPECT_EQ(problem, c.cause) << c.path;
        struct stat info {};
        // lstat describes the path itself, so the check sees whether the writer put another kind
        // of file in its place.
        ASSERT_EQ(::lstat(c.path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & S_IFMT, c.kind) << c.path;
    }
}

// A file with a second name keeps it, and a file of another owner keeps its owner and group.
TEST_F(SettingsFile, savingKeepsHardLinksAndTheOwner) {
    writeBytes(m_path, "old");
    const fs::path second = m_dir / "second.ssf";
    fs::create_hard_link(m_path, second);
    // chown to another owner works only with privileges; without them the owner check below is
    // skipped.
    const bool asRoot = ::geteuid() == 0 && ::chown(m_path.c_str(), 4321, 4322) == 0;
    ASSERT_TRUE(writeSettingsFile(m_path.string(), fullRecord()));
    settings_t read;
    ASSERT_TRUE(readSettingsFile(second.string(), read));
    EXPECT_EQ(read, fullRecord());
    // Both names still lead to the same file and the folder holds just these two, so the new
    // content went into the existing file and not into a new one under one name.
    EXPECT_TRUE(fs::equivalent(m_path, second));
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 2);

    // With the second name gone, the owner and group check below runs on a file with a single
    // name.
    fs::remove(second);
    ASSERT_TRUE(writeSettingsFile(m_path.string(), settings_t{}));
    struct stat info {};
    ASSERT_EQ(::stat(m_path.c_str(), &info), 0);
    if (asRoot) {
        EXPECT_EQ(info.st_uid, 4321u);
        EXPECT_EQ(info.st_gid, 4322u);
    }
    ASSERT_TRUE(readSettingsFile(m_path.string(), read));
    EXPECT_EQ(read, settings_t{});
}

// Every refused read says why; a file far larger than any settings file is refused before it is
// read, even when it starts with a whole record.
TEST_F(SettingsFile, refusedReadsGiveTheirCause) {
    ASSERT_TRUE(writeSettingsFile(m_path.string(), fullRecord()));
    const fs::path large = m_dir / "large.ssf";
    // The full record followed by 70 KiB of line feeds: the record at its start would read, so the
    // refusal rests on the size alone.
    writeBytes(large, readBytes(m_path) + std::string(70 * 1024, '\n'));
    const fs::path fifo = m_dir / "pipe.ssf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(m_dir / "folder.ssf");
    const struct {
        fs::path path;
        std::string cause;
    } cases[] = {
        {m_dir / "none.ssf", "plik nie istnieje"},
        {m_dir / "folder.ssf", "to jest katalog"},
        {fifo, "to nie jest zwykły plik"},
        {large, "plik jest za duży na plik ustawień"},
    };
    for (const auto& c : cases) {
        settings_t record;
        std::string problem;
        EXPECT_FALSE(readSettingsFile(c.path.string(), record, &problem)) << c.path;
        EXPECT_EQ(problem, c.cause) << c.path;
        // Each refused read leaves the record at its defaults.
        EXPECT_EQ(record, settings_t{});
    }
    // Root passes permission checks, so a file with mode 0 is unreadable only to other users.
    if (::geteuid() != 0) {
        ASSERT_EQ(::chmod(m_path.c_str(), 0), 0);
        settings_t record;
        std::string problem;
        EXPECT_FALSE(readSettingsFile(m_path.string(), record, &problem));
        EXPECT_EQ(problem, "brak uprawnień do pliku");
    }
}

// What the controller's frame gives back on reading loads again (tick times of byte 255 read as
// 6.4 ms, an erased engine period as a speed under 100 rpm); values that are no number or would
// be clamped are refused naming their line.
TEST_F(SettingsFile, checkValuesAcceptsWhatReadingGivesAndRefusesTheRest) {
    std::array<uint8_t, SETTINGS_LENGTH> erased;
    erased.fill(0xFF);
    settings_t fromController = fullRecord();
    // fromController gets the values settingsFromFrame makes of an all-0xFF frame; the cases below
    // write its minimum LPG time and switch RPM back as text.
    settingsFromFrame(erased, fromController);
    const struct {
        const char* key;
        std::string value;
        std::string refused;  // empty: accepted
    } cases[] = {
        {"m_pwmOffset", "6.4", ""},
        {"m_pwmOffset", "6.375", ""},
        {"m_minLPGTime", formatSettingsNumber(fromController.m_minLPGTime), ""},
        {"m_switchRPM", formatSettingsNumber(fromController.m_switchRPM), ""},
        {"m_pwmOffset", "7", "wartość poza zakresem"},
        {"m_pwm", "abc", "wartość nie jest liczbą"},
        {"m_pwm", "", "wartość nie jest liczbą"},
        {"m_pwm", "1e999", "wartość nie jest liczbą"},
        {"m_pwm", "50x", "wartość nie jest liczbą"},
        {"m_pwm", "nan", "wartość nie jest liczbą"},
        {"m_setupTimes[3]", "156", "wartość poza zakresem"},
    };
    for (const auto& c : cases) {
        // Only a line starting with the key and a tab is replaced; rfind at 0 is a prefix test,
        // and the tab keeps m_pwm from matching m_pwmOffset.
        writeEdited(fullRecord(), [&](std::vector<std::string>& lines) {
            for (std::string& line : lines) {
                if (line.rfind(std::string(c.key) + "\t", 0) == 0) {
                    line = std::string(c.key) + "\t" + c.value;
                }
            }
        });
        CSettingsFile file;
        // false opens the file to read it; the next test passes true before writing.
        ASSERT_TRUE(file.open(m_path.string(), false));
        // checkValues is stricter than readSettingsFile, which above took "abc" as 0, clamped 300
        // to 255 and took 1300 from "  1300 rpm".
        const std::string refused = file.checkValues();
        if (c.refused.empty()) {
            EXPECT_EQ(refused, "") << c.key << "=" << c.value;
        } else {
            // A refusal reads "wiersz N: key=value: cause"; 156 is refused for a setup time
            // because setup times travel as the value plus 100 in one byte, which makes 155 the
            // largest.
            EXPECT_NE(refused.find(std::string(c.key) + "=" + c.value + ": " + c.refused),
                      std::string::npos)
                << refused;
            // The message must begin with the line word, not merely contain it.
            EXPECT_EQ(refused.rfind("wiersz ", 0), 0u) << refused;
        }
    }
}

TEST_F(SettingsFile, anUnfinishedWriteIsDiscarded) {
    writeBytes(m_path, "old");
    {
        CSettingsFile file;
        ASSERT_TRUE(file.open(m_path.string(), true));
        // The writer is destroyed after one number without finishing; the old file must stay and
        // no temporary may remain.
        EXPECT_TRUE(file.writeNumber("m_switchRPM", 1200));
    }
    EXPECT_EQ(readBytes(m_path), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

// A German or Polish desktop uses a decimal comma; the file must not. The C library gets the
// locale for this thread (uselocale), C++ streams a global locale whose numbers use a comma.
class SettingsFileUnderCommaLocale : public SettingsFile {
  protected:
    struct commaNumpunct : std::numpunct<char> {
        // Streams take the decimal point from this facet, so a stream-based writer would print
        // 0,8.
        char do_decimal_point() const override { return ','; }
    };

    void SetUp() override {
        SettingsFile::SetUp();
        m_locale = findCommaLocale();
        if (m_locale == nullptr) {
            GTEST_SKIP() << "no locale with a decimal comma exists and none can be compiled "
                            "(localedef or its de_DE source missing)";
        }
        ::uselocale(m_locale);
        // The locale takes ownership of the facet, whose reference count starts at 0, and deletes
        // it when no locale uses it.
        std::locale::global(std::locale(std::locale::classic(), new commaNumpunct));
    }
    void TearDown() override {
        if (m_locale != nullptr) {
            ::uselocale(LC_GLOBAL_LOCALE);
            ::freelocale(m_locale);
            std::locale::global(std::locale::classic());
        }
        ::unsetenv("LOCPATH");
        SettingsFile::TearDown();
    }

    // Returns a locale whose decimal point is a comma, or null; the caller owns it and must free
    // it.
    static locale_t withComma(const char* name) {
        const locale_t locale = ::newlocale(LC_ALL_MASK, name, locale_t{});
        // A name can load yet use a point, so the radix character itself decides; a rejected
        // locale is freed.
        if (locale != nullptr && std::string(::nl_langinfo_l(RADIXCHAR, locale)) == ",") {
            return locale;
        }
        if (locale != nullptr) {
            ::freelocale(locale);
        }
        return nullptr;
    }

    // One the system has, else de_DE compiled into the test's folder.
    locale_t findCommaLocale() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "pl_PL.UTF-8", "pl_PL.utf8"}) {
            if (const locale_t locale = withComma(name)) {
                return locale;
            }
        }
        const fs::path folder = m_dir / "locales";
        fs::create_directory(folder);
        const std::string command = "localedef -i de_DE -f UTF-8 '" +
                                    (folder / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        // system returns -1 only when no shell could be started; a failing localedef shows up
        // instead as withComma returning null below.
        if (std::system(command.c_str()) == -1) {
            return nullptr;
        }
        ::setenv("LOCPATH", folder.c_str(), 1);
        // newlocale also searches the LOCPATH set just above, so the locale compiled into the
        // test's folder is found.
        return withComma("de_DE.UTF-8");
    }

    locale_t m_locale = nullptr;
};

TEST_F(SettingsFileUnderCommaLocale, numbersStillUseAPoint) {
    char printed[16];
    std::snprintf(printed, sizeof printed, "%g", 0.8);
    // Both checks confirm the comma locale is really active for C formatting and for streams
    // before the writer is judged.
    ASSERT_STREQ(printed, "0,8") << "the locale is not in effect";
    std::ostringstream streamed;
    streamed << 0.8;
    ASSERT_EQ(streamed.str(), "0,8");

    ASSERT_TRUE(writeSettingsFile(m_path.string(), fullRecord()));
    const std::string content = readBytes(m_path);
    EXPECT_NE(content.find("m_mainCorr\t1.275\r\n"), std::string::npos);
    EXPECT_NE(content.find("m_pressAverageCount\t1.5\r\n"), std::string::npos);
    EXPECT_EQ(std::count(content.begin(), content.end(), ','), 1);  // the injector size "2,5"

    settings_t read;
    ASSERT_TRUE(readSettingsFile(m_path.string(), read));
    EXPECT_EQ(read, fullRecord());
}

// Records the dialogs and messages the operations show; the dialog answers with a set path.
class RecordingHooks : public IUserHooks {
  public:
    struct dialog_t {
        bool save;
        std::string title, folder, filter, extension;
    };

    // Starts empty, which the cancelled tests leave as the dialog's answer.
    std::string answer;
    std::vector<dialog_t> dialogs;
    // One entry per hook call in call order, so tests can check what showed and in which sequence.
    std::vector<std::string> events;

    std::string chooseFile(bool save, const std::string& title, const std::string& folder,
                           const std::string& filter, const std::string& extension) override {
        dialogs.push_back({save, title, folder, filter, extension});
        events.push_back("dialog");
        return answer;
    }
    void showWait(const std::string& text) override { events.push_back("wait: " + text); }
    void closeWait() override { events.push_back("close wait"); }
    void showError(const std::string& text) override { events.push_back("error: " + text); }
};

class SettingsFileOperations : public SettingsFile {
  protected:
    void SetUp() override {
        SettingsFile::SetUp();
        // Messages and dialog titles are compared with their Polish texts.
        setCurrentLanguage(LANG_PL);
        ::setenv("XDG_DATA_HOME", m_dir.c_str(), 1);
        // The dialogs' default folder lies under XDG_DATA_HOME, here the test's folder; the empty
        // last component adds the trailing separator the folder argument has.
        m_folder = (m_dir / "ORVEN" / "Settings" / "").string();
        fs::create_directories(m_folder);
    }
    void TearDown() override {
        ::unsetenv("XDG_DATA_HOME");
        SettingsFile::TearDown();
    }

    // Each operation must open exactly one dialog, in the default folder, for .ssf files.
    void expectDialog(bool save, const char* title) {
        ASSERT_EQ(m_hooks.dialogs.size(), 1u);
        const auto& d = m_hooks.dialogs[0];
        EXPECT_EQ(d.save, save);
        EXPECT_EQ(d.title, title);
        EXPECT_EQ(d.folder, m_folder);
        EXPECT_EQ(d.filter, "Settings file (*.ssf)|*.ssf|");
        EXPECT_EQ(d.extension, "ssf");
    }

    RecordingHooks m_hooks;
    std::string m_folder;
};

// "%d-%m-%Y-%H:%M:%S": digits where the pattern has 9.
bool isTimeStamp(const std::string& text) {
    // Each 9 stands for one digit; every other character must match exactly, and the length must
    // be the same.
    const std::string pattern = "99-99-9999-99:99:99";
    if (text.size() != pattern.size()) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (pattern[i] == '9' ? !digit : text[i] != pattern[i]) {
            return false;
        }
    }
    return true;
}

TEST_F(SettingsFileOperations, saveStampsTheRecordAndWritesIt) {
    settings_t record = fullRecord();
    m_hooks.answer = m_folder + "car";  // the default extension is added
    // 0 means saved; the file gets the ssf extension because the answer has none.
    EXPECT_EQ(saveSettingsFile(record, m_hooks), 0);
    expectDialog(true, "Zapisz jako");
    EXPECT_TRUE(isTimeStamp(record.m_timeStamp)) << record.m_timeStamp;
    // Saving shows no wait window: the dialog is the only event.
    EXPECT_EQ(m_hooks.events, std::vector<std::string>{"dialog"});
    settings_t read;
    ASSERT_TRUE(readSettingsFile(m_folder + "car.ssf", read));
    EXPECT_EQ(read, record);
}

TEST_F(SettingsFileOperations, cancelledSaveKeepsTheStampAndSaysNothing) {
    settings_t record = fullRecord();
    // An empty answer cancels: 4 is returned and nothing but the dialog is shown.
    EXPECT_EQ(saveSettingsFile(record, m_hooks), 4);
    EXPECT_TRUE(isTimeStamp(record.m_timeStamp));
    EXPECT_EQ(m_hooks.events, std::vector<std::string>{"dialog"});
}

TEST_F(SettingsFileOperations, saveToAnUnwritablePlaceShowsTheError) {
    settings_t record;
    m_hooks.answer = (m_dir / "missing" / "car.ssf").string();
    // A failed write also returns 4; the error text adds the cause to a fixed prefix.
    EXPECT_EQ(saveSettingsFile(record, m_hooks), 4);
    EXPECT_EQ(
        m_hooks.events,
        (std::vector<std::string>{
            "dialog",
            "error: Nie można wpisać ustawień do pliku z danymi samochodu: katalog nie istnieje"}));
}

TEST_F(SettingsFileOperations, loadReadsTheFileUnderTheWaitWindow) {
    ASSERT_TRUE(writeSettingsFile(m_folder + "car.ssf", fullRecord()));
    m_hooks.answer = m_folder + "car.ssf";
    settings_t record;
    // 0 means loaded; the wait window opens after the dialog and closes once the read is done.
    EXPECT_EQ(loadSettingsFile(record, m_hooks), 0);
    expectDialog(false, "Otwórz");
    EXPECT_EQ(record, fullRecord());
    EXPECT_EQ(m_hooks.events, (std::vector<std::string>{
                                  "dialog", "wait: Wczytywanie ustawień z pliku", "close wait"}));
}

TEST_F(SettingsFileOperations, cancelledOrFailedLoadLeavesTheRecord) {
    settings_t record;
    record.m_switchRPM = 999;
    const settings_t before = record;
    // A cancelled load returns 2, unlike the 4 of a cancelled save.
    EXPECT_EQ(loadSettingsFile(record, m_hooks), 2);
    EXPECT_EQ(m_hooks.events, std::vector<std::string>{"dialog"});

    // The file holds only the first key, so the error names the next one in the layout,
    // m_devInfo.m_version.
    writeBytes(m_folder + "broken.ssf", "m_timeStamp\t01-01-2006-10:00:00\r\n");
    m_hooks.answer = m_folder + "broken.ssf";
    m_hooks.events.clear();
    EXPECT_EQ(loadSettingsFile(record, m_hooks), 2);
    EXPECT_EQ(record, before);
    // The wait window closes before the error is shown.
    EXPECT_EQ(m_hooks.events, (std::vector<std::string>{
                                  "dialog", "wait: Wczytywanie ustawień z pliku", "close wait",
                                  "error: Nie można wczytać ustawień z pliku: brak wiersza "
                                  "m_devInfo.m_version"}));
}

// A file with a value that is no number or cannot go to the controller as it stands is refused
// naming its line and key; the record is untouched.
TEST_F(SettingsFileOperations, loadRefusesAValueTheControllerCannotTake) {
    ASSERT_TRUE(writeSettingsFile(m_folder + "car.ssf", fullRecord()));
    auto lines = splitCrLf(readBytes(m_folder + "car.ssf"));
    // lines[26] is the 27th line, the number the message gives.
    lines[26] = "m_pwm\tabc";
    writeBytes(m_folder + "car.ssf", joinCrLf(lines));
    m_hooks.answer = m_folder + "car.ssf";
    settings_t record;
    EXPECT_EQ(loadSettingsFile(record, m_hooks), 2);
    // The record stays at its defaults: the file is refused before any field is set.
    EXPECT_EQ(record, settings_t{});
    EXPECT_EQ(m_hooks.events.back(),
              "error: Nie można wczytać ustawień z pliku: wiersz 27: m_pwm=abc: wartość nie jest "
              "liczbą");
}

}  // namespace
