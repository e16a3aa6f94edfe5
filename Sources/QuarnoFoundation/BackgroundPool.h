#pragma once

#include <functional>

namespace quarno {

// The shared pool of worker threads that runs detached tasks (helper-tool runs,
// directory walks, projections). Tasks are never cancelled by the pool; a task that
// must be able to stop checks its own stop token or generation. A task that throws is
// reported once (FailureLog) and does not take its worker or the program down.
class BackgroundPool {
public:
    // The process-wide pool; it lives until the process exits.
    static BackgroundPool& shared();

    virtual ~BackgroundPool() = default;
    virtual void post(std::function<void()> task) = 0;
};

} // namespace quarno
