/*
 * Feeds a queue to one worker thread that holds its own share of the state, so the queue and mutex
 * can outlive the executor object. Destruction sets a flag, wakes the worker and normally waits
 * until the queue is drained.
 */
#include "QuarnoFoundation/SerialExecutor.h"

namespace quarno {

// The worker's lambda copies state_, so state_ must stay declared before worker_.
SerialExecutor::SerialExecutor() : state_(std::make_shared<State>()), worker_([state = state_] { run(state); }) {}

SerialExecutor::~SerialExecutor() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->wake.notify_one();
    if (isCurrent()) worker_.detach(); // released inside one of our own jobs: the worker ends by itself
    else worker_.join();
}

void SerialExecutor::post(std::function<void()> job) {
    {
        std::lock_guard lock(state_->mutex);
        state_->jobs.push_back(std::move(job));
    }
    state_->wake.notify_one();
}

bool SerialExecutor::isCurrent() const { return std::this_thread::get_id() == worker_.get_id(); }

void SerialExecutor::run(const std::shared_ptr<State>& state) {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(state->mutex);
            state->wake.wait(lock, [&] { return state->stopping || !state->jobs.empty(); });
            // An empty queue here means stopping is set, as the wait ends for no other reason;
            // jobs still queued are run first.
            if (state->jobs.empty()) return;
            job = std::move(state->jobs.front());
            state->jobs.pop_front();
        }
        // The mutex is released by now, so a job may post further jobs without deadlock.
        job();
    }
}

} // namespace quarno
