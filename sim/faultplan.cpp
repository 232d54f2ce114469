/*
 * Turns the scripted faults into one plan per request. planFor walks the armed faults in the order
 * they were added. It counts the request against each fault whose type and command match, and
 * merges those whose count falls within first and every into a fresh answerPlan_t. The caller asks
 * the plan whether the request runs at all through carriesOut, then passes the framed answer
 * through shape for the byte-level damage. One mutex guards both the list and the per-fault
 * counters, so add, clear and planFor may be called from different threads.
 */
#include "sim/faultplan.h"

#include <algorithm>
#include <array>

namespace {

// Noise that cannot pass for a frame header.
constexpr std::array<uint8_t, 6> NOISE{0x00, 0xFF, 0x13, 0xAA, 0x37, 0x55};

bool matches(const fault_t& fault, uint8_t type, uint8_t command) {
    if (fault.requestType != type) {
        return false;
    }
    // Command codes only narrow COMMAND requests; for any other type a matching type is enough,
    // whatever the fault's command holds.
    return type != MSG_TYPE_COMMAND || fault.command == ANY_COMMAND || fault.command == command;
}

bool hits(const fault_t& fault, unsigned n) {
    // n is the 1-based count of matching requests. With first=3 and every=2, n=1 misses, n=2 hits,
    // n=3 misses, and n=4 is past the limit and misses.
    if (fault.first != 0 && n > fault.first) {
        return false;
    }
    return fault.every <= 1 || n % fault.every == 0;
}

void merge(answerPlan_t& plan, const fault_t& fault) {
    switch (fault.kind) {
        case faultKind_t::noAnswer:
            plan.lost = true;
            break;
        case faultKind_t::corruptChecksum:
            plan.corruptChecksum = true;
            break;
        case faultKind_t::badHeader:
            plan.badHeader = true;
            break;
        case faultKind_t::garbage:
            // Noise byte counts and delays add up across the faults that hit one request, status
            // bits are ORed together, and for wrongType the last hitting fault wins.
            plan.garbageBytes += fault.garbageBytes;
            break;
        case faultKind_t::shortFrame:
            plan.shortFrame = true;
            break;
        case faultKind_t::statusBits:
            plan.statusBits |= fault.statusBits;
            break;
        case faultKind_t::wrongType:
            plan.answerType = fault.answerType;
            break;
        case faultKind_t::delay:
            plan.delayMs += fault.delayMs;
            break;
        case faultKind_t::hangUp:
            plan.hangUp = true;
            break;
    }
}

}  // namespace

bool answerPlan_t::carriesOut() const {
    // Status bits outside STATUS_DEVICE_ERRORS mean the request is rejected and not carried out;
    // bits inside that mask still let it run.
    return !lost && !hangUp && (statusBits & ~STATUS_DEVICE_ERRORS) == 0;
}

std::vector<uint8_t> answerPlan_t::shape(std::vector<uint8_t> frame) const {
    if (frame.empty()) {
        return frame;
    }
    if (corruptChecksum) {
        // Flipping every bit always changes the byte, so the last byte differs from the computed
        // checksum byte and the first byte differs from the start byte it held.
        frame.back() ^= 0xFF;
    }
    if (badHeader) {
        frame.front() ^= 0xFF;
    }
    if (shortFrame) {
        // The cut comes after the flips, so a short frame loses its damaged end. Integer halving
        // keeps at least one byte; for example, 11 bytes become 5 and 1 byte stays 1.
        frame.resize(std::max<size_t>(frame.size() / 2, 1));
    }
    if (garbageBytes > 0) {
        std::vector<uint8_t> noisy(garbageBytes);
        for (size_t i = 0; i < noisy.size(); ++i) {
            noisy[i] = NOISE[i % NOISE.size()];
        }
        noisy.insert(noisy.end(), frame.begin(), frame.end());
        frame = std::move(noisy);
    }
    return frame;
}

void CFaultPlan::add(const fault_t& fault) {
    std::lock_guard lock(m_mutex);
    m_faults.push_back({fault, 0});
}

void CFaultPlan::clear() {
    std::lock_guard lock(m_mutex);
    m_faults.clear();
}

answerPlan_t CFaultPlan::planFor(uint8_t type, uint8_t command) {
    std::lock_guard lock(m_mutex);
    answerPlan_t plan;
    for (auto& armed : m_faults) {
        // matched is incremented before hits reads it, and only on a match, so each fault counts
        // its own matching requests from 1. A fault that matches but misses still advances its
        // count.
        if (matches(armed.fault, type, command) && hits(armed.fault, ++armed.matched)) {
            merge(plan, armed.fault);
        }
    }
    return plan;
}
