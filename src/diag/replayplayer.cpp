/*
 * Plays a recording against a steady clock. While running, the position is the base position plus
 * the real time elapsed since the base time, multiplied by the speed; while paused it is the base
 * position alone. next hands out samples in order as the position passes their times. setPaused
 * and setSpeed first fix the current position as the new base through rebase, so a change never
 * makes the position jump, and seek sets a new base directly. One mutex guards all state, and
 * positionLocked and rebase expect the caller to hold it.
 */
#include "diag/replayplayer.h"

#include <algorithm>
#include <thread>

#include "data/mountdata.h"

CReplayPlayer::CReplayPlayer(recording_t recording)
    : m_recording(std::move(recording)), m_baseTime(clock_t::now()) {
    if (!m_recording.samples.empty()) {
        // Starting the clock at the first sample's time makes that sample due at once, even when
        // the recording does not start at zero.
        m_basePosition = m_recording.samples.front().timeMs;
    }
}

void CReplayPlayer::identity(devInfo_t& info) const {
    const recordingInfo_t& recorded = m_recording.info;
    info.m_serial = recorded.serial;
    info.m_version = recorded.firmware;
    info.m_injCount = recorded.injectors;
    info.m_prodDate = recorded.production;
    CMountData::store(recorded.mounting, info);
}

bool CReplayPlayer::next(diag_t& sample, int waitMs) {
    // Polls every 5 ms, with the lock released while sleeping, until a sample is due or waitMs has
    // passed. When several samples are due, each call returns one and the following calls return
    // at once.
    const clock_t::time_point deadline = clock_t::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            const clock_t::time_point now = clock_t::now();
            if (m_index < m_recording.samples.size() && !m_paused &&
                m_recording.samples[m_index].timeMs <= positionLocked(now)) {
                sample = m_recording.samples[m_index++].sample;
                if (m_index == m_recording.samples.size()) {
                    // Stopped on the last sample, ready to be moved back.
                    rebase(now);
                    m_paused = true;
                }
                return true;
            }
        }
        if (clock_t::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void CReplayPlayer::setPaused(bool paused) {
    std::lock_guard<std::mutex> guard(m_lock);
    // Rebasing before the pause flag changes freezes the running position when pausing, and
    // restarts elapsed time from now when resuming.
    rebase(clock_t::now());
    m_paused = paused;
    // Playing again after the end starts from the beginning.
    if (!paused && m_index >= m_recording.samples.size() && !m_recording.samples.empty()) {
        m_index = 0;
        m_basePosition = m_recording.samples.front().timeMs;
    }
}

bool CReplayPlayer::paused() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_paused;
}

void CReplayPlayer::setSpeed(int factor) {
    std::lock_guard<std::mutex> guard(m_lock);
    rebase(clock_t::now());
    // Factors below 1 become 1, so the speed cannot stop the clock or run it backwards.
    m_speed = std::max(1, factor);
}

int CReplayPlayer::speed() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_speed;
}

void CReplayPlayer::seek(int64_t timeMs) {
    std::lock_guard<std::mutex> guard(m_lock);
    const auto& samples = m_recording.samples;
    const auto at = std::lower_bound(
        samples.begin(), samples.end(), timeMs,
        [](const recordedSample_t& row, int64_t time) { return row.timeMs < time; });
    m_index = static_cast<size_t>(at - samples.begin());
    // Seeking to -500 starts at 0, and seeking past the end sits at the last sample's time. The
    // paused state is kept, so a paused player shows nothing new until it is resumed.
    m_basePosition = std::clamp<int64_t>(timeMs, 0, duration());
    m_baseTime = clock_t::now();
    // A jump to the very end shows the last sample.
    if (m_index == samples.size() && !samples.empty()) {
        // The last sample's time equals duration, so once playing it falls due at once.
        m_index = samples.size() - 1;
    }
}

int64_t CReplayPlayer::position() const {
    std::lock_guard<std::mutex> guard(m_lock);
    // The clock keeps running past the last sample until next delivers that sample and pauses, so
    // the reported position is capped at duration.
    return std::min(positionLocked(clock_t::now()), duration());
}

int64_t CReplayPlayer::duration() const {
    return m_recording.samples.empty() ? 0 : m_recording.samples.back().timeMs;
}

int64_t CReplayPlayer::positionLocked(clock_t::time_point now) const {
    if (m_paused) {
        return m_basePosition;
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - m_baseTime);
    // Example: base 2000 ms, speed 4 and 500 ms elapsed give 2000 + 500 × 4 = 4000 ms.
    return m_basePosition + elapsed.count() * m_speed;
}

void CReplayPlayer::rebase(clock_t::time_point now) {
    // Capping at duration keeps a clock that ran past the end from carrying that overshoot into
    // the new base.
    m_basePosition = std::min(positionLocked(now), duration());
    m_baseTime = now;
}
