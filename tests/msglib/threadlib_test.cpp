/*
 * Exercises the thread library without platform-specific probes. It covers CThread start routines
 * and their arguments, the error codes for refused operations, destruction waiting for a running
 * thread, a nesting mutex, a semaphore, event timeouts, and CThreadManager. The manager takes
 * ownership of added workers and counts a recycler thread of its own. Finished workers are
 * destroyed, and shutdown or destruction waits for running workers. The worker classes share
 * atomic state by reference, so a test can stop a worker and see that it returned and was
 * destroyed. Failures arrive as CThreadError, which expectThreadError checks.
 */
#include "msglib/threadlib.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "errors/ierror.h"

namespace {

using namespace std::chrono_literals;

// Polls until pred holds; the deadline only keeps a broken build from hanging.
bool eventually(const std::function<bool()>& pred) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Fails the test when action returns normally. Exceptions other than CThreadError are not caught
// and escape to the test.
void expectThreadError(const std::function<void()>& action, int32_t code,
                       const std::string& where) {
    try {
        action();
        ADD_FAILURE() << "no CThreadError for " << where;
    } catch (const CThreadError& error) {
        EXPECT_EQ(error.getCode(), code);
        EXPECT_EQ(error.getWhere(), where);
        EXPECT_EQ(error.getFile(), "msglib/threadlib");
        EXPECT_GT(error.getLine(), 0);
    }
}

// Shared with a worker by reference, so the test can still read it after the manager has destroyed
// that worker.
struct workerState_t {
    std::atomic<bool> keepRunning{true};
    std::atomic<bool> returned{false};
    std::atomic<bool> destroyed{false};
};

// A worker that runs until its flag is cleared, like the diagnostic reader.
class CFlagWorker : public CSThread {
  public:
    explicit CFlagWorker(workerState_t& state) : m_state(state) {}
    // Setting the flag in the destructor is how tests see that the recycler destroyed the worker.
    ~CFlagWorker() override { m_state.destroyed = true; }
    void run() override {
        // Polls the flag every millisecond until the test clears it.
        while (m_state.keepRunning) {
            CThread::sleep(1);
        }
        m_state.returned = true;
    }

  private:
    workerState_t& m_state;
};

// A worker that ends itself through CThread::exit instead of returning.
class CExitingWorker : public CFlagWorker {
  public:
    using CFlagWorker::CFlagWorker;
    void run() override {
        CFlagWorker::run();
        // Ends the thread without returning from run; returned has already been set by the call
        // above.
        CThread::exit();
    }
};

class CCountedWorker : public CSThread {
  public:
    explicit CCountedWorker(std::atomic<int>& destroyed) : m_destroyed(destroyed) {}
    ~CCountedWorker() override { ++m_destroyed; }

  private:
    std::atomic<int>& m_destroyed;
};

// ---- threads ----

TEST(ThreadStart, entryGetsItsArgumentOrTheThreadAndOtherwiseTheStartRoutineGetsTheThread) {
    // Static because only a captureless lambda converts to threadRoutine_t, and that lambda must
    // still record what it received.
    static std::atomic<void*> seen{nullptr};
    const threadRoutine_t record = [](void* p) { seen = p; };
    int argument = 0;

    seen = nullptr;
    CThread withEntry(record);
    withEntry.create(&argument);
    withEntry.join();
    // An entry given to the constructor receives the argument passed to create.
    EXPECT_EQ(seen.load(), &argument);

    seen = nullptr;
    CThread entryWithoutArgument(record);
    entryWithoutArgument.create();
    entryWithoutArgument.join();
    // Without an argument, the entry receives the CThread object itself.
    EXPECT_EQ(seen.load(), static_cast<void*>(&entryWithoutArgument));

    seen = nullptr;
    CThread routineGiven;
    routineGiven.create(&argument, record);
    routineGiven.join();
    // A routine passed to create together with an argument receives the thread, not the argument.
    EXPECT_EQ(seen.load(), static_cast<void*>(&routineGiven));
}

TEST(ThreadStart, secondCreateOnOneObjectIsRefused) {
    CThread thread;
    thread.create();
    // A second create on the same object raises code 6.
    expectThreadError([&] { thread.create(); }, 6, "CThread::create()");
}

TEST(ThreadLifetime, destroyingAThreadObjectWaitsForItsThread) {
    std::atomic<bool> keepRunning{true};
    // Static for the same reason as seen above: spin must stay captureless.
    static std::atomic<bool> ended{false};
    const threadRoutine_t spin = [](void* flag) {
        while (*static_cast<std::atomic<bool>*>(flag)) {
            CThread::sleep(1);
        }
        ended = true;
    };
    ended = false;
    std::thread stopper;
    {
        CThread thread(spin);
        thread.create(&keepRunning);
        // The flag is cleared after about 20 ms, while the block below destroys the thread. ended
        // can only be true afterwards if the destructor waited for the thread to finish.
        stopper = std::thread([&] {
            CThread::sleep(20);
            keepRunning = false;
        });
    }
    EXPECT_TRUE(ended);
    stopper.join();
}

TEST(ThreadLibraryFailures, unsupportedOrInvalidOperationsRaiseCode5) {
    CSThread thread;
    CSemaphore semaphore(1);
    const struct {
        const char* where;
        std::function<void()> action;
    } cases[] = {
        {"CThread::kill() - not supported", [&] { thread.kill(); }},
        {"CThread::suspend() - not supported", [&] { thread.suspend(); }},
        {"CThread::resume() - not supported", [&] { thread.resume(); }},
        {"CSemaphore::up()", [&] { semaphore.up(0); }},
        {"CSemaphore::up()", [&] { semaphore.up(CSemaphore::MAX_COUNT); }},
        {"CSemaphore::CSemaphore()", [] { CSemaphore negative(-1); }},
    };
    // Each of these six operations must raise code 5 with its own location string.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        expectThreadError(c.action, 5, c.where);
    }
}

