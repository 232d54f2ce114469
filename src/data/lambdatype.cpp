#include "data/lambdatype.h"

#include <atomic>

namespace {
std::atomic<int> lambdaType{1};
}

int currentLambdaType() {
    return lambdaType.load(std::memory_order_relaxed);
}

void setCurrentLambdaType(int type) {
    lambdaType.store(type, std::memory_order_relaxed);
}
