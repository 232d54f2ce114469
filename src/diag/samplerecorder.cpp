#include "diag/samplerecorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "errors/ierror.h"

CSampleRecorder::CSampleRecorder(std::string path, const recordingInfo_t& info, unsigned channels)
    : m_path(std::move(path)), m_channels(channels), m_start(std::chrono::steady_clock::now()) {
    m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::string header;
    for (const std::string& line : CSampleCsv::headerLines(info)) {
        header += line + "\n";
    }
    header += CSampleCsv::recordHeader(m_channels) + "\n";
    if (m_fd < 0 || !writeAll(header)) {
        const int err = errno;
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        CRunTime error(0, "CSampleRecorder", __LINE__, __FILE__);
        error.setReason(m_path + ": " + std::strerror(err));
        throw error;
    }
    m_writer = std::thread([this] { writerLoop(); });
}

CSampleRecorder::~CSampleRecorder() {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_closing = true;
    }
    m_wake.notify_one();
    m_writer.join();
    ::close(m_fd);
}

void CSampleRecorder::add(const diag_t& sample) {
    if (m_failed) {
        ++m_dropped;
        return;
    }
    recordedSample_t row;
    row.timeMs = elapsedMs();
    row.sample = sample;
    {
        std::lock_guard<std::mutex> guard(m_lock);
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
            struct stat status {};
            if (::fstat(m_fd, &status) == 0 && status.st_nlink == 0) {
                stopWith(std::strerror(ENOENT));
            } else if (!writeAll(text)) {
                stopWith(std::strerror(errno));
            } else {
                m_written += batch.size();
            }
        }
        if (closing) {
            return;
        }
    }
}

bool CSampleRecorder::writeAll(const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(m_fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = ENOSPC;
            }
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

void CSampleRecorder::stopWith(const std::string& reason) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_failure = reason;
    m_failed = true;
}

std::string CSampleRecorder::folder() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home ? home : "") + "/.local/share";
    }
    const std::string path = base + "/ORVEN/Recordings";
    // Each level in turn; an existing one is fine, anything else shows when the file is opened.
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        ::mkdir(path.substr(0, slash).c_str(), 0755);
    }
    ::mkdir(path.c_str(), 0755);
    return path;
}

std::string CSampleRecorder::fileName(const std::string& serial, std::time_t start) {
    std::string name = serial.empty() ? "controller" : serial;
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
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return name + "-" + stamp + ".csv";
}