// ---- synchronisation objects ----

TEST(Mutex, nestsOnOneThreadAndExcludesAnother) {
    CMutex mutex;
    // The attempt runs on another thread, because the nesting mutex would let the owning thread
    // take it again.
    const auto otherCanTake = [&] {
        bool taken = false;
        std::thread other([&] {
            taken = mutex.tryLock();
            if (taken) {
                mutex.unlock();
            }
        });
        other.join();
        return taken;
    };
    // Two locks and one unlock leave the mutex still held, so the other thread must fail.
    mutex.lock();
    mutex.lock();
    mutex.unlock();
    EXPECT_FALSE(otherCanTake());
    mutex.unlock();
    EXPECT_TRUE(otherCanTake());
    {
        CMutexGuard guard(&mutex);
        EXPECT_FALSE(otherCanTake());
    }
    EXPECT_TRUE(otherCanTake());
    {
        // A guard on null locks nothing.
        CMutexGuard none(nullptr);
        EXPECT_TRUE(otherCanTake());
    }
}

TEST(Semaphore, downReturnsAtOnceAfterUpAndWaitsForUpOtherwise) {
    CSemaphore semaphore(0);
    semaphore.up(1);
    semaphore.down();

    // up(2) allows two downs without blocking.
    semaphore.up(2);
    semaphore.down();
    semaphore.down();

    std::atomic<bool> passed{false};
    // The waiter blocks until the up below, and join returns only once it has passed.
    std::thread waiter([&] {
        semaphore.down();
        passed = true;
    });
    semaphore.up(1);
    waiter.join();
    EXPECT_TRUE(passed);
}

TEST(Event, waitOnAnUnsignalledEventTimesOutWithoutRaising) {
    CEvent event;
    // A wait of 0 returns at once.
    EXPECT_EQ(event.wait(0), CEvent::WAIT_TIMED_OUT);
    EXPECT_EQ(event.wait(5), CEvent::WAIT_TIMED_OUT);
}

// ---- thread manager ----

TEST(ThreadManager, startsWithItsRecyclerOnly) {
    CThreadManager manager;
    // The count includes the recycler thread, so a manager with no workers reports 1.
    EXPECT_EQ(manager.count(), 1u);
}

TEST(ThreadManager, finishedWorkerIsDestroyedAndTheCountDropsByOne) {
    CThreadManager manager;
    workerState_t state;
    std::unique_ptr<CFlagWorker> worker = std::make_unique<CFlagWorker>(state);
    CFlagWorker* observed = worker.get();
    // add takes ownership and leaves the unique_ptr empty. observed is only used while the worker
    // still runs.
    manager.add(worker);
    EXPECT_EQ(worker, nullptr);
    EXPECT_EQ(observed->getManager(), &manager);
    EXPECT_EQ(manager.count(), 2u);

    state.keepRunning = false;
    // Once run returns, the recycler destroys the worker and the count drops back to 1.
    EXPECT_TRUE(eventually([&] { return state.destroyed.load(); }));
    EXPECT_TRUE(state.returned);
    EXPECT_EQ(manager.count(), 1u);
}

TEST(ThreadManager, workerThatEndsThroughExitIsStillRecycled) {
    CThreadManager manager;
    workerState_t state;
    // The flag is already false, so run returns at once and exit is reached straight away.
    state.keepRunning = false;
    auto worker = std::make_unique<CExitingWorker>(state);
    manager.add(worker);
    EXPECT_TRUE(eventually([&] { return state.destroyed && manager.count() == 1; }));
}

TEST(ThreadManager, manyWorkersEndingAtOnceAreAllRecycled) {
    constexpr int WORKERS = 100;
    CThreadManager manager;
    std::atomic<int> destroyed{0};
    for (int i = 0; i < WORKERS; ++i) {
        auto worker = std::make_unique<CCountedWorker>(destroyed);
        manager.add(worker);
    }
    // All 100 workers end close together. The test waits for every destruction and for the count
    // to fall back to 1.
    EXPECT_TRUE(eventually([&] { return destroyed == WORKERS && manager.count() == 1; }));
}

