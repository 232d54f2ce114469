/*
 * Reads and writes settings files, which are text files of one "key<TAB>value" line per field, in
 * the key order that visitFields fixes for writing, reading, finding a missing line and checking
 * values. Reading loads the whole file, refuses folders, devices and files over 64 kB, converts
 * text that is not valid UTF-8 from CP1250, drops a UTF-8 byte order mark and splits the text into
 * lines. Writing goes through open(path, true), the write calls and close(): lines go to a fresh
 * temporary file beside the target. close then syncs it and either renames it over the target or,
 * when the old file's ownership cannot be taken over, rewrites the target from the collected
 * bytes. The load and save helpers at the end add the file dialog, error messages and, for
 * loading, strict number and range checks.
 */
#include "data/settingsfile.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <random>
#include <system_error>
#include <type_traits>

#include "data/cp1250.h"
#include "data/openfile.h"
#include "data/settingslimits.h"
#include "data/units.h"
#include "link/userhooks.h"
#include "multilang/translate.h"
#include "platform/fileio.h"
#include "platform/folders.h"
#include "platform/systemerror.h"

namespace {

// The reader takes lines of at most this many characters; a longer line reads as several.
constexpr size_t MAX_LINE_CHARS = 511;
// A settings file holds about 1.5 kB; anything this large is not one.
constexpr uint64_t MAX_FILE_SIZE = 64 * 1024;
// General format with six significant digits: 0.1234567 is written as "0.123457" and 1234567 as
// "1.23457e+06".
constexpr int SIGNIFICANT_DIGITS = 6;

constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

// Tests the same characters as isspace in the C locale, without its locale dependence or its
// undefined behaviour on negative char values.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

size_t skipDigits(std::string_view text, size_t i) {
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    return i;
}

// A fresh file beside target that nobody else uses; -1 when none can be made.
int createTempBeside(const std::string& target, std::string& tempPath) {
    // Up to 100 random names are tried. Only a name that already exists is retried; any other
    // failure returns -1 at once, leaving errno for the caller to explain.
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        // The name is the target's path plus a dot, eight hex digits and "~", so the temporary
        // file lies in the same folder and can be renamed over the target.
        std::snprintf(suffix, sizeof suffix, ".%08x~", static_cast<unsigned>(random()));
        tempPath = target + suffix;
        const int fd = fileio::createNew(tempPath);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// Rounded to the nearest integer and clamped into T, so that a stray value cannot wrap around.
template <typename T>
T toInteger(double value) {
    // NaN and anything that rounds to zero or below give 0, and anything at or above T's maximum
    // gives the maximum. For uint8_t, 2.6 gives 3, -4 gives 0 and 300 gives 255.
    if (std::isnan(value)) {
        return 0;
    }
    const double r = roundHalfAway(value);
    if (r <= 0) {
        return 0;
    }
    if (r >= static_cast<double>(std::numeric_limits<T>::max())) {
        return std::numeric_limits<T>::max();
    }
    return static_cast<T>(r);
}

// Calls visit(key, field) for every line of the file in its order; stops at the first false.
template <typename Record, typename Visitor>
bool visitFields(Record& s, Visitor&& visit) {
    // One template serves both const records (writing) and mutable ones (reading), because visit
    // receives each field by reference.
    auto& d = s.m_devInfo;
    // && stops at the first visit that returns false. Writing always returns true, so every line
    // is written; reading stops at the first line it cannot read.
    bool ok =
        visit("m_timeStamp", s.m_timeStamp) && visit("m_devInfo.m_version", d.m_version) &&
        visit("m_devInfo.m_injCount", d.m_injCount) && visit("m_devInfo.m_serial", d.m_serial) &&
        visit("m_devInfo.m_prodDate", d.m_prodDate) &&
        visit("m_devInfo.m_mountDate", d.m_mountDate) &&
        visit("m_devInfo.m_mountService", d.m_mountService) &&
        visit("m_devInfo.m_injSize", d.m_injSize) && visit("m_devInfo.m_engine", d.m_engine) &&
        visit("m_devInfo.m_flags.flags1", d.m_flags.flags1) &&
        visit("m_devInfo.m_flags.flags2", d.m_flags.flags2) &&
        visit("m_devInfo.m_flags.clock", d.m_flags.clock) &&
        visit("m_devInfo.m_statistic.gas", d.m_statistic.gas) &&
        visit("m_devInfo.m_statistic.lpg", d.m_statistic.lpg) &&
        visit("m_switchRPM", s.m_switchRPM) && visit("m_switchTempr", s.m_switchTempr) &&
        visit("m_rpmDivider", s.m_rpmDivider) && visit("m_switchDelay", s.m_switchDelay) &&
        visit("m_mainCorr", s.m_mainCorr) && visit("m_pressureGain", s.m_pressureGain) &&
        visit("m_pressureRef", s.m_pressureRef) && visit("m_switchPressure", s.m_switchPressure) &&
        visit("m_pressAverageCount", s.m_pressAverageCount) &&
        visit("m_engineSignalBehavior", s.m_engineSignalBehavior) &&
        visit("m_behaviorFlags", s.m_behaviorFlags) && visit("m_pwmOffset", s.m_pwmOffset) &&
        visit("m_pwm", s.m_pwm) && visit("m_injectorWarmingImpulse", s.m_injectorWarmingImpulse) &&
        visit("m_minLPGTime", s.m_minLPGTime) && visit("m_injectorType", s.m_injectorType) &&
        visit("m_lambdaType", s.m_lambdaType) && visit("m_minVCC", s.m_minVCC) &&
        visit("m_maxTemprInside", s.m_maxTemprInside);
    for (size_t i = 0; ok && i < SETUP_TIMES_COUNT; ++i) {
        // Setup-time keys are one-based, m_setupTimes[1] to m_setupTimes[SETUP_TIMES_COUNT], while
        // the array is indexed from 0.
        ok = visit("m_setupTimes[" + std::to_string(i + 1) + "]", s.m_setupTimes[i]);
    }
    return ok;
}

// The cause of a failed open or read in the user's words.
std::string causeOfErrno(int err) {
    switch (err) {
        case ENOENT:
            return translate("plik nie istnieje");
        case EACCES:
        case EPERM:
            return translate("brak uprawnień do pliku");
        case EISDIR:
            return translate("to jest katalog");
        case EFBIG:
            return translate("plik jest za duży na plik ustawień");
        default:
            // Any other code is left to the platform's own message for it.
            return systemErrorText(static_cast<uint32_t>(err));
    }
}

// Why a file of this kind cannot be a settings file; empty for a regular file.
std::string causeOfKind(const fileStatus_t& info) {
    if (info.directory) {
        return translate("to jest katalog");
    }
    if (!info.regular) {
        return translate("to nie jest zwykły plik");
    }
    return {};
}

std::string settingsFilter() {
    return translate("Settings file (*.ssf)|*.ssf|");
}

constexpr const char* SETTINGS_EXTENSION = "ssf";

}  // namespace

// Local time as day-month-year-hour:minute:second, with dashes between the date parts and before
// the time.
std::string settingsTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%d-%m-%Y-%H:%M:%S", &local);
    return text;
}

