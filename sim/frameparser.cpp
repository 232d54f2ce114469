/*
 * A byte-by-byte state machine for incoming frames. feed moves m_stage through the two start
 * bytes, length, type, payload and the two checksum bytes, and hands back the frame on its last
 * byte. m_skipped counts the bytes that started no frame since the last complete one; idle and
 * waiting read it to tell a silent line from noise.
 */
#include "sim/frameparser.h"

bool receivedFrame_t::checksumOk() const {
    // The checksum is computed over the length, type and payload exactly as received, in wire
    // order.
    return frameChecksum(static_cast<uint8_t>(payload.size()), type, payload.data()) == checksum;
}

std::vector<uint8_t> receivedFrame_t::hostPayload() const {
    std::vector<uint8_t> host = payload;
    payloadToHost(type, host.data(), host.size());
    return host;
}

uint8_t receivedFrame_t::command() const {
    return type == MSG_TYPE_COMMAND && !payload.empty() ? payload[0] : 0;
}

uint16_t receivedFrame_t::argument() const {
    if (type != MSG_TYPE_COMMAND || payload.size() < 4) {
        return 0;
    }
    // The argument word sits big-endian in payload bytes 2 and 3; payload byte 1 is not read here.
    return static_cast<uint16_t>(payload[2] << 8 | payload[3]);
}

void CFrameParser::restart() {
    m_stage = stage_t::start1;
    m_frame = {};
    m_length = 0;
}

std::optional<receivedFrame_t> CFrameParser::feed(uint8_t byte) {
    switch (m_stage) {
        case stage_t::start1:
            if (byte == FRAME_START1) {
                m_stage = stage_t::start2;
            } else {
                ++m_skipped;
            }
            return std::nullopt;
        case stage_t::start2:
            if (byte == FRAME_START2) {
                m_stage = stage_t::length;
            } else {
                // The AA was noise; this byte may itself start the frame.
                ++m_skipped;
                // A repeated start byte keeps the parser in start2, so AA AA 55 still finds the
                // frame. Any other byte counts both itself and the stray AA as skipped.
                if (byte != FRAME_START1) {
                    ++m_skipped;
                    m_stage = stage_t::start1;
                }
            }
            return std::nullopt;
        case stage_t::length:
            m_length = byte;
            m_stage = stage_t::type;
            return std::nullopt;
        case stage_t::type:
            m_frame.type = byte;
            m_frame.payload.reserve(m_length);
            // A zero length goes straight to the checksum. The payload stage checks the size only
            // after pushing a byte, so it could never see a size of 0.
            m_stage = m_length > 0 ? stage_t::payload : stage_t::checksumHigh;
            return std::nullopt;
        case stage_t::payload:
            m_frame.payload.push_back(byte);
            if (m_frame.payload.size() == m_length) {
                m_stage = stage_t::checksumHigh;
            }
            return std::nullopt;
        case stage_t::checksumHigh:
            m_frame.checksum = static_cast<uint16_t>(byte << 8);
            m_stage = stage_t::checksumLow;
            return std::nullopt;
        case stage_t::checksumLow:
            break;
    }
    m_frame.checksum = static_cast<uint16_t>(m_frame.checksum | byte);
    receivedFrame_t frame = std::move(m_frame);
    restart();
    // A completed frame resets the noise count, so idle only reports bytes that came after it.
    m_skipped = 0;
    return frame;
}

bool CFrameParser::idle() {
    // A lone start byte left waiting in start2 also counts as a missing header; a frame cut off in
    // a later stage is dropped without being reported.
    const bool noHeader = m_skipped > 0 || m_stage == stage_t::start2;
    restart();
    m_skipped = 0;
    return noHeader;
}

bool CFrameParser::waiting() const {
    return m_stage != stage_t::start1 || m_skipped > 0;
}
