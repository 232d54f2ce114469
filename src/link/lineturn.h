// Whose turn it is on the line. The diagnostic reader asks for one sample after another; the
// device lock alone is not fair, so a user's exchange (a mode switch, a settings write) could
// wait behind several samples. A user who waits for the line announces itself; the reader looks
// before it takes its next turn and lets every waiting user go first. So a user's exchange
// waits for at most the one diagnostic exchange already on the line.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "msglib/threadlib.h"

enum class lineTurn_t { user, reader };

class CLineTurn {
  public:
    // The longest the reader gives way before it takes the line anyway. A user holds the line
    // only for its exchange, so the bound is never reached in ordinary use; it is there so that
    // no mistake in who holds the line can ever stop the reader for good.
    static constexpr std::chrono::milliseconds GIVE_WAY_LIMIT{2000};

    explicit CLineTurn(CMutex& line) : m_line(line) {}
    CLineTurn(const CLineTurn&) = delete;
    CLineTurn& operator=(const CLineTurn&) = delete;

    // Takes the line: a user at the next turn, the reader after every user waiting then.
    void take(lineTurn_t turn);
    void release() { m_line.unlock(); }
    // Users waiting for the line now.
    int usersWaiting() const;

  private:
    CMutex& m_line;
    mutable std::mutex m_lock;
    std::condition_variable m_usersGone;
    int m_usersWaiting = 0;
};

class CLineTurnGuard {
  public:
    CLineTurnGuard(CLineTurn& turn, lineTurn_t who) : m_turn(turn) { m_turn.take(who); }
    ~CLineTurnGuard() { m_turn.release(); }
    CLineTurnGuard(const CLineTurnGuard&) = delete;
    CLineTurnGuard& operator=(const CLineTurnGuard&) = delete;

  private:
    CLineTurn& m_turn;
};
