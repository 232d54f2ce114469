// Records diagnostic samples to a CSV file while the reader runs. The reader hands each sample
// over through a bounded queue and never waits on the disk; a writer thread owned by the
// recorder drains the queue. A write that fails (a full disk, the file or its folder removed)
// stops the recording, keeps what was written and leaves the reason for the window to show.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "diag/samplecsv.h"

class CSampleRecorder {
  public:
    // About four minutes of samples: a disk slower than that loses samples, not the reader.
    static constexpr size_t QUEUE_LIMIT = 4096;

    // Creates the file and writes its header; throws CRunTime with the reason when it cannot.
    CSampleRecorder(std::string path, const recordingInfo_t& info, unsigned channels);
    // Writes out what is queued, then closes the file.
    ~CSampleRecorder();
    CSampleRecorder(const CSampleRecorder&) = delete;
    CSampleRecorder& operator=(const CSampleRecorder&) = delete;

    // Queues one sample stamped with the time since the start; a full queue or a stopped
    // recording drops it.
    void add(const diag_t& sample);

    // False once a write has failed.
    bool recording() const { return !m_failed; }
    // Why the recording stopped; empty while it goes on.
    std::string failure() const;
    int64_t elapsedMs() const;
    uint64_t written() const { return m_written; }
    uint64_t dropped() const { return m_dropped; }
    const std::string& path() const { return m_path; }

    // "Recordings" in the per-user data folder (dataFolder), created when missing.
    static std::string folder();
    // <serial>-<YYYYMMDD-HHMMSS>.csv; characters unfit for a file name become '_'.
    static std::string fileName(const std::string& serial, std::time_t start);

  private:
    void writerLoop();
    void stopWith(const std::string& reason);

    std::string m_path;
    unsigned m_channels;
    int m_fd = -1;
    std::chrono::steady_clock::time_point m_start;

    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<recordedSample_t> m_queue;
    bool m_closing = false;
    std::string m_failure;

    std::atomic<bool> m_failed{false};
    std::atomic<uint64_t> m_written{0};
    std::atomic<uint64_t> m_dropped{0};
    std::thread m_writer;
};
