// What the diagnostic reader needs of the object that serves samples: the sample buffer and the
// run flag, the reader's turn on the line, the recording, and what to do when the controller is
// lost. The device object implements it; the reader knows nothing more of the device.
#pragma once

#include <atomic>

#include "diag/diag.h"
#include "diag/diagdata.h"

class IDiagSource {
  public:
    virtual ~IDiagSource() = default;

    virtual CDiagData& diagData() = 0;
    // Cleared to stop every reader of this source.
    virtual std::atomic<bool>& runFlag() = 0;
    // Readers report their start and end so that the source can wait for them to end.
    virtual void readerStarted() = 0;
    virtual void readerEnded() = 0;
    // Drops what the line received before the reader's first request.
    virtual void discardInput() = 0;
    // The next sample on the reader's turn (a user's exchange goes first): 0 = sample read,
    // 1 = an answer of another type, 2 = failed exchange.
    virtual int readReaderSample(diag_t& sample) = 0;
    // Hands a processed sample to the recording, if one runs.
    virtual void recordSample(const diag_t& sample) = 0;
    // Clears the line's error state after an error ended the reader.
    virtual void clearLineError() = 0;
    // The controller is lost: no longer connected, and a new search is asked for after delayMs.
    virtual void connectionLost(int delayMs) = 0;
};
