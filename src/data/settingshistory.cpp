/*
 * Keeps one folder of settings snapshot files per controller serial, each file named by its time
 * stamp and operation. store writes a freshly stamped record plus extra lines through
 * CSettingsFile, under a name from freeName that sorts after every existing file. After that, trim
 * deletes files from the middle of the history until the folder fits a size limit. list turns file
 * names back into an id, a display time and an operation, newest first. read loads a file and
 * validates it, including the optional level-sensor thresholds. Because the stamp leads each name,
 * sorting names sorts snapshots by time.
 */
#include "data/settingshistory.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "data/settingsfile.h"
#include "multilang/translate.h"
#include "platform/folders.h"

namespace {

// The same extension names new files in freeName and filters the folder in snapshotFiles.
const char* const EXTENSION = ".ssf";

// Line n of the thresholds holds byte n - 1 of the sensor block as the controller orders it:
// T4 first.
std::string thresholdKey(size_t threshold) {
    // For example, threshold 0 gets key "m_levelSensor[4]" and threshold 3 gets
    // "m_levelSensor[1]".
    return "m_levelSensor[" + std::to_string(4 - threshold) + "]";
}

// The thresholds of a snapshot file: none, all four, or the cause why the lines are damaged.
std::string readThresholds(const CSettingsFile& file,
                           std::optional<snapshotThresholds_t>& thresholds) {
    // Counts the lines found and remembers the last absent key. A damaged value returns at once
    // with its line, so it is reported ahead of any absent one. For example, if only the [4] and
    // [3] lines exist, present ends at 2 and the cause names the [1] line.
    snapshotThresholds_t values{};
    size_t present = 0;
    std::string missing;
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string key = thresholdKey(i);
        std::string text;
        if (!file.readText(key, text)) {
            missing = translate("brak wiersza") + " " + key;
            continue;
        }
        ++present;
        double number = 0;
        std::string cause;
        if (!parseSettingsNumberStrictly(text, number)) {
            cause = translate("wartość nie jest liczbą");
        } else if (number != static_cast<double>(static_cast<long long>(number))) {
            cause = translate("wartość nie jest liczbą całkowitą");
        } else if (number < 0 || number > 255) {
            cause = translate("wartość poza zakresem") + " 0..255";
        }
        if (!cause.empty()) {
            return key + "=" + text + ": " + cause;
        }
        values[i] = static_cast<uint8_t>(number);
    }
    // A file with no threshold lines at all is valid and simply carries no thresholds.
    if (present == 0) {
        thresholds.reset();
        return {};
    }
    if (present < values.size()) {
        return missing;
    }
    thresholds = values;
    return {};
}

// A serial number as one folder name: no separators, no dots at the start, never empty.
std::string folderName(const std::string& serial) {
    // Only ASCII letters, digits, '-' and '_' survive, so "AB.12/3" becomes "AB_12_3", and each
    // byte of a multi-byte character becomes its own '_'.
    std::string name;
    for (char c : serial) {
        const bool safe = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                          (c >= 'a' && c <= 'z') || c == '-' || c == '_';
        name += safe ? c : '_';
    }
    return name.empty() ? std::string("unknown") : name;
}

// "2026-12-13_04-41-09.123": sorts as time does.
std::string stampOf(int64_t milliseconds) {
    // Every field is zero-padded to a fixed width, so comparing two stamps as strings orders them
    // as times.
    const time_t seconds = static_cast<time_t>(milliseconds / 1000);
    tm local{};
    localtime_r(&seconds, &local);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d_%02d-%02d-%02d.%03d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(milliseconds % 1000));
    return text;
}

int64_t nowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The error_code overload leaves an absent or unreadable folder as an empty list instead of
// throwing. Sorting full paths inside one folder sorts by file name, and so by stamp.
std::vector<std::filesystem::path> snapshotFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec) && entry.path().extension() == EXTENSION) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

CSettingsHistory::CSettingsHistory(const std::string& serial, const std::filesystem::path& root)
    : m_folder(root / folderName(serial)) {}

std::filesystem::path CSettingsHistory::defaultRoot() {
    return dataFolder() / "History";
}

std::filesystem::path CSettingsHistory::freeName(const std::string& operation) const {
    // A new snapshot sorts after every one there, also within one millisecond or when the clock
    // was set back: then it takes the newest one's time with a "z" added ("z" sorts after "_").
    const auto files = snapshotFiles(m_folder);
    std::string stamp = stampOf(nowMilliseconds());
    if (!files.empty()) {
        const std::string newest = files.back().filename().string();
        // Position 10 is the underscore between date and time, so searching from 11 finds the one
        // before the operation. For example, "…09.123_load.ssf" yields the stamp "…09.123".
        const std::string newestStamp = newest.substr(0, newest.find('_', 11));
        if (stamp <= newestStamp) {
            // Repeated collisions stack the suffix, as in "…123z" and then "…123zz", each sorting
            // after the one before.
            stamp = newestStamp + "z";
        }
    }
    return m_folder / (stamp + "_" + operation + EXTENSION);
}

