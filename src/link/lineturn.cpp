/*
 * Gives waiting users priority over the reader on the shared device mutex. Users count themselves
 * in m_usersWaiting while blocked on m_line. The reader waits, for at most GIVE_WAY_LIMIT, for
 * that count to reach zero before it locks.
 */
#include "link/lineturn.h"

void CLineTurn::take(lineTurn_t turn) {
    if (turn == lineTurn_t::reader) {
        std::unique_lock lock(m_lock);
        // After the limit the reader locks anyway. A user who arrives after the check waits for
        // only this one reader exchange.
        m_usersGone.wait_for(lock, GIVE_WAY_LIMIT, [this] { return m_usersWaiting == 0; });
        lock.unlock();
        m_line.lock();
        return;
    }
    {
        std::lock_guard lock(m_lock);
        // The user is counted before blocking on m_line, so a reader checking now gives way.
        ++m_usersWaiting;
    }
    const auto arrived = [this] {
        {
            std::lock_guard lock(m_lock);
            --m_usersWaiting;
        }
        m_usersGone.notify_all();
    };
    // If the lock throws, the count is still taken back. Otherwise the reader would wait out the
    // limit on every turn.
    try {
        m_line.lock();
    } catch (...) {
        arrived();
        throw;
    }
    arrived();
}

int CLineTurn::usersWaiting() const {
    std::lock_guard lock(m_lock);
    return m_usersWaiting;
}
