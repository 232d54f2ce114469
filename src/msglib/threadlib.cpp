#include "msglib/threadlib.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>

#include "errors/ierror.h"
#include "msglib/threadsystem.h"

namespace {

const char* const FILE_NAME = "msglib/threadlib";

[[noreturn]] void raise(int32_t code, const char* where, int line) {
    throw CThreadError(code, where, line, FILE_NAME);
}

// What a new platform thread needs to reach its start routine.
struct startBlock_t {
    threadRoutine_t routine;
    void* argument;
};

void* threadTrampoline(void* raw) {
    std::unique_ptr<startBlock_t> block(static_cast<startBlock_t*>(raw));
    const startBlock_t start = *block;
    block.reset();
    runThreadRoutine(start.routine, start.argument);
    return nullptr;
}

// Attributes of one start, destroyed on every way out.
class CThreadAttributes {
  public:
    CThreadAttributes() : m_ok(pthread_attr_init(&m_attr) == 0) {}
    ~CThreadAttributes() {
        if (m_ok) {
            pthread_attr_destroy(&m_attr);
        }
    }
    CThreadAttributes(const CThreadAttributes&) = delete;
    CThreadAttributes& operator=(const CThreadAttributes&) = delete;

    bool ok() const { return m_ok; }
    pthread_attr_t* get() { return &m_attr; }

  private:
    pthread_attr_t m_attr{};
    bool m_ok;
};

// Takes a released lock again however the wait ends.
class CRelock {
  public:
    CRelock() = default;
    ~CRelock() {
        if (m_mutex) {
            m_mutex->lock();
        }
    }
    CRelock(const CRelock&) = delete;
    CRelock& operator=(const CRelock&) = delete;

    void releasedNow(CMutex* mutex) { m_mutex = mutex; }

  private:
    CMutex* m_mutex = nullptr;
};

}  // namespace

// ---- CMutex ----

CMutex::CMutex() try : m_mutex() {
} catch (const std::system_error&) {
    raise(5, "CMutex::CMutex()", __LINE__);
}

void CMutex::lock() {
    try {
        m_mutex.lock();
    } catch (const std::system_error&) {
        raise(5, "CMutex::lock()", __LINE__);
    }
}

// ---- CSemaphore ----

CSemaphore::CSemaphore(int32_t initialCount, const char* /*name*/) try : m_count(initialCount) {
    if (initialCount < 0) {
        raise(5, "CSemaphore::CSemaphore()", __LINE__);
    }
} catch (const std::system_error&) {
    raise(5, "CSemaphore::CSemaphore()", __LINE__);
}

void CSemaphore::down() {
    try {
        std::unique_lock lock(m_lock);
        m_raised.wait(lock, [this] { return m_count > 0; });
        --m_count;
    } catch (const std::system_error&) {
        raise(5, "CSemaphore::down()", __LINE__);
    }
}

void CSemaphore::up(int32_t n) {
    try {
        std::lock_guard lock(m_lock);
        if (n <= 0 || n > MAX_COUNT - m_count) {
            raise(5, "CSemaphore::up()", __LINE__);
        }
        m_count += n;
        // Notified under the lock: a woken waiter may destroy the semaphore right after.
        if (n == 1) {
            m_raised.notify_one();
        } else {
            m_raised.notify_all();
        }
    } catch (const std::system_error&) {
        raise(5, "CSemaphore::up()", __LINE__);
    }
}

// ---- CEvent ----

CEvent::CEvent() try : m_lock(), m_pulsed() {
} catch (const std::system_error&) {
    raise(5, "CEvent::CEvent()", __LINE__);
}

void CEvent::signal() {
    try {
        std::lock_guard lock(m_lock);
        ++m_pulses;
        m_pulsed.notify_all();
    } catch (const std::system_error&) {
        raise(5, "CEvent::signal()", __LINE__);
    }
}

uint32_t CEvent::wait(uint32_t timeoutMs) {
    try {
        std::unique_lock lock(m_lock);
        // A waiter is released by the first pulse after it started waiting, never by an earlier
        // one.
        const uint64_t seen = m_pulses;
        const auto pulsed = [this, seen] { return m_pulses != seen; };
        if (timeoutMs == INFINITE_WAIT) {
            m_pulsed.wait(lock, pulsed);
            return WAIT_SIGNALLED;
        }
        return m_pulsed.wait_for(lock, std::chrono::milliseconds(timeoutMs), pulsed)
                   ? WAIT_SIGNALLED
                   : WAIT_TIMED_OUT;
    } catch (const std::system_error&) {
        raise(5, "CEvent::wait()", __LINE__);
    }
}

