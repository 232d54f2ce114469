/*
 * Finds, off the caller's thread, the first candidate port whose controller answers a presence
 * request. start runs find on its own thread and hands the result to done. find tries each
 * candidate in turn through answers, which opens the port with its own line and lock. stop sets
 * the shared stop flag, which find and answers check between attempts, then joins the thread.
 */
#include "link/portprobe.h"

#include "errors/ierror.h"
#include "link/frameexchange.h"
#include "link/portsearch.h"
#include "link/serialport.h"
#include "msglib/threadlib.h"

CPortProbe::CPortProbe(linkTiming_t timing) : m_timing(timing) {}

// The thread captures this, so it is joined here before the object goes away.
CPortProbe::~CPortProbe() {
    stop();
}

std::optional<portCandidate_t> CPortProbe::find(
    const std::vector<portCandidate_t>& candidates) const {
    for (const portCandidate_t& candidate : candidates) {
        if (m_stop) {
            return std::nullopt;
        }
        // Empty paths are skipped, and the first candidate that answers wins.
        if (!candidate.path.empty() && answers(candidate.path)) {
            return candidate;
        }
    }
    return std::nullopt;
}

bool CPortProbe::answers(const std::string& path) const {
    try {
        CSerialPort port;
        CMutex mutex;
        port.openPath(path);
        CPortSearch::configureLine(port, m_timing);
        // One attempt at a time, so that a stop takes effect after the read under way.
        linkTiming_t once = m_timing;
        once.presenceAttempts = 1;
        CFrameExchange exchange(port, mutex);
        exchange.setTiming(once);
        // Attempts are counted here, not inside the exchange, so that m_stop is looked at between
        // them.
        for (int attempt = 0; attempt < m_timing.presenceAttempts && !m_stop; ++attempt) {
            frameBuffer_t answer{};
            uint8_t length = 0;
            if (exchange.perform(exchanges::PRESENCE, answer, length)) {
                return true;
            }
        }
    } catch (const IError&) {
        // Missing, held or refused: not this port. The search in the window names the cause.
    }
    return false;
}

void CPortProbe::start(std::vector<portCandidate_t> candidates, done_t done) {
    // Any earlier search is stopped and joined first, because m_thread holds only one thread.
    stop();
    m_stop = false;
    m_running = true;
    m_thread = std::thread([this, candidates = std::move(candidates), done = std::move(done)] {
        const auto found = find(candidates);
        // done runs on the probe thread; after a stop it is not called, otherwise it also gets
        // nullopt when nothing answered.
        const bool stopped = m_stop;
        m_running = false;
        if (!stopped && done) {
            done(found);
        }
    });
}

void CPortProbe::stop() {
    m_stop = true;
    if (m_thread.joinable()) {
        m_thread.join();
    }
    m_running = false;
}
