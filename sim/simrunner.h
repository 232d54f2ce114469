// Runs the simulated controller on its own thread at the master end of a pseudo-terminal pair:
// reads requests off the line, logs them, applies the scripted faults, answers through the
// controller protocol, optionally paced at a real line speed. Tests use it in-process as a
// fixture; the orven-sim program runs one for people without a car at hand.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "link/cipher.h"
#include "sim/controllermodel.h"
#include "sim/controllerprotocol.h"
#include "sim/faultplan.h"
#include "sim/frameparser.h"
#include "sim/ptyendpoint.h"
#include "sim/requestlog.h"
#include "sim/stopsignal.h"

struct simOptions_t {
    // 0: answers go out at once; otherwise an answer starts once the request would have
    // arrived and goes out one byte per 10 bit times (8N1) at this speed.
    uint32_t baudRate = 0;
    // A partial frame is dropped, and stray bytes are answered as a missing header, after
    // this much silence on the line.
    int silenceMs = 200;
    std::string serialKey{DEFAULT_SERIAL_KEY};
};

class CSimRunner {
  public:
    // Opens the pseudo-terminal pair; the program may open slavePath() before start.
    explicit CSimRunner(simOptions_t options = {});
    ~CSimRunner();
    CSimRunner(const CSimRunner&) = delete;
    CSimRunner& operator=(const CSimRunner&) = delete;

    const std::string& slavePath() const { return m_endpoint.slavePath(); }
    CControllerModel& model() { return m_model; }
    const CControllerModel& model() const { return m_model; }
    CFaultPlan& faults() { return m_faults; }
    CRequestLog& log() { return m_log; }
    const CRequestLog& log() const { return m_log; }

    void start();
    // Ends the thread at once, also in the middle of a paced or delayed answer, and joins it.
    void stop();
    bool isRunning() const { return m_running.load(); }
    // The line was pulled by a hang-up fault; the thread has ended and cannot serve again.
    bool hungUp() const { return m_hungUp.load(); }

    // Answers put on the line so far (lost ones do not count).
    uint64_t answersSent() const;
    bool waitForAnswers(uint64_t count, std::chrono::milliseconds timeout) const;
    // Bytes of those answers.
    uint64_t answerBytesSent() const;

  private:
    void run();
    void serve(const receivedFrame_t& frame);
    simFrame_t faultedAnswer(const receivedFrame_t& frame, const answerPlan_t& plan);
    // Paced, the first byte is on the line one byte time after start.
    void send(const std::vector<uint8_t>& bytes, std::chrono::steady_clock::time_point start);
    // One byte's time on the paced line.
    std::chrono::nanoseconds byteTime() const;

    simOptions_t m_options;
    CPtyEndpoint m_endpoint;
    CControllerModel m_model;
    CControllerProtocol m_protocol;
    CFaultPlan m_faults;
    CRequestLog m_log;
    CFrameParser m_parser;  // the runner's thread only
    CStopSignal m_stop;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_hungUp{false};
    mutable std::mutex m_answerMutex;
    mutable std::condition_variable m_answerSent;
    uint64_t m_answers = 0;
    uint64_t m_answerBytes = 0;
    std::thread m_thread;
};