// ---- CThread ----

CThread::CThread(threadRoutine_t entry) : m_entry(entry) {}

CThread::~CThread() {
    std::lock_guard lock(m_handleLock);
    if (!m_hasHandle || m_joined) {
        return;
    }
    // A thread that destroys its own object cannot wait for itself; it is let go instead.
    if (pthread_equal(m_handle, pthread_self())) {
        pthread_detach(m_handle);
    } else {
        pthread_join(m_handle, nullptr);
    }
    m_joined = true;
}

void CThread::setStackSize(std::optional<uint32_t> size) {
    m_stackSize = size;
}

pthread_t CThread::create(void* argument, threadRoutine_t startRoutine) {
    std::lock_guard lock(m_handleLock);
    if (m_hasHandle) {
        raise(6, "CThread::create()", __LINE__);
    }
    if (m_entry) {
        if (!startThread(m_entry, argument ? argument : this)) {
            raise(6, "CThread::create()", __LINE__);
        }
    } else {
        if (!startThread(startRoutine ? startRoutine : &CThread::defaultStart, this)) {
            raise(6, "CThread::create()", __LINE__);
        }
    }
    return m_handle;
}

void CThread::startManaged(threadRoutine_t routine) {
    std::lock_guard lock(m_handleLock);
    if (m_hasHandle || !startThread(routine, this)) {
        raise(6, "CThread::create()", __LINE__);
    }
}

bool CThread::startThread(threadRoutine_t routine, void* argument) {
    CThreadAttributes attributes;
    if (!attributes.ok()) {
        return false;
    }
    if (m_stackSize && (!stackSizeAccepted(*m_stackSize) ||
                        pthread_attr_setstacksize(attributes.get(), *m_stackSize) != 0)) {
        return false;
    }
    auto block = std::make_unique<startBlock_t>(startBlock_t{routine, argument});
    pthread_t handle{};
    if (pthread_create(&handle, attributes.get(), &threadTrampoline, block.get()) != 0) {
        return false;
    }
    block.release();  // the new thread owns it now
    m_handle = handle;
    m_hasHandle = true;
    return true;
}

void CThread::kill() {
    raise(5, "CThread::kill() - not supported", __LINE__);
}

void CThread::suspend() {
    raise(5, "CThread::suspend() - not supported", __LINE__);
}

void CThread::resume() {
    raise(5, "CThread::resume() - not supported", __LINE__);
}

void CThread::join() {
    std::lock_guard lock(m_handleLock);
    if (!m_hasHandle || m_joined) {
        return;
    }
    if (pthread_equal(m_handle, pthread_self())) {
        raise(5, "CThread::join() - a thread cannot wait for itself", __LINE__);
    }
    const int result = pthread_join(m_handle, nullptr);
    m_joined = true;
    if (result != 0) {
        raise(5, "CThread::join()", __LINE__);
    }
}

bool CThread::hasHandle() const {
    std::lock_guard lock(m_handleLock);
    return m_hasHandle;
}

