// Scripted faults of the simulated controller's line, chosen per request: lost answers,
// damaged frames, noise, late answers, status bits, a wrong answer type, the adapter pulled.
// Each fault matches requests by message type (and command code for COMMAND requests) and hits
// the first N of them, every K-th of them, or all of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "proto/frameproto.h"

enum class faultKind_t : uint8_t {
    noAnswer,         // the request is lost: not carried out, not answered
    corruptChecksum,  // the answer's checksum is wrong
    badHeader,        // the answer does not start with AA 55
    garbage,          // noise bytes go out before the answer
    shortFrame,       // the answer is cut off after its first half
    statusBits,       // a COMMAND answer carrying extra status bits
    wrongType,        // the answer comes with another message type
    delay,            // the answer goes out late
    hangUp,           // the line vanishes when the request arrives
};

inline constexpr int ANY_COMMAND = -1;

struct fault_t {
    faultKind_t kind = faultKind_t::noAnswer;
    uint8_t requestType = MSG_TYPE_COMMAND;
    int command = ANY_COMMAND;  // COMMAND requests only
    unsigned first = 0;         // only the first N matching requests (0: no limit)
    unsigned every = 0;         // only every K-th matching request (0 or 1: each)
    uint16_t statusBits = STATUS_CHECKSUM;
    uint8_t answerType = MSG_TYPE_COMMAND;
    unsigned delayMs = 0;
    size_t garbageBytes = 5;
};

// What the faults that hit one request do to its answer.
struct answerPlan_t {
    bool lost = false;
    bool hangUp = false;
    uint16_t statusBits = 0;
    int answerType = -1;  // -1: the proper type
    bool corruptChecksum = false;
    bool badHeader = false;
    bool shortFrame = false;
    size_t garbageBytes = 0;
    unsigned delayMs = 0;

    // The request is carried out unless it is lost or the status bits reject it.
    bool carriesOut() const;
    // Applies the byte-level faults to a framed answer.
    std::vector<uint8_t> shape(std::vector<uint8_t> frame) const;
};

class CFaultPlan {
  public:
    void add(const fault_t& fault);
    void clear();
    // Counts the request against every fault that matches it and merges those that hit it.
    answerPlan_t planFor(uint8_t type, uint8_t command);

  private:
    struct armedFault_t {
        fault_t fault;
        unsigned matched = 0;
    };

    std::mutex m_mutex;
    std::vector<armedFault_t> m_faults;
};
