/*
 * Shared state of the diagnostic stream. Readers bracket their use of the device with
 * readerStarted and readerEnded. stop clears the run flag and then blocks until the count drops to
 * zero, and each readerEnded wakes it to check. The recorder pointer has its own mutex, so it can
 * be swapped while readers hand it samples.
 */
#include "link/diagstream.h"

#include <utility>

void CDiagStream::readerStarted() {
    std::lock_guard lock(m_readersLock);
    ++m_readers;
}

void CDiagStream::readerEnded() {
    std::lock_guard lock(m_readersLock);
    --m_readers;
    m_readersDone.notify_all();
}

void CDiagStream::stop() {
    // The flag is cleared first so that running readers see it and finish. Without that, the wait
    // below would never end.
    m_run = false;
    std::unique_lock lock(m_readersLock);
    // The wait has no time limit. Every readerStarted must be matched by a readerEnded, or stop
    // never returns.
    m_readersDone.wait(lock, [this] { return m_readers == 0; });
}

void CDiagStream::setRecorder(std::shared_ptr<CSampleRecorder> recorder) {
    std::lock_guard<std::mutex> guard(m_recorderLock);
    m_recorder = std::move(recorder);
}

std::shared_ptr<CSampleRecorder> CDiagStream::recorder() const {
    std::lock_guard<std::mutex> guard(m_recorderLock);
    return m_recorder;
}

void CDiagStream::record(const diag_t& sample) {
    std::lock_guard<std::mutex> guard(m_recorderLock);
    // The lock is held during add, so setRecorder waits for an add in progress. With no recorder
    // set, the sample is dropped.
    if (m_recorder) {
        m_recorder->add(sample);
    }
}
