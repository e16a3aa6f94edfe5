#include "QuarnoPlatform/MainThread.h"

namespace quarno::MainThread {

std::mutex& handoffLock() {
    // Never destroyed: background threads may still hand work over during exit.
    static auto* lock = new std::mutex;
    return *lock;
}

} // namespace quarno::MainThread
