#include "diag/deviceinput.h"

#include "errors/ierror.h"

namespace {
std::atomic<int> failures{0};
}

CDiagInputThread::CDiagInputThread(CDiagData* data, std::atomic<bool>* runFlag)
    : m_data(data), m_runFlag(runFlag) {}

int CDiagInputThread::failureCount() {
    return failures.load();
}

void CDiagInputThread::run() {
    try {
        loop();
    } catch (const IError&) {
        if (*m_runFlag) {
            onStop();
            onError();
        }
    } catch (...) {
        onStop();
        onLost();
    }
}

void CDiagInputThread::loop() {
    onStart();
    for (;;) {
        if (!*m_runFlag) {
            onStop();
            return;
        }
        diag_t sample{};
        const int result = readSample(sample);
        if (result == 0) {
            processSample(sample);
            failures = 0;
        } else {
            // An answer of another type is no sample either: a controller that gives nothing
            // else must end the reader as a silent one does.
            ++failures;
        }
        if (failures >= MAX_FAILURES) {
            onStop();
            onLost();
            return;
        }
    }
}

CDiagRSThread::CDiagRSThread(IDiagSource& source)
    : CDiagInputThread(&source.diagData(), &source.runFlag()), m_source(source) {
    m_source.readerStarted();
}

CDiagRSThread::~CDiagRSThread() {
    // A reader destroyed without running (its start failed) still counts as ended.
    if (m_registered) {
        m_source.readerEnded();
    }
}

void CDiagRSThread::run() {
    CDiagInputThread::run();
    m_registered = false;
    m_source.readerEnded();
}

void CDiagRSThread::onStart() {
    m_source.discardInput();
    m_data->clear();
}

void CDiagRSThread::onStop() {}

int CDiagRSThread::readSample(diag_t& sample) {
    const int result = m_source.readReaderSample(sample);
    if (result == 0) {
        normalizeSample(sample);
    }
    return result;
}

void CDiagRSThread::processSample(diag_t& sample) {
    ++m_count;
    m_data->add(sample);
    m_source.recordSample(sample);
}

void CDiagRSThread::onLost() {
    m_source.connectionLost(RECONNECT_DELAY_MS);
}

void CDiagRSThread::onError() {
    // The line's error state is cleared either way; without a reader the connection is of no
    // use, so reconnection is asked for whatever the line reports.
    m_source.clearLineError();
    onLost();
}
