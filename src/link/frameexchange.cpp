/*
 * Sends one framed request and reads its answer while holding the line, and repeats whole
 * operations as an exchangeRule_t directs. perform builds the request and loops over attempts.
 * Each attempt calls exchange, which calls transfer and then checks the answer with accepted. On
 * the wire a frame is two start bytes, length, type, the payload in wire order, and a 16-bit
 * checksum with the high byte first. setTiming and setHooks supply the attempt counts, pauses and
 * message pump used here.
 */
#include "link/frameexchange.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "hooks/userhooks.h"

CFrameExchange::CFrameExchange(CSerialPort& port, CMutex& deviceMutex)
    : m_port(port), m_turn(deviceMutex) {}

bool CFrameExchange::exchange(frameBuffer_t& buffer, uint8_t& length, uint8_t& type,
                              size_t expectedLength) {
    // User turn, with the answer's status word checked.
    return transfer(buffer, length, type, true, lineTurn_t::user, expectedLength);
}

int CFrameExchange::exchangeDiag(frameBuffer_t& buffer, uint8_t& length, uint8_t& type,
                                 lineTurn_t turn) {
    // The status word is not checked, and any failure is reported as 2.
    return transfer(buffer, length, type, false, turn, DIAG_LENGTH) ? 0 : 2;
}

bool CFrameExchange::transfer(frameBuffer_t& buffer, uint8_t& length, uint8_t& type,
                              bool checkStatus, lineTurn_t turn, size_t expectedLength) {
    // The guard holds the line until return, so early failures release it too.
    CLineTurnGuard guard(m_turn, turn);
    // A late answer to an earlier request must not pass for the answer to this one.
    m_port.purgeIn();

    // Header and checksum from the host-order payload, then the payload to wire order; the
    // frame goes out in one write.
    const uint16_t sum = frameChecksum(length, type, buffer.data());
    payloadToWire(type, buffer.data(), length);
    std::array<uint8_t, FRAME_HEADER_SIZE + FRAME_MAX_PAYLOAD + FRAME_CHECKSUM_SIZE> frame{
        FRAME_START1, FRAME_START2, length, type};
    std::copy_n(buffer.begin(), length, frame.begin() + FRAME_HEADER_SIZE);
    // High byte first: a checksum of 0x1234 goes out as 0x12, 0x34.
    frame[FRAME_HEADER_SIZE + length] = static_cast<uint8_t>(sum >> 8);
    frame[FRAME_HEADER_SIZE + length + 1] = static_cast<uint8_t>(sum);
    const size_t frameSize = FRAME_HEADER_SIZE + size_t{length} + FRAME_CHECKSUM_SIZE;
    if (m_port.write(frame.data(), frameSize) != frameSize || m_port.clearCommError() != 0) {
        return false;
    }

    uint8_t answerHeader[FRAME_HEADER_SIZE] = {};
    // A short header or a wrong start byte fails the exchange. The rest of that answer is
    // discarded by the next exchange's purgeIn.
    if (m_port.read(answerHeader, sizeof answerHeader, expectedLength + FRAME_CHECKSUM_SIZE) <
            sizeof answerHeader ||
        answerHeader[0] != FRAME_START1 || answerHeader[1] != FRAME_START2) {
        return false;
    }
    // Zeroing means payload bytes beyond a short answer read as 0 later, in accepted's answer[0]
    // and in the callers' getWord.
    buffer.fill(0);
    if (m_port.clearCommError() != 0) {
        return false;
    }
    const uint8_t answerLength = answerHeader[2];
    const uint8_t answerType = answerHeader[3];
    // Payload plus the two checksum bytes. A length of 8 reads 10 bytes, and the checksum lands at
    // buffer[8] and buffer[9]. Even the largest length byte, 255 + 2, fits in the 410-byte buffer.
    const size_t expected = size_t{answerLength} + FRAME_CHECKSUM_SIZE;
    if (m_port.read(buffer.data(), expected) < expected) {
        return false;
    }
    const uint16_t received =
        static_cast<uint16_t>(buffer[answerLength] << 8 | buffer[answerLength + 1]);
    // The checksum is checked over the payload as received, before payloadToHost converts it.
    if (received != frameChecksum(answerLength, answerType, buffer.data())) {
        return false;
    }
    // The caller's length and type change only after the checksum passes.
    length = answerLength;
    type = answerType;
    payloadToHost(type, buffer.data(), length);
    // The status word sits at payload bytes 4–5. Values 0 and STATUS_DEVICE_ERRORS count as
    // success, and any other value fails the exchange only when checkStatus is set.
    if (checkStatus && type == MSG_TYPE_COMMAND) {
        const uint16_t status = getWord(buffer.data() + 4);
        if (status != 0 && status != STATUS_DEVICE_ERRORS) {
            return false;
        }
    }
    return m_port.clearCommError() == 0;
}

bool CFrameExchange::accepted(const exchangeRule_t& rule, const frameBuffer_t& answer,
                              uint8_t length, uint8_t type) const {
    // An acceptLength of 0 accepts any length. COMMAND answers also need CMD_DONE in their first
    // byte.
    if (type != rule.acceptType || length < rule.acceptLength) {
        return false;
    }
    return type != MSG_TYPE_COMMAND || answer[0] == CMD_DONE;
}

// Example: with retryPauseMs 500 and waitStepMs 100, this sleeps five 100 ms slices and pumps
// messages after each.
void CFrameExchange::pause() {
    // Sleep in short steps and keep the window alive meanwhile.
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(m_timing.retryPauseMs);
    for (;;) {
        const auto left = end - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) {
            return;
        }
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
            left, std::chrono::milliseconds(m_timing.waitStepMs)));
        if (m_hooks) {
            m_hooks->pumpMessages();
        }
    }
}

bool CFrameExchange::perform(const exchangeRule_t& rule, frameBuffer_t& answer,
                             uint8_t& answerLength, uint16_t argument, const uint8_t* payload) {
    // Zeroed, so a command block carries zeros except the command byte and the argument word at
    // bytes 2–3.
    frameBuffer_t request{};
    if (payload) {
        // The caller must supply at least requestLength bytes.
        std::copy_n(payload, rule.requestLength, request.begin());
    } else {
        request[0] = rule.command;
        setWord(request.data() + 2, argument);
    }
    // Only a presence rule uses the presence attempt count.
    const int attempts = rule.presence ? m_timing.presenceAttempts : m_timing.attempts;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (rule.pause) {
            pause();
        }
        // Each attempt starts from the original request, because transfer overwrites the buffer,
        // length and type.
        answer = request;
        uint8_t length = rule.requestLength;
        uint8_t type = rule.requestType;
        // acceptLength doubles as the expected answer length, and 0 means unknown.
        if (exchange(answer, length, type, rule.acceptLength)) {
            if (accepted(rule, answer, length, type)) {
                answerLength = length;
                return true;
            }
            // Only rules with stopOnOtherType, such as READ_SETUP_TIMES, give up on a well-formed
            // answer of another type. The others retry.
            if (rule.stopOnOtherType && type != rule.acceptType) {
                return false;
            }
        }
        // With a pause, pause() has already pumped messages.
        if (m_hooks && !rule.pause) {
            m_hooks->pumpMessages();
        }
    }
    return false;
}
