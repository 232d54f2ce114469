// The diagnostic reader: a worker thread that asks the controller for one sample after another
// and appends each to the sample buffer, until its run flag is cleared or the controller is lost.
#pragma once

#include <atomic>
#include <cstdint>

#include "diag/diag.h"
#include "diag/diagdata.h"
#include "diag/diagsource.h"
#include "msglib/threadlib.h"

// The reading loop; what a sample is and where it goes is left to the derived reader.
class CDiagInputThread : public CSThread {
  public:
    static constexpr int MAX_FAILURES = 8;

    CDiagInputThread(CDiagData* data, std::atomic<bool>* runFlag);
    ~CDiagInputThread() override = default;

    void run() override;

    // Consecutive failed exchanges, shared by every reader of the process: a new reader that
    // fails before its first good sample gives up after that one failure.
    static int failureCount();

  protected:
    virtual void onStart() = 0;
    virtual void onStop() = 0;
    // 0 = sample read, 1 = an answer of another type, 2 = failed exchange; both failures count
    // toward MAX_FAILURES.
    virtual int readSample(diag_t& sample) = 0;
    virtual void processSample(diag_t& sample) = 0;
    // The controller is lost (failures in a row, or an error): reconnection is needed.
    virtual void onLost() = 0;
    // An error ended the loop while the reader was still meant to run.
    virtual void onError() = 0;

    CDiagData* m_data;
    std::atomic<bool>* m_runFlag;

  private:
    void loop();
};

class CDiagRSThread : public CDiagInputThread {
  public:
    static constexpr int RECONNECT_DELAY_MS = 1000;

    explicit CDiagRSThread(IDiagSource& source);
    ~CDiagRSThread() override;

    uint32_t samplesProcessed() const { return m_count; }

    // The reading loop, then the source learns that this reader no longer touches it.
    void run() override;

  protected:
    void onStart() override;
    void onStop() override;
    int readSample(diag_t& sample) override;
    void processSample(diag_t& sample) override;
    void onLost() override;
    void onError() override;

  private:
    IDiagSource& m_source;
    uint32_t m_count = 0;
    bool m_registered = true;
};
