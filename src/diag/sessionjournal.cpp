/*
 * Keeps one journal per connected controller, guarded by a single mutex that every method takes.
 * Readings and clearings are linked as they happen: a read is saved as the latest, an open
 * clearing takes it as its first read after, and a new clearing takes it as its last read before
 * only if no clearing came in between. Each list goes through append, which drops the oldest entry
 * at its bound and counts the drop. contents hands out a copy, so a report never holds the lock
 * while it builds its text.
 */
#include "diag/sessionjournal.h"

#include <utility>

// Drops at most one entry per call, so a list never exceeds its bound. With bound 16, the 17th
// call erases the first entry and raises dropped from 0 to 1.
template <class T>
void CSessionJournal::append(std::vector<T>& list, T entry, size_t bound, size_t& dropped) {
    if (list.size() >= bound) {
        list.erase(list.begin());
        ++dropped;
    }
    list.push_back(std::move(entry));
}

void CSessionJournal::setController(const std::string& serial) {
    std::lock_guard<std::mutex> guard(m_lock);
    // The same serial, for example after a reconnection, keeps everything noted so far.
    if (serial == m_contents.serial) {
        return;
    }
    // Resets the drop counters and the last read too, so nothing from the previous controller
    // reaches the new one's report.
    m_contents = contents_t{};
    m_contents.serial = serial;
    m_readSinceClearing = false;
}

void CSessionJournal::noteErrorsRead(const errorBytes_t& bytes) {
    std::lock_guard<std::mutex> guard(m_lock);
    const errorsRead_t read{sessionClock_t::now(), bytes};
    m_contents.lastErrorsRead = read;
    m_readSinceClearing = true;
    // Only the newest clearing is filled, and only once. Later reads leave its first read after in
    // place.
    if (!m_contents.clearings.empty() && !m_contents.clearings.back().after) {
        m_contents.clearings.back().after = read;
    }
}

void CSessionJournal::noteErrorsCleared() {
    std::lock_guard<std::mutex> guard(m_lock);
    clearingEntry_t entry;
    entry.at = sessionClock_t::now();
    // For a read, a clear and a second clear, the second clearing gets no reading before it,
    // because the flag was reset by the first.
    if (m_readSinceClearing) {
        entry.before = m_contents.lastErrorsRead;
    }
    m_readSinceClearing = false;
    append(m_contents.clearings, std::move(entry), MAX_CLEARINGS, m_contents.droppedClearings);
}

void CSessionJournal::noteInjectorsSending(uint8_t mask, uint32_t injCount) {
    std::lock_guard<std::mutex> guard(m_lock);
    // Starts unconfirmed. A failed send therefore stays visible as an unconfirmed mask.
    append(m_contents.injectors, injectorEntry_t{sessionClock_t::now(), mask, injCount, false},
           MAX_INJECTOR_SWITCHES, m_contents.droppedInjectorSwitches);
}

void CSessionJournal::noteInjectorsTaken() {
    std::lock_guard<std::mutex> guard(m_lock);
    // Marks whatever entry is newest; with no entries it does nothing.
    if (!m_contents.injectors.empty()) {
        m_contents.injectors.back().confirmed = true;
    }
}

void CSessionJournal::noteCalibration(calibrationEntry_t entry) {
    // The epoch value means "unset", so an entry stamped exactly at the epoch is restamped.
    if (entry.at == sessionClock_t::time_point{}) {
        entry.at = sessionClock_t::now();
    }
    std::lock_guard<std::mutex> guard(m_lock);
    append(m_contents.calibrations, entry, MAX_CALIBRATIONS, m_contents.droppedCalibrations);
}

CSessionJournal::contents_t CSessionJournal::contents() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_contents;
}