// A worker built with an entry of its own is recycled like any other, so destroying the manager
// does not wait for ever.
TEST(ThreadManager, workerWithItsOwnEntryIsRecycled) {
    struct entryState_t {
        std::atomic<bool> ran{false};
        CThread* argument = nullptr;
    };
    // Static because the entry must be a captureless lambda.
    static entryState_t state;
    auto manager = std::make_unique<CThreadManager>();
    auto worker = std::make_unique<CThread>([](void* thread) {
        state.argument = static_cast<CThread*>(thread);
        state.ran = true;
    });
    CThread* observed = worker.get();
    manager->add(worker);
    const bool recycled = eventually([&] { return manager->count() == 1; });
    EXPECT_TRUE(state.ran);
    // The entry received the CThread itself, as with any entry started without an argument.
    EXPECT_EQ(state.argument, observed);
    EXPECT_TRUE(recycled);
    if (!recycled) {
        (void)manager.release();  // its destruction would wait for ever
    }
}

TEST(ThreadManager, addOfAThreadThatCannotStartLeavesItWithTheCaller) {
    CThreadManager manager;
    auto worker = std::make_unique<CSThread>();
    CSThread* observed = worker.get();
    // A stack size of 1 makes create fail inside add.
    worker->setStackSize(1);
    expectThreadError([&] { manager.add(worker); }, 6, "CThread::create()");
    // The caller keeps ownership, no manager is attached to the thread, and the count is
    // unchanged.
    EXPECT_EQ(worker.get(), observed);
    EXPECT_EQ(worker->getManager(), nullptr);
    EXPECT_EQ(manager.count(), 1u);

    // The manager's lock was released: the next add works.
    workerState_t state;
    state.keepRunning = false;
    auto good = std::make_unique<CFlagWorker>(state);
    manager.add(good);
    EXPECT_TRUE(eventually([&] { return state.destroyed.load(); }));
}

TEST(ThreadManager, shutdownOfAnIdleManagerAlwaysReturns) {
    // Repeated: the recycler may end before shutdown starts waiting.
    for (int i = 0; i < 200; ++i) {
        CThreadManager manager;
        // A null mutex means shutdown has no lock to release while waiting. A second call must
        // return as well.
        manager.shutdown(nullptr);
        EXPECT_EQ(manager.count(), 1u);
        manager.shutdown(nullptr);
    }
}

TEST(ThreadManager, shutdownReturnsOnceWorkersEndThroughTheirFlags) {
    CThreadManager manager;
    workerState_t states[2];
    for (auto& state : states) {
        auto worker = std::make_unique<CFlagWorker>(state);
        manager.add(worker);
    }
    // The flags are cleared about 20 ms later. shutdown must block until both workers have
    // returned and been destroyed.
    std::thread owner([&] {
        CThread::sleep(20);
        for (auto& state : states) {
            state.keepRunning = false;
        }
    });
    manager.shutdown(nullptr);
    for (const auto& state : states) {
        EXPECT_TRUE(state.returned);
        EXPECT_TRUE(state.destroyed);
    }
    EXPECT_EQ(manager.count(), 1u);
    owner.join();
}

TEST(ThreadManager, shutdownReleasesTheHeldLockWhileWaitingAndTakesItBack) {
    CMutex held;
    std::atomic<bool> workerHadTheLock{false};
    class CLockingWorker : public CSThread {
      public:
        CLockingWorker(CMutex& mutex, std::atomic<bool>& had) : m_mutex(mutex), m_had(had) {}
        void run() override {
            CMutexGuard guard(&m_mutex);
            m_had = true;
        }

      private:
        CMutex& m_mutex;
        std::atomic<bool>& m_had;
    };
    CThreadManager manager;
    // The test thread holds the lock that the worker needs. shutdown(&held) can only return if it
    // releases the lock while waiting.
    held.lock();
    auto worker = std::make_unique<CLockingWorker>(held, workerHadTheLock);
    manager.add(worker);
    manager.shutdown(&held);
    EXPECT_TRUE(workerHadTheLock);
    EXPECT_EQ(manager.count(), 1u);
    // After shutdown the test thread holds the lock again, so another thread must fail to take it.
    bool otherTook = true;
    std::thread other([&] {
        otherTook = held.tryLock();
        if (otherTook) {
            held.unlock();
        }
    });
    other.join();
    EXPECT_FALSE(otherTook);
    held.unlock();
}

TEST(ThreadManager, destroyingTheProgramManagerWaitsForRunningWorkers) {
    workerState_t states[3];
    auto manager = std::make_unique<CLPGThreadManager>();
    for (auto& state : states) {
        auto worker = std::make_unique<CFlagWorker>(state);
        manager->add(worker);
    }
    std::thread owner([&] {
        CThread::sleep(20);
        for (auto& state : states) {
            state.keepRunning = false;
        }
    });
    // Destroying the manager must wait until the workers end through their flags and are
    // destroyed.
    manager.reset();
    for (const auto& state : states) {
        EXPECT_TRUE(state.returned);
        EXPECT_TRUE(state.destroyed);
    }
    owner.join();
}

}  // namespace