bool CSettingsHistory::store(const settings_t& record, const std::string& operation,
                             const snapshotLines_t& extra, uintmax_t limit,
                             std::string* problem) const {
    // Every failure path goes through this lambda, which stores the cause only when the caller
    // asked for it.
    const auto failed = [problem](std::string cause) {
        if (problem) {
            *problem = std::move(cause);
        }
        return false;
    };
    std::error_code ec;
    // This succeeds without error when the folder already exists.
    std::filesystem::create_directories(m_folder, ec);
    if (ec) {
        return failed(ec.message());
    }
    // The caller's record is copied, so its own time stamp is left as it was.
    settings_t stamped = record;
    stamped.m_timeStamp = settingsTimeStamp();
    CSettingsFile file;
    if (!file.open(freeName(operation).string(), true)) {
        return failed(file.problem());
    }
    bool written = file.writeRecord(stamped);
    for (const auto& [key, value] : extra) {
        // The write is called before the && so that every extra line is still attempted after an
        // earlier line failed.
        written = file.writeText(key, value) && written;
    }
    if (!written) {
        return failed(file.problem());  // the destructor discards the unfinished file
    }
    if (!file.close()) {
        return failed(file.problem());
    }
    // Trimming runs only after a successful save, and its removal errors are ignored.
    trim(limit);
    return true;
}

bool CSettingsHistory::read(const std::filesystem::path& path, snapshotContent_t& content,
                            std::string* problem) {
    CSettingsFile file;
    // The result is filled in a local, so content changes only when every check below has passed.
    snapshotContent_t read;
    std::string why;
    if (!file.open(path.string(), false)) {
        why = file.problem();
    } else if (!file.readRecord(read.record)) {
        why = file.missingLine();
    } else if (why = file.checkValues(); why.empty()) {
        why = readThresholds(file, read.thresholds);
    }
    if (!why.empty()) {
        if (problem) {
            *problem = why;
        }
        return false;
    }
    content = std::move(read);
    return true;
}

snapshotLines_t CSettingsHistory::thresholdLines(const snapshotThresholds_t& thresholds) {
    snapshotLines_t lines;
    for (size_t line = 0; line < thresholds.size(); ++line) {
        const size_t threshold = thresholds.size() - 1 - line;
        lines.emplace_back(thresholdKey(threshold), std::to_string(thresholds[threshold]));
    }
    return lines;
}

std::string CSettingsHistory::operationName(const std::string& operation) {
    static const std::pair<const char*, const char*> NAMES[] = {
        {"settings", "Zmiana ustawień"},   {"setup-times", "Zmiana korekty czasów"},
        {"mounting", "Dane montażowe"},    {"level-sensor", "Czujnik poziomu LPG"},
        {"load", "Wczytanie z pliku"},     {"factory", "Ustawienia fabryczne"},
        {"restore", "Przywrócenie kopii"}, {"autocal", "Autokalibracja"},
    };
    // An unknown operation code is shown as it stands.
    for (const auto& [code, polish] : NAMES) {
        if (operation == code) {
            return translate(polish);
        }
    }
    return operation;
}

std::vector<snapshot_t> CSettingsHistory::list() const {
    std::vector<snapshot_t> snapshots;
    const auto files = snapshotFiles(m_folder);
    // Iterating in reverse gives the newest snapshot first.
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        snapshot_t snapshot;
        snapshot.path = *it;
        const std::string stem = it->stem().string();
        // A name without an operation has no second underscore, so the whole stem becomes the
        // stamp and the operation is left empty.
        const size_t split = stem.find('_', 11);
        std::string stamp = stem.substr(0, std::min(split, stem.size()));
        // Only a stamp long enough to hold the seconds is reformatted; a shorter one is shown raw.
        if (stamp.size() >= 19) {
            // "2026-12-13_04-41-09.123" shown as "2026-12-13 04:41:09".
            stamp = stamp.substr(0, 10) + " " + stamp.substr(11, 2) + ":" + stamp.substr(14, 2) +
                    ":" + stamp.substr(17, 2);
        }
        // The id is the raw stamp, which freeName keeps unique within the folder.
        snapshot.id = stem.substr(0, std::min(split, stem.size()));
        snapshot.time = stamp;
        snapshot.operation = split == std::string::npos ? std::string() : stem.substr(split + 1);
        snapshots.push_back(std::move(snapshot));
    }
    if (!snapshots.empty()) {
        // After the reversal, the last entry is the oldest file.
        snapshots.back().asFound = true;  // trim never drops it
    }
    return snapshots;
}

std::optional<snapshot_t> CSettingsHistory::find(const std::string& id) const {
    for (snapshot_t& snapshot : list()) {
        // An empty id never matches, even against a file whose stem yields an empty stamp.
        if (!id.empty() && snapshot.id == id) {
            return std::move(snapshot);
        }
    }
    return std::nullopt;
}

void CSettingsHistory::trim(uintmax_t limit) const {
    const auto files = snapshotFiles(m_folder);
    std::error_code ec;
    uintmax_t total = 0;
    std::vector<uintmax_t> sizes;
    for (const auto& file : files) {
        const uintmax_t size = std::filesystem::file_size(file, ec);
        // A file whose size cannot be read counts as 0 bytes.
        sizes.push_back(ec ? 0 : size);
        total += sizes.back();
    }
    // The first snapshot and the newest one stay whatever the total.
    for (size_t i = 1; i + 1 < files.size() && total > limit; ++i) {
        // The loop removes files oldest-first among those between the first and the newest, and
        // stops once the total fits. A failed removal leaves the total unchanged and moves on. For
        // example, four files of 4 with limit 10: 16 becomes 12, then 8, and the loop stops.
        if (std::filesystem::remove(files[i], ec)) {
            total -= sizes[i];
        }
    }
}
