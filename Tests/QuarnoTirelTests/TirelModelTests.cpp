/*
 * Drives the model's sampling loop by hand, with no real sampler and no real time. A turn of the
 * loop is a request to the sampler, a delivered sample that is published and kept, and a wait
 * whose length depends on visibility and the stored interval. LoopFixture replaces both ends with
 * fakes that hold the callbacks until deliver() or wake() runs them. A test therefore calls
 * start(), lets the event loop turn once for the first request, and then alternates the two.
 */
#include "QuarnoTirel/Shell/TirelModel.h"

#include "QuarnoTirel/Shell/TirelHotCorners.h"
#include "ShellFakes.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quarno {
namespace {

using namespace quarno::test;

TirelSnapshot sampleWith(double cpu) {
    TirelSnapshot snapshot;
    snapshot.cpu = cpu;
    snapshot.date = std::chrono::system_clock::now();
    return snapshot;
}

// The order of the members matters: the shared states are copied from the fakes before the model
// takes ownership of them through the unique pointers. The tests then read those shared states
// rather than the fakes.
struct LoopFixture : ::testing::Test {
    TemporarySettings settings;
    FakeSampler* sampler = new FakeSampler;
    FakeSleep* sleep = new FakeSleep;
    std::shared_ptr<FakeSampler::Shared> samples = sampler->shared;
    std::shared_ptr<FakeSleep::Shared> waits = sleep->shared;
    TirelModel model{std::unique_ptr<TirelSampler>(sampler), std::unique_ptr<TirelLoopSleep>(sleep), settings.store,
                     nullptr};

    void deliver(double cpu) {
        ASSERT_FALSE(samples->pending.empty());
        auto done = std::move(samples->pending.front());
        // The callback leaves the queue before it runs, so a request made from inside it cannot be
        // confused with the one being answered.
        samples->pending.pop_front();
        done(sampleWith(cpu));
    }
    void wake() {
        ASSERT_TRUE(waits->running);
        auto done = std::move(waits->running);
        // Cleared before the call, because the callback may lead to a new wait; clearing
        // afterwards would erase that one. A moved-from std::function also has no guaranteed
        // state.
        waits->running = nullptr;
        done();
    }
};

// While nothing is visible the period is 5 seconds whatever the setting says. While visible the
// setting counts but never below 1 second, which is also the answer for no value, zero, a negative
// number and NaN. NaN needs its own case because every ordering comparison with it is false, so a
// plain minimum can let it through.
TEST(TirelModelPeriod, FollowsVisibilityAndTheInterval) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        bool visible;
        std::optional<double> interval;
        double expected;
    } cases[] = {
        {false, 2.0, 5}, {false, std::nullopt, 5}, {false, 0.5, 5}, {true, 2.0, 2},  {true, 5.0, 5},
        {true, 0.0, 1},  {true, std::nullopt, 1},  {true, 0.5, 1},  {true, -3.0, 1}, {true, nan, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TirelModel::period(c.visible, c.interval), c.expected)
            << c.visible << " " << (c.interval ? *c.interval : -99);
}

TEST_F(LoopFixture, StartsOneLoopThatPublishesAndWaits) {
    int callbacks = 0;
    model.didSample = [&] { ++callbacks; };
    model.start();
    // The second start() must not begin a second loop: one request follows, not two.
    model.start();
    EXPECT_EQ(samples->requests, 0) << "the first sample waits for the next event-loop turn";
    QCoreApplication::processEvents();
    EXPECT_EQ(samples->requests, 1);

    deliver(42);
    ASSERT_TRUE(model.snapshot());
    EXPECT_EQ(model.snapshot()->cpu, 42);
    EXPECT_EQ(model.history().samples().size(), 1u);
    EXPECT_EQ(callbacks, 1);
    // Nothing is visible in this test, so the wait is the hidden period of 5 seconds.
    EXPECT_EQ(waits->periods, std::vector<double>{5});
    EXPECT_EQ(samples->requests, 1) << "never two samples at once";

    wake();
    EXPECT_EQ(samples->requests, 2);
}

TEST_F(LoopFixture, VisibilityWrittenByTheCallbackSetsThisPeriod) {
    settings.store.setValue(QStringLiteral("tirelInterval"), 2.0);
    // The callback runs before the period is worked out. On the first sample it makes the
    // dashboard visible, which gives the stored 2 seconds; on the second it hides it, which gives
    // 5. For the third the overlay alone is visible, and that is enough for 2 again.
    model.didSample = [&] { model.dashboardVisible = samples->requests == 1; };
    model.start();
    QCoreApplication::processEvents();
    deliver(1);
    wake();
    deliver(2);
    model.overlayVisible = true;
    wake();
    deliver(3);
    EXPECT_EQ(waits->periods, (std::vector<double>{2, 5, 2}));
}

TEST_F(LoopFixture, CancelDropsTheSampleInFlightAndStopsTheWait) {
    model.start();
    QCoreApplication::processEvents();
    model.cancel();
    // The fake still holds the callback of the cancelled loop. Running it late must neither
    // publish the sample nor start a wait.
    deliver(10);
    EXPECT_FALSE(model.snapshot());
    EXPECT_TRUE(waits->periods.empty());

    model.start();
    QCoreApplication::processEvents();
    deliver(20);
    ASSERT_TRUE(waits->running);
    model.cancel();
    EXPECT_FALSE(waits->running) << "the wait ends at once";
    EXPECT_FALSE(model.isRunning());
    EXPECT_EQ(model.snapshot()->cpu, 20);
}

// A reset reaches the sampler, but what has been shown and collected so far stays.
TEST_F(LoopFixture, ResetKeepsTheSnapshotAndHistory) {
    model.start();
    QCoreApplication::processEvents();
    deliver(5);
    model.reset();
    EXPECT_EQ(samples->resets, 1);
    EXPECT_EQ(model.history().samples().size(), 1u);
    EXPECT_TRUE(model.snapshot());
}

} // namespace
} // namespace quarno
