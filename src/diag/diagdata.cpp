/*
 * Every access takes m_lock, so the reader thread's add never interleaves with the views' reads or
 * takeAll. Samples stay in arrival order, oldest first.
 */
#include "diag/diagdata.h"

#include <algorithm>

void CDiagData::add(const diag_t& sample) {
    CMutexGuard guard(&m_lock);
    // Past MAX_HELD, the oldest DROP_COUNT samples go at once: with 501 held, adding leaves 252,
    // so the reserved room is never exceeded. Indices a caller holds for copyRange shift by 250
    // after such a drop.
    if (m_samples.size() > MAX_HELD) {
        m_samples.erase(m_samples.begin(), m_samples.begin() + DROP_COUNT);
    }
    m_samples.push_back(sample);
}

bool CDiagData::getLast(diag_t& sample) const {
    CMutexGuard guard(&m_lock);
    if (m_samples.empty()) {
        return false;
    }
    sample = m_samples.back();
    return true;
}

size_t CDiagData::count() const {
    CMutexGuard guard(&m_lock);
    return m_samples.size();
}

void CDiagData::copyRange(std::vector<diag_t>& out, size_t from, size_t to) const {
    CMutexGuard guard(&m_lock);
    if (m_samples.size() < from) {
        return;
    }
    const size_t end = std::min(to, m_samples.size());
    if (from < end) {
        out.insert(out.end(), m_samples.begin() + static_cast<long>(from),
                   m_samples.begin() + static_cast<long>(end));
    }
}

void CDiagData::clear() {
    CMutexGuard guard(&m_lock);
    m_samples.clear();
}

void CDiagData::takeAll(std::vector<diag_t>& out) {
    CMutexGuard guard(&m_lock);
    out.insert(out.end(), m_samples.begin(), m_samples.end());
    m_samples.clear();
}
