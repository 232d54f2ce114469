#include "sim/simrunner.h"

#include <sys/prctl.h>

#include <array>

namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned BITS_PER_BYTE = 10;  // start, 8 data, stop
constexpr size_t FRAME_OVERHEAD = 6;    // header and checksum

int msUntil(Clock::time_point deadline) {
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) {
        return 0;
    }
    // Rounded up, so that the wait never ends before the deadline.
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

}  // namespace

CSimRunner::CSimRunner(simOptions_t options)
    : m_options(std::move(options)), m_model(m_options.serialKey), m_protocol(m_model) {}

CSimRunner::~CSimRunner() {
    stop();
}

void CSimRunner::start() {
    if (m_running || m_hungUp) {
        return;
    }
    if (m_thread.joinable()) {
        m_thread.join();
    }
    m_stop.reset();
    m_running = true;
    m_thread = std::thread(&CSimRunner::run, this);
}

void CSimRunner::stop() {
    m_stop.raise();
    if (m_thread.joinable()) {
        m_thread.join();
    }
    m_running = false;
}

uint64_t CSimRunner::answersSent() const {
    std::lock_guard lock(m_answerMutex);
    return m_answers;
}

uint64_t CSimRunner::answerBytesSent() const {
    std::lock_guard lock(m_answerMutex);
    return m_answerBytes;
}

bool CSimRunner::waitForAnswers(uint64_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_answerMutex);
    return m_answerSent.wait_for(lock, timeout, [&] { return m_answers >= count; });
}

void CSimRunner::run() {
    if (m_options.baudRate != 0) {
        // Every byte of a paced answer is a sleep of its own: without this, each would end up
        // to 50 us late, the kernel's default slack.
        ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    }
    std::array<uint8_t, 512> buffer{};
    auto lastByte = Clock::now();
    while (!m_stop.raised() && !m_hungUp) {
        int timeout = -1;
        if (m_parser.waiting()) {
            timeout = msUntil(lastByte + std::chrono::milliseconds(m_options.silenceMs));
            if (timeout == 0) {
                if (m_parser.idle()) {
                    send(m_protocol.commandAnswer(false, 0, STATUS_NO_HEADER).wire(), Clock::now());
                }
                continue;
            }
        }
        const long n = m_endpoint.read(buffer.data(), buffer.size(), timeout, m_stop.fd());
        if (n < 0) {
            break;
        }
        if (n > 0) {
            lastByte = Clock::now();
        }
        for (long i = 0; i < n && !m_stop.raised() && !m_hungUp; ++i) {
            if (auto frame = m_parser.feed(buffer[static_cast<size_t>(i)])) {
                serve(*frame);
            }
        }
    }
    m_running = false;
}

void CSimRunner::serve(const receivedFrame_t& frame) {
    m_log.record(
        {frame.type, frame.command(), frame.argument(), frame.hostPayload(), frame.checksumOk()});
    const answerPlan_t plan = m_faults.planFor(frame.type, frame.command());
    if (plan.hangUp) {
        m_hungUp = true;
        m_endpoint.hangUp();
        return;
    }
    if (plan.lost) {
        return;
    }
    const simFrame_t reply = faultedAnswer(frame, plan);
    // A paced line carries the request too: the controller cannot answer before the request's
    // last byte would have reached it, although the pseudo-terminal hands it over at once.
    // The answer's bytes are timed from that moment, not from when this thread woke after it,
    // so that no wake-up delay adds to the line's time.
    auto start = Clock::now();
    if (m_options.baudRate != 0) {
        start += byteTime() * (FRAME_OVERHEAD + frame.payload.size());
    }
    if (plan.delayMs > 0) {
        start += std::chrono::milliseconds(plan.delayMs);
    }
    if (!m_stop.sleepUntil(start)) {
        return;
    }
    send(plan.shape(reply.wire()), start);
}

simFrame_t CSimRunner::faultedAnswer(const receivedFrame_t& frame, const answerPlan_t& plan) {
    const bool carriedOut = plan.carriesOut();
    simFrame_t reply =
        carriedOut ? m_protocol.answer(frame) : m_protocol.commandAnswer(false, 0, 0);
    if (plan.statusBits != 0) {
        // Only COMMAND answers carry a status word: any other answer gives way to one.
        if (reply.type != MSG_TYPE_COMMAND) {
            reply = m_protocol.commandAnswer(carriedOut, 0, 0);
        }
        setWord(&reply.payload[4], getWord(&reply.payload[4]) | plan.statusBits);
    }
    if (plan.answerType >= 0) {
        const auto type = static_cast<uint8_t>(plan.answerType);
        if (type == MSG_TYPE_COMMAND && reply.type != MSG_TYPE_COMMAND) {
            reply = m_protocol.commandAnswer(true, 0, 0);
        }
        reply.type = type;
    }
    return reply;
}

std::chrono::nanoseconds CSimRunner::byteTime() const {
    return std::chrono::nanoseconds(uint64_t{BITS_PER_BYTE} * 1000000000u / m_options.baudRate);
}

void CSimRunner::send(const std::vector<uint8_t>& bytes, Clock::time_point start) {
    bool sent = true;
    if (m_options.baudRate == 0) {
        sent = m_endpoint.write(bytes.data(), bytes.size(), m_stop.fd());
    } else {
        auto due = start;
        for (const uint8_t byte : bytes) {
            due += byteTime();
            if (!m_stop.sleepUntil(due) || !m_endpoint.write(&byte, 1, m_stop.fd())) {
                sent = false;
                break;
            }
        }
    }
    if (sent) {
        {
            std::lock_guard lock(m_answerMutex);
            ++m_answers;
            m_answerBytes += bytes.size();
        }
        m_answerSent.notify_all();
    }
}