std::string formatSettingsNumber(double value) {
    // Also true for -0.0, which the assignment turns into +0 so that it is written as "0".
    if (value == 0) {
        value = 0;  // no "-0"
    }
    char text[64];
    // 64 bytes hold any double in this format at six significant digits, so to_chars does not run
    // out of room here.
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general,
                                      SIGNIFICANT_DIGITS);
    return std::string(text, result.ptr);
}

// A lenient reader: it skips leading blanks, takes a sign, digits with an optional fraction, and
// an exponent only when digits follow it, then ignores the rest. " 12.5abc" gives 12.5, "1e" gives
// 1, "-.5" gives -0.5, and "abc" or "." give 0.
double parseSettingsNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    // The sign is handled here because from_chars accepts no leading '+'; from_chars only sees the
    // unsigned digits.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const size_t start = i;
    const size_t intEnd = skipDigits(text, i);
    size_t end = intEnd;
    bool digits = intEnd > start;
    if (end < text.size() && text[end] == '.') {
        const size_t fracEnd = skipDigits(text, end + 1);
        digits = digits || fracEnd > end + 1;
        end = fracEnd;
    }
    if (!digits) {
        return 0;
    }
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        size_t e = end + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) {
            ++e;
        }
        const size_t expEnd = skipDigits(text, e);
        if (expEnd > e) {
            end = expEnd;
        }
    }
    double value = 0;
    const auto result =
        std::from_chars(text.data() + start, text.data() + end, value, std::chars_format::general);
    // An out-of-range value such as "1e999" fails in from_chars and is read as 0.
    if (result.ec != std::errc()) {
        return 0;
    }
    return negative ? -value : value;
}

