/*
 * Writes a recording file in the background. The constructor writes the "#" lines and the column
 * line at once, then starts a writer thread. add stamps each sample with the time since
 * construction and queues it; the thread takes the whole queue under the lock and writes it as
 * record lines outside the lock. After a write fails, writing stops, the reason is kept for
 * failure(), and further samples are counted as dropped. The destructor lets the thread write
 * whatever is queued before the file is closed.
 */
#include "diag/samplerecorder.h"

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <vector>

#include "errors/ierror.h"
#include "platform/fileio.h"
#include "platform/folders.h"
#include "platform/systemerror.h"

CSampleRecorder::CSampleRecorder(std::string path, const recordingInfo_t& info, unsigned channels)
    : m_path(std::move(path)), m_channels(channels), m_start(std::chrono::steady_clock::now()) {
    m_fd = fileio::createOrTruncate(m_path, false);
    std::string header;
    for (const std::string& line : CSampleCsv::headerLines(info)) {
        header += line + "\n";
    }
    header += CSampleCsv::recordHeader(m_channels) + "\n";
    if (m_fd < 0 || !fileio::writeAll(m_fd, header)) {
        // errno is saved before close, which could overwrite it.
        const int err = errno;
        if (m_fd >= 0) {
            fileio::close(m_fd);
        }
        CRunTime error(0, "CSampleRecorder", __LINE__, __FILE__);
        error.setReason(m_path + ": " + systemErrorText(static_cast<uint32_t>(err)));
        throw error;
    }
    // The thread starts only after the header is written, so it never writes a row before the
    // column line.
    m_writer = std::thread([this] { writerLoop(); });
}

CSampleRecorder::~CSampleRecorder() {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Setting the flag under the lock lets the writer's wait see it. The writer still writes
        // the rows it takes in that pass before returning, so join waits for them.
        m_closing = true;
    }
    m_wake.notify_one();
    m_writer.join();
    fileio::close(m_fd);
}

void CSampleRecorder::add(const diag_t& sample) {
    if (m_failed) {
        ++m_dropped;
        return;
    }
    recordedSample_t row;
    // The time is taken on arrival, so a slow disk delays the line but never shifts its time.
    row.timeMs = elapsedMs();
    row.sample = sample;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // A full queue drops the new sample instead of blocking the caller.
        if (m_queue.size() >= QUEUE_LIMIT) {
            ++m_dropped;
            return;
        }
        m_queue.push_back(row);
    }
    m_wake.notify_one();
}

std::string CSampleRecorder::failure() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_failure;
}

int64_t CSampleRecorder::elapsedMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 m_start)
        .count();
}

void CSampleRecorder::writerLoop() {
    std::vector<recordedSample_t> batch;
    for (;;) {
        bool closing = false;
        {
            std::unique_lock<std::mutex> guard(m_lock);
            m_wake.wait(guard, [this] { return m_closing || !m_queue.empty(); });
            // Emptying the queue here and writing after the lock is released keeps add from
            // waiting on the disk.
            batch.assign(m_queue.begin(), m_queue.end());
            m_queue.clear();
            closing = m_closing;
        }
        if (!batch.empty() && !m_failed) {
            std::string text;
            for (const recordedSample_t& row : batch) {
                text += CSampleCsv::recordLine(row, m_channels) + "\n";
            }
            // A file removed with its folder still takes writes that nobody will ever see.
            fileStatus_t status;
            // A link count of zero means the file has no name left, so writes would succeed but be
            // lost; the recorder stops instead.
            if (fileio::status(m_fd, status) && status.links == 0) {
                stopWith(systemErrorText(ENOENT));
            } else if (!fileio::writeAll(m_fd, text)) {
                stopWith(systemErrorText(static_cast<uint32_t>(errno)));
            } else {
                m_written += batch.size();
            }
        }
        if (closing) {
            return;
        }
    }
}

void CSampleRecorder::stopWith(const std::string& reason) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_failure = reason;
    m_failed = true;
}

std::string CSampleRecorder::folder() {
    const auto path = userFilesFolder() / "Recordings";
    // An existing folder is fine, anything else shows when the file is opened.
    std::error_code ec;
    // Errors are ignored here; a missing folder shows up as the error from opening the file.
    std::filesystem::create_directories(path, ec);
    return path.string();
}

std::string CSampleRecorder::fileName(const std::string& serial, std::time_t start) {
    std::string name = serial.empty() ? "controller" : serial;
    // Characters other than ASCII letters, digits, '-' and '_' become '_', so "AB 1/2" gives
    // "AB_1_2".
    for (char& c : name) {
        const bool fit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                         (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
        if (!fit) {
            c = '_';
        }
    }
    std::tm local{};
    localtime_r(&start, &local);
    char stamp[32];
    // The stamp is the start in local time as year, month and day, a dash, then hour, minute and
    // second, so names sort by start time.
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return name + "-" + stamp + ".csv";
}
