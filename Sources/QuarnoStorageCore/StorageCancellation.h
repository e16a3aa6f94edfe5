#pragma once

#include <atomic>

namespace quarno {

// The cancellation token of one scan or projection, shared between the thread that
// cancels and the one that polls. It is never reset: each run gets a new one.
class StorageCancellation {
public:
    void cancel() { stopped_.store(true, std::memory_order_release); }
    bool isCancelled() const { return stopped_.load(std::memory_order_acquire); }

private:
    std::atomic<bool> stopped_{false};
};

} // namespace quarno
