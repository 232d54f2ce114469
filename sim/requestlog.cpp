/*
 * Keeps received requests in a bounded deque under one mutex, and can also write each to a text
 * file timed from when the file was opened. record is the only writer: it raises the total, writes
 * the file line, drops the oldest entry when full and then wakes waitForSize callers. entries
 * hands out a copy, so readers do not hold the lock while they inspect it.
 */
#include "sim/requestlog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

void CRequestLog::setLimit(size_t limit) {
    std::lock_guard lock(m_mutex);
    m_limit = limit;
    // Lowering the limit drops the oldest entries at once; a limit of 0 empties the deque.
    while (m_entries.size() > m_limit) {
        m_entries.pop_front();
    }
}

bool CRequestLog::writeTo(const std::string& path, std::string& error) {
    std::lock_guard lock(m_mutex);
    // Opening a new path replaces any earlier file and restarts the millisecond clock.
    m_file = std::ofstream(path, std::ios::out | std::ios::trunc);
    if (!m_file) {
        error = "cannot write the request log " + path + ": " + std::strerror(errno);
        return false;
    }
    m_fileStart = std::chrono::steady_clock::now();
    m_file << "# ms type command argument bytes checksum\n";
    m_file.flush();
    return true;
}

void CRequestLog::writeLine(const loggedRequest_t& request) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - m_fileStart)
                        .count();
    char line[96];
    // Type, command and argument are written in hex, followed by the payload size and whether the
    // checksum matched.
    std::snprintf(line, sizeof line, "%lld 0x%02X 0x%02X 0x%04X %zu %s\n",
                  static_cast<long long>(ms), request.type, request.command, request.argument,
                  request.payload.size(), request.checksumOk ? "ok" : "bad");
    // Flushed at once, so that a reader of the file sees each request as it arrives.
    m_file << line << std::flush;
}

void CRequestLog::record(loggedRequest_t request) {
    {
        std::lock_guard lock(m_mutex);
        ++m_received;
        if (m_file.is_open()) {
            writeLine(request);
        }
        if (m_limit > 0) {
            // When the deque is full, the oldest request makes room, so it never grows past
            // m_limit.
            if (m_entries.size() >= m_limit) {
                m_entries.pop_front();
            }
            m_entries.push_back(std::move(request));
        }
    }
    // The notification comes after the lock is released, so woken waiters can take it at once.
    m_changed.notify_all();
}

std::vector<loggedRequest_t> CRequestLog::entries() const {
    std::lock_guard lock(m_mutex);
    return {m_entries.begin(), m_entries.end()};
}

size_t CRequestLog::size() const {
    std::lock_guard lock(m_mutex);
    return m_entries.size();
}

uint64_t CRequestLog::received() const {
    std::lock_guard lock(m_mutex);
    return m_received;
}

void CRequestLog::clear() {
    std::lock_guard lock(m_mutex);
    m_entries.clear();
}

bool CRequestLog::waitForSize(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    // The predicate is checked before any waiting, so a size that is already reached returns true
    // at once.
    return m_changed.wait_for(lock, timeout, [&] { return m_entries.size() >= count; });
}
