#pragma once

#include "QuarnoTirelCore/TirelSnapshot.h"

#include <QObject>

#include <functional>

namespace quarno {

// What the sampling loop needs of the collector: one sample at a time, handed back on
// the main thread, and a reset of the rate baselines that queues behind a sample in
// flight.
class TirelSampler {
public:
    virtual ~TirelSampler() = default;

    // Takes one sample off the main thread; `done` runs later on the main thread, and not
    // at all once `context` is gone.
    virtual void sample(QObject* context, std::function<void(TirelSnapshot)> done) = 0;
    virtual void reset() = 0;
};

// A one-shot wait of the sampling loop. The real one counts system suspend, so a
// machine that slept longer than the period samples at once after wake.
class TirelLoopSleep {
public:
    virtual ~TirelLoopSleep() = default;

    // Replaces any wait that is running.
    virtual void start(double seconds, std::function<void()> done) = 0;
    virtual void cancel() = 0;
};

} // namespace quarno