CSettingsFile::~CSettingsFile() {
    // A write that was never closed is thrown away: its temporary file is removed and the target
    // keeps its old content.
    if (m_writing) {
        discardWrite();
    }
}

bool CSettingsFile::open(const std::string& path, bool forWriting) {
    // Closing first commits any write still in progress and drops the lines of an earlier read, so
    // one object can be reopened.
    close();
    return forWriting ? openForWriting(path) : openForReading(path);
}

bool CSettingsFile::openForWriting(const std::string& path) {
    std::error_code ec;
    m_problem.clear();
    // Write through a link to the file it names rather than replacing the link.
    std::string target = path;
    if (std::filesystem::is_symlink(path, ec)) {
        // weakly_canonical follows the whole chain of links. m_path becomes the real file, so
        // close renames over that file and not over the link.
        target = std::filesystem::weakly_canonical(path, ec).string();
        if (ec) {
            m_problem = causeOfErrno(ec.value());
            return false;
        }
    }
    fileStatus_t old;
    // fileio::status returns whether anything exists at target.
    const bool exists = fileio::status(target, old);
    if (exists) {
        // A device, a pipe or a folder is never replaced by a file.
        if (std::string kind = causeOfKind(old); !kind.empty()) {
            m_problem = std::move(kind);
            return false;
        }
        // A file the user may not write stays as it is, although its folder would allow the
        // replacement.
        if (!fileio::writable(target)) {
            m_problem = causeOfErrno(errno);
            return false;
        }
    }
    // createTempBeside sets m_tempPath even when it fails, which is why it is cleared below.
    m_fd = createTempBeside(target, m_tempPath);
    if (m_fd < 0) {
        // A new file is missing nothing but its folder.
        m_problem = errno == ENOENT ? translate("katalog nie istnieje") : causeOfErrno(errno);
        m_tempPath.clear();
        return false;
    }
    m_inPlace = false;
    if (exists) {
        // The replacement keeps the permissions, the owner and the group of the file it
        // replaces. A file with other names, or whose owner cannot be kept, is rewritten in
        // place instead, once the whole new content is safely in the temporary file.
        m_inPlace = !fileio::takeOver(m_fd, old);
    }
    // From here on writeLine accepts lines; close commits them to m_path, and discardWrite or the
    // destructor drops them.
    m_written.clear();
    m_writing = true;
    m_writeFailed = false;
    m_path = target;
    return true;
}

bool CSettingsFile::openForReading(const std::string& path) {
    m_problem.clear();
    // Non-blocking, so that a named pipe chosen by mistake cannot hang the program.
    const int fd = fileio::openForReading(path);
    if (fd < 0) {
        m_problem = causeOfErrno(errno);
        return false;
    }
    fileStatus_t info;
    std::string content;
    if (!fileio::status(fd, info)) {
        m_problem = causeOfErrno(errno);
    } else if (std::string kind = causeOfKind(info); !kind.empty()) {
        m_problem = std::move(kind);
    } else if (info.size > MAX_FILE_SIZE) {
        // Refused before a byte is read: a huge file must cost neither time nor memory.
        m_problem = causeOfErrno(EFBIG);
    } else if (!fileio::readAll(fd, content, MAX_FILE_SIZE)) {
        // It grew while being read.
        m_problem = causeOfErrno(errno != 0 ? errno : EFBIG);
    }
    // The descriptor is closed on every path, whether or not a problem was found.
    fileio::close(fd);
    if (!m_problem.empty()) {
        return false;
    }
    // Any content that is not valid UTF-8 is taken to be CP1250 as a whole and converted before
    // lines are split.
    if (!isValidUtf8(content)) {
        content = cp1250ToUtf8(content);
    }
    std::string_view text = content;
    if (text.starts_with(UTF8_BOM)) {
        text.remove_prefix(UTF8_BOM.size());
    }
    // m_path is set only after a successful read, so a failed open leaves the object with no path
    // and no lines.
    splitLines(text);
    m_path = path;
    return true;
}

