#include "sim/requestlog.h"

void CRequestLog::record(loggedRequest_t request) {
    {
        std::lock_guard lock(m_mutex);
        m_entries.push_back(std::move(request));
    }
    m_changed.notify_all();
}

std::vector<loggedRequest_t> CRequestLog::entries() const {
    std::lock_guard lock(m_mutex);
    return m_entries;
}

size_t CRequestLog::size() const {
    std::lock_guard lock(m_mutex);
    return m_entries.size();
}

void CRequestLog::clear() {
    std::lock_guard lock(m_mutex);
    m_entries.clear();
}

bool CRequestLog::waitForSize(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_entries.size() >= count; });
}
