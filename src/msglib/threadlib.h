// Thread library: threads, synchronisation objects and the thread manager that owns workers.
#pragma once

#include <mutex>

// A recursive lock; lock may nest on one thread.
class CMutex {
  public:
    CMutex() = default;
    CMutex(const CMutex&) = delete;
    CMutex& operator=(const CMutex&) = delete;

    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }

  private:
    std::recursive_mutex m_mutex;
};

// Scope lock on a CMutex; a guard on none locks nothing.
class CMutexGuard {
  public:
    explicit CMutexGuard(CMutex* mutex) : m_mutex(mutex) {
        if (m_mutex) {
            m_mutex->lock();
        }
    }
    virtual ~CMutexGuard() {
        if (m_mutex) {
            m_mutex->unlock();
        }
    }
    CMutexGuard(const CMutexGuard&) = delete;
    CMutexGuard& operator=(const CMutexGuard&) = delete;

  private:
    CMutex* m_mutex;
};