void CSettingsFile::splitLines(std::string_view content) {
    // Each line keeps its '\n'; only a CR directly before LF is dropped, and a lone CR stays
    // inside the line. A piece cut by the length limit has no '\n', which checkValues uses to
    // count file lines.
    m_lines.clear();
    std::string line;
    size_t chars = 0;
    for (size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        // A CR LF pair is one line break, as a Windows text-mode read sees it.
        if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n') {
            continue;
        }
        line += c;
        // Counts characters, not bytes: every byte that is not a UTF-8 continuation byte
        // (10xxxxxx) starts a new character.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++chars;
        }
        const bool lineEnds = c == '\n';
        // Cut a long line only at a character boundary.
        const bool full = chars >= MAX_LINE_CHARS &&
                          (i + 1 >= content.size() ||
                           (static_cast<unsigned char>(content[i + 1]) & 0xC0) != 0x80);
        if (lineEnds || full) {
            m_lines.push_back(std::move(line));
            line.clear();
            chars = 0;
        }
    }
    if (!line.empty()) {
        m_lines.push_back(std::move(line));
    }
}

// Leaves m_problem as it is, so the cause of a failed write can still be read after the discard.
void CSettingsFile::discardWrite() {
    if (m_fd >= 0) {
        fileio::close(m_fd);
        m_fd = -1;
    }
    fileio::remove(m_tempPath);
    m_tempPath.clear();
    m_writing = false;
    m_path.clear();
}

bool CSettingsFile::close() {
    bool ok = true;
    if (m_writing) {
        // The data is synced before the descriptor is closed and before the rename, so the target
        // is never replaced by content still in the cache.
        ok = !m_writeFailed && fileio::sync(m_fd);
        if (!ok && !m_writeFailed && m_problem.empty()) {
            m_problem = causeOfErrno(errno);  // a full disk may show only now
        }
        ok = fileio::close(m_fd) && ok;
        m_fd = -1;
        // && skips the commit when syncing or closing failed. In place, the temporary file is
        // removed only after the rewrite succeeds.
        ok = ok && (m_inPlace ? rewriteInPlace() : fileio::replace(m_tempPath, m_path));
        if (ok) {
            if (m_inPlace) {
                fileio::remove(m_tempPath);
            }
            // Syncs the folder so that the rename itself is durable.
            fileio::syncFolder(std::filesystem::path(m_path).parent_path());
            m_tempPath.clear();
            m_writing = false;
        } else {
            if (m_problem.empty()) {
                m_problem = translate("błąd zapisu");
            }
            // Any failure drops the temporary file and the path, leaving the first cause found (or
            // a generic write error) in m_problem.
            discardWrite();
        }
    }
    // For a file opened for reading, close only drops its lines and returns true.
    m_lines.clear();
    m_path.clear();
    return ok;
}

bool CSettingsFile::rewriteInPlace() {
    // Truncates the existing file and writes the collected bytes into it, so its inode, names,
    // owner and permissions stay as they were.
    const int fd = fileio::openTruncated(m_path);
    if (fd < 0) {
        m_problem = causeOfErrno(errno);
        return false;
    }
    const bool ok = fileio::writeAll(fd, m_written) && fileio::sync(fd);
    return fileio::close(fd) && ok;
}

bool CSettingsFile::writeLine(std::string_view key, std::string_view value) {
    if (!m_writing) {
        return false;
    }
    std::string line;
    line.reserve(key.size() + value.size() + 3);
    // Lines end in CR LF, e.g. key m_pwm with value 50 gives "m_pwm\t50\r\n". Reading folds the
    // pair back into a single '\n'.
    line.append(key).append("\t").append(value).append("\r\n");
    if (!fileio::writeAll(m_fd, line)) {
        // The first failure names the cause (a full disk).
        if (!m_writeFailed && m_problem.empty()) {
            m_problem = causeOfErrno(errno);
        }
        m_writeFailed = true;
        return false;
    }
    // Bytes are collected only for an in-place rewrite; a renamed temporary file needs no copy.
    if (m_inPlace) {
        m_written += line;
    }
    return true;
}

