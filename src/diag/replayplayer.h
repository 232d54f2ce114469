// Plays a recording back as a controller would send it: each sample once, when the playback
// clock reaches its time. The clock runs at 1x or 4x, can be paused and moved to any time;
// at the end of the recording it stops on the last sample. Used from the diagnostic reader and
// the window thread at once, so every access takes the lock.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>

#include "diag/samplecsv.h"

class CReplayPlayer {
  public:
    explicit CReplayPlayer(recording_t recording);

    // The next sample when it falls due within waitMs; false (sample untouched) otherwise.
    bool next(diag_t& sample, int waitMs);

    void setPaused(bool paused);
    bool paused() const;
    void setSpeed(int factor);
    int speed() const;
    // Moves the clock; the next sample is the first at or after that time.
    void seek(int64_t timeMs);
    int64_t position() const;
    int64_t duration() const;
    const recordingInfo_t& info() const { return m_recording.info; }
    // The recorded controller's identity and mounting data, into the device's record.
    void identity(devInfo_t& info) const;

  private:
    using clock_t = std::chrono::steady_clock;
    int64_t positionLocked(clock_t::time_point now) const;
    void rebase(clock_t::time_point now);

    const recording_t m_recording;
    mutable std::mutex m_lock;
    size_t m_index = 0;
    bool m_paused = false;
    int m_speed = 1;
    // The clock read basePosition at baseTime.
    int64_t m_basePosition = 0;
    clock_t::time_point m_baseTime;
};
