/*
 * Runs a real TirelModel without timers or system readings. A test hands snapshots to publish,
 * which queues them and lets the model take its next step. The helpers below build processes and
 * fixed times for such snapshots.
 */
#pragma once

#include "ShellFakes.h"

#include "QuarnoPlatform/AccessibilitySettings.h"
#include "QuarnoTirel/Shell/TirelHotCorners.h"
#include "QuarnoTirel/Shell/TirelModel.h"
#include "QuarnoTirel/Shell/TirelQueuedSampler.h"

#include <QCoreApplication>

#include <deque>

namespace quarno::test {

// A model fed by the test, its settings and accessibility switches.
struct DashboardRig {
    TemporarySettings settings;
    AccessibilitySettings accessibility;
    // The model owns the sampler and the sleep through its unique_ptrs; these plain pointers and
    // the queue reference are valid only while it lives.
    TirelQueuedSampler* sampler = new TirelQueuedSampler;
    std::deque<TirelSnapshot>& queue = sampler->queue;
    FakeSleep* sleep = new FakeSleep;
    TirelModel model{std::unique_ptr<TirelSampler>(sampler), std::unique_ptr<TirelLoopSleep>(sleep), settings.store,
                     nullptr};

    void publish(TirelSnapshot snapshot) {
        // The snapshot has to be queued before the model is started or woken, as the sampler reads
        // from this queue.
        queue.push_back(std::move(snapshot));
        if (!model.isRunning()) {
            model.start();
            QCoreApplication::processEvents();
            return;
        }
        // The callback is moved out and its slot cleared before the call, because the woken model
        // may store its next callback there. Clearing afterwards would erase that one.
        auto wake = std::move(sleep->shared->running);
        sleep->shared->running = nullptr;
        if (wake) wake();
    }
};

inline ProcessSample process(std::int32_t pid, std::string name, std::optional<double> cpu, std::uint64_t memory) {
    ProcessSample p;
    p.id = pid;
    p.name = std::move(name);
    p.cpu = cpu;
    p.memory = memory;
    return p;
}

// Counts from a fixed base rather than the clock, so at(2) is two seconds after at(0) in every
// test run.
inline std::chrono::system_clock::time_point at(int seconds) {
    return std::chrono::system_clock::time_point(std::chrono::seconds(1'798'711'200 + seconds));
}

} // namespace quarno::test