bool CSettingsFile::writeNumber(std::string_view key, double value) {
    return writeLine(key, formatSettingsNumber(value));
}

bool CSettingsFile::writeText(std::string_view key, std::string_view text) {
    // A line break inside a text would end the line early and could pass the rest off as a line
    // of another key.
    std::string oneLine(text);
    // A tab is kept: readText splits at the first tab only, so it stays part of the value.
    for (char& c : oneLine) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return writeLine(key, oneLine);
}

bool CSettingsFile::readText(std::string_view key, std::string& text) const {
    // The first line with the key wins, and later duplicates are ignored. A line without a tab
    // never matches.
    for (const std::string& line : m_lines) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos || std::string_view(line).substr(0, tab) != key) {
            continue;
        }
        std::string_view value = std::string_view(line).substr(tab + 1);
        // An empty value counts as missing: readRecord fails on it and missingLine names its key.
        if (value.empty()) {
            return false;
        }
        if (value.back() == '\n') {
            value.remove_suffix(1);
        }
        text = value;
        return true;
    }
    return false;
}

// Lenient parse: "abc" reads as 0 and still returns true. Only loadSettingsFile's checkValues
// refuses such a value.
bool CSettingsFile::readNumber(std::string_view key, double& value) const {
    std::string text;
    if (!readText(key, text)) {
        return false;
    }
    value = parseSettingsNumber(text);
    return true;
}

bool CSettingsFile::writeRecord(const settings_t& record) {
    bool ok = true;
    // The visitor always returns true, so every field is written even after a failure. The first
    // failure is latched in m_writeFailed and reported by close.
    visitFields(record, [&](std::string_view key, const auto& field) {
        using field_t = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<field_t, std::string>) {
            ok = writeText(key, field) && ok;
        } else {
            // Integer fields are written through double, which holds every value of their ranges
            // exactly.
            ok = writeNumber(key, static_cast<double>(field)) && ok;
        }
        return true;
    });
    return ok;
}

bool CSettingsFile::readRecord(settings_t& record) const {
    // Works on a copy, so record is changed only when every line was read. On failure it keeps all
    // its old values.
    settings_t read = record;
    const bool ok = visitFields(read, [&](std::string_view key, auto& field) {
        using field_t = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<field_t, std::string>) {
            return readText(key, field);
        } else {
            double value = 0;
            if (!readNumber(key, value)) {
                return false;
            }
            if constexpr (std::is_same_v<field_t, double>) {
                field = value;
            } else {
                // Integer fields are rounded and clamped by toInteger, e.g. 300 in a uint8_t field
                // is stored as 255.
                field = toInteger<field_t>(value);
            }
            return true;
        }
    });
    if (ok) {
        record = std::move(read);
    }
    return ok;
}

std::string CSettingsFile::missingLine() const {
    // probe is a default record used only for the field types and the key order. The first key
    // without a usable line is reported.
    settings_t probe;
    std::string missing;
    visitFields(probe, [&](std::string_view key, auto&) {
        std::string text;
        if (!readText(key, text)) {
            missing = translate("brak wiersza") + " " + std::string(key);
            return false;
        }
        return true;
    });
    return missing;
}

std::string CSettingsFile::checkValues() const {
    settings_t probe;
    std::string refused;
    // Only numeric fields are checked, each against its first line (the one readText uses), and
    // the walk stops at the first refused value.
    visitFields(probe, [&](std::string_view key, auto& field) {
        if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::string>) {
            return true;
        } else {
            // lineNumber counts lines that end in '\n', so the pieces of a long line cut by
            // splitLines share the number of their file line.
            size_t lineNumber = 1;
            for (const std::string& line : m_lines) {
                const size_t tab = line.find('\t');
                if (tab != std::string::npos && std::string_view(line).substr(0, tab) == key) {
                    std::string_view value = std::string_view(line).substr(tab + 1);
                    if (!value.empty() && value.back() == '\n') {
                        value.remove_suffix(1);
                    }
                    double number = 0;
                    const settingLimit_t* limit = CSettingsLimits::find(key);
                    std::string cause;
                    if (!parseSettingsNumberStrictly(value, number)) {
                        cause = translate("wartość nie jest liczbą");
                    } else if (limit && !CSettingsLimits::inside(*limit, number)) {
                        cause = translate("wartość poza zakresem") + " " +
                                formatSettingsNumber(limit->minimum) + ".." +
                                formatSettingsNumber(limit->maximum);
                    }
                    if (!cause.empty()) {
                        refused = translate("wiersz") + " " + std::to_string(lineNumber) + ": " +
                                  std::string(key) + "=" + std::string(value) + ": " + cause;
                    }
                    return cause.empty();
                }
                if (!line.empty() && line.back() == '\n') {
                    ++lineNumber;
                }
            }
            return true;  // a missing line is readRecord's to report
        }
    });
    return refused;
}

