#include "QuarnoFoundation/BackgroundPool.h"

#include "QuarnoFoundation/FailureLog.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace quarno {

namespace {

class ThreadPool final : public BackgroundPool {
public:
    explicit ThreadPool(unsigned count) {
        for (unsigned i = 0; i < count; ++i) std::thread([this] { run(); }).detach();
    }

    void post(std::function<void()> task) override {
        {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
        }
        wake_.notify_one();
    }

private:
    [[noreturn]] void run() {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return !tasks_.empty(); });
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            // A task that throws loses its own result only; the worker goes on.
            try {
                task();
            } catch (...) {
                FailureLog::reportOnce("a background task failed", FailureLog::currentExceptionText());
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
};

} // namespace

BackgroundPool& BackgroundPool::shared() {
    // Never destroyed: detached tasks may still be running while statics are torn down.
    static ThreadPool* pool = new ThreadPool(std::clamp(std::thread::hardware_concurrency(), 2u, 8u));
    return *pool;
}

} // namespace quarno
