/*
 * Keeps the lambda display type in an atomic and one optional listener behind a mutex;
 * setLambdaDisplayType stores the type first and only then notifies.
 */
#include "data/lambdatype.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace {

std::atomic<int> displayType{DEFAULT_LAMBDA_DISPLAY_TYPE};

std::mutex& listenerMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<void()>& listenerSlot() {
    static std::function<void()> listener;
    return listener;
}

}  // namespace

int lambdaDisplayType() {
    return displayType.load();
}

void setLambdaDisplayType(int type) {
    displayType.store(type);
    // The listener is copied under the lock and called after the lock is released, so a listener
    // may replace itself without deadlock.
    std::function<void()> listener;
    {
        std::lock_guard lock(listenerMutex());
        listener = listenerSlot();
    }
    if (listener) {
        listener();
    }
}

void setLambdaDisplayTypeListener(std::function<void()> listener) {
    std::lock_guard lock(listenerMutex());
    listenerSlot() = std::move(listener);
}
