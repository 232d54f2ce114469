// The diagnostic stream's state beside the device: the run flag its readers watch, how many
// readers still touch the device (so that stopping can wait for them), and the recording every
// sample is handed to. Shared between the readers' threads and the user's.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "diag/diag.h"
#include "diag/samplerecorder.h"

class CDiagStream {
  public:
    std::atomic<bool>& runFlag() { return m_run; }
    bool running() const { return m_run; }
    void readerStarted();
    void readerEnded();
    // Clears the run flag and waits until every reader has ended.
    void stop();

    // The recording the readers hand every sample to, or none.
    void setRecorder(std::shared_ptr<CSampleRecorder> recorder);
    std::shared_ptr<CSampleRecorder> recorder() const;
    void record(const diag_t& sample);

  private:
    std::atomic<bool> m_run{false};
    std::mutex m_readersLock;
    std::condition_variable m_readersDone;
    int m_readers = 0;
    mutable std::mutex m_recorderLock;
    std::shared_ptr<CSampleRecorder> m_recorder;
};
