// The controller's receiver: takes the line byte by byte, finds AA 55, reads length, type,
// payload and checksum. Bytes that do not start a frame are skipped, so the receiver falls
// back into step after noise; a frame whose end never comes is dropped when the line goes
// quiet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "proto/frameproto.h"

// One frame as it came off the line.
struct receivedFrame_t {
    uint8_t type = 0;
    std::vector<uint8_t> payload;  // wire order
    uint16_t checksum = 0;         // as received

    bool checksumOk() const;
    // The payload with its multi-byte fields in host order.
    std::vector<uint8_t> hostPayload() const;
    // COMMAND requests: the command code and the argument word; 0 otherwise.
    uint8_t command() const;
    uint16_t argument() const;
};

class CFrameParser {
  public:
    // Takes one byte; gives the frame this byte completes.
    std::optional<receivedFrame_t> feed(uint8_t byte);
    // The line went quiet: a partial frame is dropped. True when bytes that started no frame
    // came since the last frame, which the controller answers as a missing header.
    bool idle();
    // A partial frame or skipped bytes are pending.
    bool waiting() const;

  private:
    enum class stage_t { start1, start2, length, type, payload, checksumHigh, checksumLow };

    void restart();

    stage_t m_stage = stage_t::start1;
    size_t m_length = 0;
    receivedFrame_t m_frame;
    size_t m_skipped = 0;
};
