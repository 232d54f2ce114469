// What the thread library does that only POSIX lets a test watch or provoke: the stack size a
// thread got, a start the system refuses, and waiters asleep in the kernel (from /proc).
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "errors/ierror.h"
#include "msglib/threadlib.h"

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

TEST(ThreadStart, defaultStartRunsRunWithTheRequestedStackSize) {
    class CStackProbe : public CThread {
      public:
        void run() override {
            pthread_attr_t attr;
            if (pthread_getattr_np(pthread_self(), &attr) == 0) {
                pthread_attr_getstacksize(&attr, &stackSize);
                pthread_attr_destroy(&attr);
            }
        }
        size_t stackSize = 0;
    };
    constexpr uint32_t SIZE = 3u << 20;
    CStackProbe probe;
    EXPECT_FALSE(probe.hasHandle());
    probe.setStackSize(SIZE);
    probe.create();
    EXPECT_TRUE(probe.hasHandle());
    probe.join();
    EXPECT_GE(probe.stackSize, SIZE);
}

TEST(ThreadStart, failedStartRaisesCode6AndLeavesTheHandleInvalid) {
    CSThread thread;
    thread.setStackSize(1);  // below any stack the platform accepts
    try {
        thread.create();
        FAIL() << "create succeeded";
    } catch (const CThreadError& error) {
        EXPECT_EQ(error.getCode(), 6);
        EXPECT_EQ(error.getWhere(), "CThread::create()");
        EXPECT_EQ(error.getFile(), "msglib/threadlib");
        EXPECT_GT(error.getLine(), 0);
        EXPECT_EQ(error.getMessage(), "Nie można utworzyć wątku.");
    }
    EXPECT_FALSE(thread.hasHandle());
}

// True once the thread sleeps in the kernel, i.e. blocks inside the wait it was about to enter.
bool isBlocked(pid_t tid) {
    std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'S';
}

TEST(Event, pulseReleasesEveryPresentWaiterAndLeavesTheEventUnsignalled) {
    constexpr int WAITERS = 3;
    CEvent event;
    std::atomic<pid_t> tids[WAITERS] = {};
    std::atomic<uint32_t> results[WAITERS] = {};
    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < WAITERS; ++i) {
        waiters.emplace_back([&, i] {
            tids[i] = gettid();
            results[i] = event.wait();
            ++released;
        });
    }
    for (auto& tid : tids) {
        ASSERT_TRUE(eventually([&] { return tid != 0 && isBlocked(tid); }));
    }
    event.signal();
    EXPECT_TRUE(eventually([&] { return released == WAITERS; }));
    while (released < WAITERS) {  // only after a failure: free the rest
        event.signal();
        CThread::sleep(1);
    }
    for (auto& waiter : waiters) {
        waiter.join();
    }
    for (const auto& result : results) {
        EXPECT_EQ(result, CEvent::WAIT_SIGNALLED);
    }
    // A waiter arriving after the pulse is not released by it.
    EXPECT_EQ(event.wait(20), CEvent::WAIT_TIMED_OUT);
}

}  // namespace