// A strict reader: the whole text, trimmed of blanks at both ends, must be one finite number with
// at most one sign. " 12.5 " gives 12.5, while "12,5", "+-3", "inf" and "1e999" are refused.
bool parseSettingsNumberStrictly(std::string_view text, double& value) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would also take "inf", "nan" and a second sign.
    if (text.empty() || !(isDigit(text.front()) || text.front() == '.')) {
        return false;
    }
    double parsed = 0;
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), parsed, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() ||
        !std::isfinite(parsed)) {
        return false;
    }
    // value is written only on success; on failure the caller's variable keeps what it held.
    value = negative ? -parsed : parsed;
    return true;
}

bool writeSettingsFile(const std::string& path, const settings_t& record, std::string* problem) {
    CSettingsFile file;
    bool ok = file.open(path, true);
    if (ok) {
        // The result is not needed: a failed line sets m_writeFailed, which makes close return
        // false.
        file.writeRecord(record);
        ok = file.close();
    }
    if (!ok && problem) {
        *problem = file.problem();
    }
    return ok;
}

// Unlike loadSettingsFile, values are not checked against their limits. On failure record keeps
// its old content, because readRecord works on a copy.
bool readSettingsFile(const std::string& path, settings_t& record, std::string* problem) {
    CSettingsFile file;
    std::string why;
    if (!file.open(path, false)) {
        why = file.problem();
    } else if (!file.readRecord(record)) {
        why = file.missingLine();
    }
    if (!why.empty() && problem) {
        *problem = why;
    }
    return why.empty();
}

int saveSettingsFile(settings_t& record, IUserHooks& hooks) {
    // The time stamp is set before the dialog, so record carries the new stamp even when the user
    // cancels or the write fails.
    record.m_timeStamp = settingsTimeStamp();
    const COpenFile dialog(settingsFolder().string(), settingsFilter(), SETTINGS_EXTENSION, true);
    const std::string path = dialog.show(hooks);
    if (path.empty()) {
        return SAVE_SETTINGS_FAILED;
    }
    if (std::string problem; !writeSettingsFile(path, record, &problem)) {
        hooks.showError(translate("Nie można wpisać ustawień do pliku z danymi samochodu") +
                        (problem.empty() ? "" : ": " + problem));
        return SAVE_SETTINGS_FAILED;
    }
    return SETTINGS_FILE_OK;
}

int loadSettingsFile(settings_t& record, IUserHooks& hooks) {
    const COpenFile dialog(settingsFolder().string(), settingsFilter(), SETTINGS_EXTENSION, false);
    const std::string path = dialog.show(hooks);
    if (path.empty()) {
        return LOAD_SETTINGS_FAILED;
    }
    hooks.showWait(translate("Wczytywanie ustawień z pliku"));
    // A file is applied to the controller only when every value can go there as it stands.
    CSettingsFile file;
    // Reading, the missing-line search and the value check all work on this copy. record is
    // replaced only when all three pass.
    settings_t loaded = record;
    std::string problem;
    if (!file.open(path, false)) {
        problem = file.problem();
    } else if (!file.readRecord(loaded)) {
        problem = file.missingLine();
    } else {
        problem = file.checkValues();
    }
    // The wait message is closed before any error is shown, so the two never overlap.
    hooks.closeWait();
    if (!problem.empty()) {
        hooks.showError(translate("Nie można wczytać ustawień z pliku") +
                        (problem.empty() ? "" : ": " + problem));
        return LOAD_SETTINGS_FAILED;
    }
    record = std::move(loaded);
    return SETTINGS_FILE_OK;
}
