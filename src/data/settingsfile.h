// A settings file: one car's whole settings record as text, one line per field, the key, a tab
// and the value, lines ending in CR LF. Numbers are written locale-independently in general
// notation with 6 significant digits. Files are written in UTF-8; a file that is not valid UTF-8
// was written on Windows and is read as Windows-1250.
//
// Writing goes to a temporary file beside the target that replaces it only when every line is
// on disk, so a failed save never destroys the file that was there. Only a regular file is ever
// replaced; its owner, group and permissions are kept, and a file with several names (or whose
// owner cannot be kept) is rewritten in place once the new content is safely on disk. Files
// over 64 kB are refused before they are read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/settings.h"
#include "data/settingsnumber.h"

class IUserHooks;

class CSettingsFile {
  public:
    CSettingsFile() = default;
    // An open file is closed; a write not finished with close() is discarded.
    ~CSettingsFile();
    CSettingsFile(const CSettingsFile&) = delete;
    CSettingsFile& operator=(const CSettingsFile&) = delete;

    // For writing the file is created or emptied (on close); for reading it is read whole.
    // On success the path is remembered. A file already open is closed first.
    bool open(const std::string& path, bool forWriting);
    // Closes the file and clears the path. After writing, false means the lines could not all
    // be stored and the file is as it was before.
    bool close();
    const std::string& path() const { return m_path; }
    // Why the last open or close failed, in the user's language; empty when it did not.
    const std::string& problem() const { return m_problem; }

    // Append one line; true when it was written.
    bool writeNumber(std::string_view key, double value);
    bool writeText(std::string_view key, std::string_view text);

    // The value of the first line with this key. A key without a line, or whose line ends right
    // after the tab, is missing (false).
    bool readText(std::string_view key, std::string& text) const;
    // The value as a decimal number; a value that is no number reads as 0.
    bool readNumber(std::string_view key, double& value) const;

    // The 53 lines of a record in their fixed order.
    bool writeRecord(const settings_t& record);
    // Every field by its key; fails at the first missing key, leaving record untouched.
    bool readRecord(settings_t& record) const;
    // "missing line KEY" for the first key of a record the file lacks; empty when none.
    std::string missingLine() const;
    // Whether the file may be applied to a controller: every number line holds one number and
    // every setting lies within CSettingsLimits. Empty when so, otherwise the first offending
    // line as "line N: KEY=VALUE: cause" in the user's language.
    std::string checkValues() const;

  private:
    bool openForWriting(const std::string& path);
    bool openForReading(const std::string& path);
    bool writeLine(std::string_view key, std::string_view value);
    void splitLines(std::string_view content);
    void discardWrite();
    bool rewriteInPlace();

    std::string m_path;
    bool m_writing = false;
    bool m_writeFailed = false;
    int m_fd = -1;           // the temporary file while writing
    std::string m_tempPath;  // while writing
    bool m_inPlace = false;  // the target is rewritten rather than replaced
    std::string m_written;   // what was written, when it goes in place
    std::string m_problem;
    std::vector<std::string> m_lines;  // while reading: UTF-8, each with its line break if any
};

// The current local time as a saved record's time stamp, "%d-%m-%Y-%H:%M:%S".
std::string settingsTimeStamp();

// The whole record to and from a file at path; on failure problem, when given, gets the cause.
bool writeSettingsFile(const std::string& path, const settings_t& record,
                       std::string* problem = nullptr);
bool readSettingsFile(const std::string& path, settings_t& record, std::string* problem = nullptr);

// Results of the two operations below.
inline constexpr int SETTINGS_FILE_OK = 0;
inline constexpr int SAVE_SETTINGS_FAILED = 4;
inline constexpr int LOAD_SETTINGS_FAILED = 2;

// Stamps record with the local time (kept even on cancel), asks for a file in the settings
// folder and writes the record to it. 0, or 4 on cancel or failure (failure with an error box).
int saveSettingsFile(settings_t& record, IUserHooks& hooks);
// Asks for a file in the settings folder and reads it into record under a wait window. 0, or 2
// on cancel or failure (failure with an error box giving the cause; record then untouched). A
// file that checkValues refuses fails.
int loadSettingsFile(settings_t& record, IUserHooks& hooks);
