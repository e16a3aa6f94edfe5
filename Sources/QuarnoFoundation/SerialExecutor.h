#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>

namespace quarno {

// One worker thread running jobs one at a time in the order they were posted: the
// executor of an actor. Everything an actor owns is touched only from its jobs.
class SerialExecutor {
public:
    SerialExecutor();
    // Runs the jobs already queued, then stops the worker.
    ~SerialExecutor();

    SerialExecutor(const SerialExecutor&) = delete;
    SerialExecutor& operator=(const SerialExecutor&) = delete;

    void post(std::function<void()> job);

    // Queues `job` and returns a future of its result (or of its exception).
    template <typename F>
    auto submit(F&& job) -> std::future<std::invoke_result_t<F&>> {
        using Result = std::invoke_result_t<F&>;
        auto task = std::make_shared<std::packaged_task<Result()>>(std::forward<F>(job));
        auto future = task->get_future();
        post([task] { (*task)(); });
        return future;
    }

    // True on this executor's own worker thread.
    bool isCurrent() const;

private:
    // Shared with the worker so that an executor released from inside one of its own
    // jobs stays valid until the worker has finished.
    struct State {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<std::function<void()>> jobs;
        bool stopping = false;
    };
    static void run(const std::shared_ptr<State>& state);

    std::shared_ptr<State> state_;
    std::thread worker_;
};

} // namespace quarno
