// Thread library: threads, synchronisation objects and the thread manager that owns worker
// threads and destroys each one after it has finished. Every failure of the platform's thread
// interface becomes a CThreadError: code 6 when a thread cannot be started, code 5 otherwise.
#pragma once

#include <pthread.h>

#include <atomic>
#include <concepts>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>

class CThreadManager;

// A recursive lock; lock may nest on one thread.
class CMutex {
  public:
    CMutex();
    CMutex(const CMutex&) = delete;
    CMutex& operator=(const CMutex&) = delete;

    void lock();
    void unlock() { m_mutex.unlock(); }
    // Takes the lock when no other thread holds it; never waits.
    bool tryLock() { return m_mutex.try_lock(); }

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

// Counting semaphore with a maximum count of 0x7FFFFFFF. The name is accepted and ignored: a
// semaphore here is never shared with another process.
class CSemaphore {
  public:
    static constexpr int32_t MAX_COUNT = 0x7FFFFFFF;

    explicit CSemaphore(int32_t initialCount, const char* name = nullptr);
    CSemaphore(const CSemaphore&) = delete;
    CSemaphore& operator=(const CSemaphore&) = delete;

    // Waits without time limit until the count is above 0, then takes one.
    void down();
    // Adds n (at least 1, never beyond the maximum count).
    void up(int32_t n);

  private:
    std::mutex m_lock;
    std::condition_variable m_raised;
    int32_t m_count;
};

// Manual-reset event used in pulse mode: it is never left signalled, and signal releases exactly
// the threads that wait at that moment.
class CEvent {
  public:
    static constexpr uint32_t INFINITE_WAIT = 0xFFFFFFFF;
    static constexpr uint32_t WAIT_SIGNALLED = 0;
    static constexpr uint32_t WAIT_TIMED_OUT = 0x102;

    CEvent();
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    void signal();
    // WAIT_SIGNALLED when a pulse released the caller, WAIT_TIMED_OUT when timeoutMs passed first.
    uint32_t wait(uint32_t timeoutMs = INFINITE_WAIT);

  private:
    std::mutex m_lock;
    std::condition_variable m_pulsed;
    uint64_t m_pulses = 0;
};

// A start routine; it receives one pointer.
using threadRoutine_t = void (*)(void*);

// A thread object. It owns at most one platform thread and joins it when destroyed, so the owner
// must make the thread finish (or call join) before destroying an object whose run is still busy.
// An exception escaping run ends the process, as for any thread of the standard library.
class CThread {
  public:
    explicit CThread(threadRoutine_t entry = nullptr);
    virtual ~CThread();
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;

    // None means the platform's default; used by the next create.
    void setStackSize(std::optional<uint32_t> size);
    // Starts the thread: at the entry with argument (the thread object when none is given), or,
    // without an entry, at startRoutine (the default start routine when none) with the thread
    // object. One thread per object.
    pthread_t create(void* argument = nullptr, threadRoutine_t startRoutine = nullptr);
    // No safe form exists on POSIX threads: each always raises code 5.
    [[noreturn]] void kill();
    [[noreturn]] void suspend();
    [[noreturn]] void resume();
    // Waits until the started thread has ended; returns at once when there is nothing to wait for.
    void join();

    virtual void run() {}

    bool hasHandle() const;
    CThreadManager* getManager() const { return m_manager; }

    static void sleep(uint32_t ms);
    // Ends the calling thread; its stack is unwound, so destructors on it run.
    [[noreturn]] static void exit();
    // Calls run; the thread ends when run returns.
    static void defaultStart(void* thread);

  private:
    friend class CThreadManager;

    bool startThread(threadRoutine_t routine, void* argument);
    // The manager's start: routine receives the thread object whatever the entry.
    void startManaged(threadRoutine_t routine);

    threadRoutine_t m_entry;
    pthread_t m_handle{};
    std::optional<uint32_t> m_stackSize;
    CThreadManager* m_manager = nullptr;
    // Guards the handle: the thread may finish and be recycled before create has returned.
    mutable std::mutex m_handleLock;
    bool m_hasHandle = false;
    bool m_joined = false;
};

// Intermediate base of the thread kinds below.
class CSemThread : public CThread {
  public:
    using CThread::CThread;
};

// A managed worker: built without an entry, so the manager starts it in its worker start routine,
// which queues it for destruction once run has returned.
class CSThread : public CSemThread {
  public:
    CSThread() : CSemThread(nullptr) {}
};

// The manager's own thread, which destroys finished workers.
class CRecycleThread : public CSemThread {
  public:
    CRecycleThread();
    ~CRecycleThread() override = default;

    // The recycling loop; returns once the manager is stopping and owns no worker any more.
    void run() override;

  private:
    static void recyclerStart(void* thread);
};

// Owns threads: every worker added to it and its recycler. Workers end by returning from run,
// told so through flags of their own; the manager never asks them to stop. Destruction waits
// for every worker to return, so their owners clear those flags first.
class CThreadManager {
  public:
    CThreadManager();
    virtual ~CThreadManager();
    CThreadManager(const CThreadManager&) = delete;
    CThreadManager& operator=(const CThreadManager&) = delete;

    // Takes ownership of thread and starts it: a thread without an entry runs run, one with an
    // entry runs its entry with the thread object; either is destroyed once it has returned.
    // When the start fails the error propagates, nothing is added and thread still owns the
    // object.
    template <std::derived_from<CThread> T>
    void add(std::unique_ptr<T>& thread);

    // Number of threads owned, the recycler included.
    std::size_t count() const;
    // Stops recycling once every worker has been destroyed and waits until the recycler has
    // ended; the recycler's object stays (count 1) until the manager is destroyed. heldLock, a
    // lock the caller holds, is released meanwhile so that workers waiting for it can finish.
    // Never call it from a worker or while a worker needs this manager's add.
    void shutdown(CMutex* heldLock);

  private:
    friend class CRecycleThread;

    void addOwned(std::unique_ptr<CThread>& thread);
    static void workerStart(void* thread);
    void queueFinished(CThread* thread);
    bool recyclingDone() const;
    void destroyOneFinished();
    void recyclerEnded();
    void waitForRecyclerEnd();

    std::atomic<bool> m_stopping{false};
    std::deque<std::unique_ptr<CThread>> m_threads;
    // The recycler reads and trims m_threads while shutdown holds m_lock, so they have a lock of
    // their own, never held while a thread is destroyed.
    mutable std::mutex m_threadsLock;
    std::queue<CThread*> m_finished;
    CMutex m_finishedLock;
    CEvent m_finishedEvent;
    CSemaphore m_finishedCount{0};
    CMutex m_lock;
    // The recycler's end as a state: a pulse sent before shutdown waits would be lost.
    bool m_recyclerEnded = false;
    std::mutex m_endLock;
    std::condition_variable m_endChanged;
};

template <std::derived_from<CThread> T>
void CThreadManager::add(std::unique_ptr<T>& thread) {
    std::unique_ptr<CThread> owned(thread.release());
    try {
        addOwned(owned);
    } catch (...) {
        thread.reset(static_cast<T*>(owned.release()));
        throw;
    }
}

// A thread manager meant to be derived from.
class CMultiThread : public CThreadManager {
  public:
    CMultiThread() = default;
    ~CMultiThread() override = default;
};

// The program's one manager. Its destruction waits until every worker has returned from run and
// the recycler has ended, then destroys them; the program clears the workers' run flags first.
class CLPGThreadManager : public CMultiThread {
  public:
    CLPGThreadManager() = default;
    ~CLPGThreadManager() override;
};
