/*
 * Checks the order, results and shutdown of SerialExecutor and the concurrency of BackgroundPool.
 * Latches and futures do the waiting, so a broken promise often shows up as a hang and not as a
 * failed expectation.
 */
#include "QuarnoFoundation/BackgroundPool.h"
#include "QuarnoFoundation/SerialExecutor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <latch>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace quarno;

TEST(SerialExecutor, RunsJobsOneAtATimeInOrderOnItsOwnThread) {
    SerialExecutor executor;
    std::vector<int> order;
    std::atomic<int> running{0};
    bool overlapped = false;
    for (int i = 0; i < 500; ++i) {
        executor.post([&, i] {
            if (running.fetch_add(1) != 0) overlapped = true;
            order.push_back(i);
            running.fetch_sub(1);
        });
    }
    // Queued behind the 500 jobs, so they have all run once get() returns. That also makes it
    // correct to read the plain vector and flag from this thread without a lock.
    auto onWorker = executor.submit([&] { return executor.isCurrent(); });
    EXPECT_TRUE(onWorker.get());
    EXPECT_FALSE(executor.isCurrent());
    EXPECT_FALSE(overlapped);
    ASSERT_EQ(order.size(), 500u);
    for (int i = 0; i < 500; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
}

TEST(SerialExecutor, SubmitCarriesResultsAndExceptions) {
    SerialExecutor executor;
    EXPECT_EQ(executor.submit([] { return 42; }).get(), 42);
    // The exception is kept in the future and thrown at get(); the worker goes on to the next job.
    auto failing = executor.submit([]() -> int { throw std::runtime_error("boom"); });
    EXPECT_THROW(failing.get(), std::runtime_error);
    EXPECT_EQ(executor.submit([] { return std::string("still running"); }).get(), "still running");
}

TEST(SerialExecutor, DestructionRunsQueuedJobsAndMayHappenInsideAJob) {
    std::atomic<int> ran{0};
    {
        SerialExecutor executor;
        for (int i = 0; i < 100; ++i) executor.post([&] { ++ran; });
    }
    // The destructor finishes the queue before it returns; dropping queued jobs would leave fewer
    // than 100.
    EXPECT_EQ(ran.load(), 100);

    std::latch done(1);
    auto owner = std::make_shared<SerialExecutor>();
    std::weak_ptr<SerialExecutor> weak = owner;
    // The closure takes over the only reference, so reset() destroys the executor on its own
    // thread, where joining that thread would be impossible. Since C++17 the object before the
    // arrow is evaluated ahead of the argument that moves it away.
    owner->post([&done, keep = std::move(owner)]() mutable {
        keep.reset(); // last reference released on the worker itself
        done.count_down();
    });
    done.wait();
    EXPECT_TRUE(weak.expired());
}

TEST(BackgroundPool, RunsTasksConcurrently) {
    std::latch bothStarted(2);
    std::latch finished(2);
    for (int i = 0; i < 2; ++i) {
        BackgroundPool::shared().post([&] {
            bothStarted.arrive_and_wait(); // deadlocks unless two workers run at once
            finished.count_down();
        });
    }
    finished.wait();
    SUCCEED();
}

TEST(BackgroundPool, ATaskThatThrowsLeavesTheWorkersRunning) {
    // hardware_concurrency() may answer 0, which becomes 2 here, while 16 becomes 8. There is one
    // throwing task for each worker counted this way.
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
    for (unsigned i = 0; i < workers; ++i)
        BackgroundPool::shared().post([] { throw std::runtime_error("lost reading"); });
    std::latch ran(1);
    BackgroundPool::shared().post([&] { ran.count_down(); });
    ran.wait();
    SUCCEED();
}