void CThread::sleep(uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void CThread::exit() {
    endThisThread();
}

void CThread::defaultStart(void* thread) {
    static_cast<CThread*>(thread)->run();
}

// ---- CRecycleThread ----

CRecycleThread::CRecycleThread() : CSemThread(&CRecycleThread::recyclerStart) {}

void CRecycleThread::run() {
    CThreadManager& manager = *getManager();
    while (!manager.recyclingDone()) {
        manager.m_finishedCount.down();
        if (manager.recyclingDone()) {
            return;
        }
        manager.destroyOneFinished();
    }
}

void CRecycleThread::recyclerStart(void* thread) {
    auto* recycler = static_cast<CRecycleThread*>(static_cast<CThread*>(thread));
    CThreadManager* manager = recycler->getManager();
    recycler->run();
    manager->recyclerEnded();
}

// ---- CThreadManager ----

CThreadManager::CThreadManager() {
    if (count() == 0) {
        auto recycler = std::make_unique<CRecycleThread>();
        add(recycler);
    }
}

CThreadManager::~CThreadManager() {
    shutdown(nullptr);
    std::deque<std::unique_ptr<CThread>> remaining;
    {
        std::lock_guard lock(m_threadsLock);
        remaining.swap(m_threads);
    }
    // Every worker has been recycled; what is left is the recycler, which has ended.
    for (auto& thread : remaining) {
        thread->join();
    }
}

void CThreadManager::addOwned(std::unique_ptr<CThread>& thread) {
    if (!thread) {
        raise(5, "CThreadManager::add() - no thread", __LINE__);
    }
    CMutexGuard guard(&m_lock);
    CThread* started = thread.get();
    started->m_manager = this;
    // Listed before it starts: a worker may finish and be recycled before create returns.
    {
        std::lock_guard lock(m_threadsLock);
        m_threads.push_back(std::move(thread));
    }
    try {
        if (dynamic_cast<CRecycleThread*>(started) != nullptr) {
            started->create();
        } else {
            // Every worker, with an entry of its own or not, goes through the worker start so
            // that it is recycled when it ends.
            started->startManaged(&CThreadManager::workerStart);
        }
    } catch (...) {
        // Never started, so never queued: hand it back to the caller.
        std::lock_guard lock(m_threadsLock);
        const auto it =
            std::find_if(m_threads.begin(), m_threads.end(),
                         [started](const auto& owned) { return owned.get() == started; });
        thread = std::move(*it);
        m_threads.erase(it);
        thread->m_manager = nullptr;
        throw;
    }
}

std::size_t CThreadManager::count() const {
    std::lock_guard lock(m_threadsLock);
    return m_threads.size();
}

void CThreadManager::shutdown(CMutex* heldLock) {
    // Built before the guard, so the held lock is taken again only after the manager's lock is
    // released: callers take the held lock first and the manager's lock second (add, shutdown),
    // and the reverse order could deadlock with them.
    CRelock relock;
    CMutexGuard guard(&m_lock);
    m_stopping = true;
    const std::size_t threads = count();
    if (threads >= 2 && heldLock) {
        heldLock->unlock();
        relock.releasedNow(heldLock);
    }
    if (threads == 1) {
        m_finishedCount.up(1);
    }
    waitForRecyclerEnd();
}

void CThreadManager::workerStart(void* thread) {
    // Queued on every way out of run, CThread::exit included (its unwinding runs destructors),
    // so that the recycler always gets the worker.
    struct finishNotice_t {
        CThread* worker;
        ~finishNotice_t() { worker->m_manager->queueFinished(worker); }
    };
    const finishNotice_t notice{static_cast<CThread*>(thread)};
    if (notice.worker->m_entry) {
        notice.worker->m_entry(notice.worker);
    } else {
        notice.worker->run();
    }
}

void CThreadManager::queueFinished(CThread* thread) {
    {
        CMutexGuard guard(&m_finishedLock);
        m_finished.push(thread);
    }
    // The worker's object may be gone from here on; only the manager is used.
    m_finishedCount.up(1);
}

bool CThreadManager::recyclingDone() const {
    return m_stopping && count() == 1;
}

void CThreadManager::destroyOneFinished() {
    CThread* finished = nullptr;
    {
        CMutexGuard guard(&m_finishedLock);
        if (m_finished.empty()) {
            return;
        }
        finished = m_finished.front();
        m_finished.pop();
    }
    std::unique_ptr<CThread> doomed;
    {
        std::lock_guard lock(m_threadsLock);
        const auto it =
            std::find_if(m_threads.begin(), m_threads.end(),
                         [finished](const auto& owned) { return owned.get() == finished; });
        if (it == m_threads.end()) {
            return;
        }
        doomed = std::move(*it);
        m_threads.erase(it);
    }
    // Outside the lock: destruction joins the worker's thread and runs the worker's own code.
    doomed.reset();
}

void CThreadManager::recyclerEnded() {
    m_finishedEvent.signal();
    std::lock_guard lock(m_endLock);
    m_recyclerEnded = true;
    m_endChanged.notify_all();
}

void CThreadManager::waitForRecyclerEnd() {
    std::unique_lock lock(m_endLock);
    m_endChanged.wait(lock, [this] { return m_recyclerEnded; });
}

// ---- CLPGThreadManager ----

CLPGThreadManager::~CLPGThreadManager() {
    // Before anything of this object goes: every worker returns and the recycler ends.
    shutdown(nullptr);
}
