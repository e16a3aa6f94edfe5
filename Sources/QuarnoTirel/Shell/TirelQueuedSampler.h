#pragma once

#include "QuarnoTirel/Shell/TirelSampler.h"

#include <deque>

namespace quarno {

// A sampler that hands out snapshots queued beforehand, one per call, at once; with an
// empty queue the loop waits. Feeds the model with fixture data in tests and screenshots.
class TirelQueuedSampler final : public TirelSampler {
public:
    void sample(QObject*, std::function<void(TirelSnapshot)> done) override {
        if (queue.empty()) return;
        TirelSnapshot next = std::move(queue.front());
        queue.pop_front();
        done(std::move(next));
    }
    void reset() override {}

    std::deque<TirelSnapshot> queue;
};

} // namespace quarno
