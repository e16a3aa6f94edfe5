#pragma once

#include "QuarnoTirel/Shell/TirelSampler.h"

#include <memory>

namespace quarno {

class TirelCollector;

// The sampling loop's view of the collector: a sample runs on the collector's own
// executor and its result comes back to the main thread without blocking either side.
class TirelCollectorSampler final : public TirelSampler {
public:
    explicit TirelCollectorSampler(std::shared_ptr<TirelCollector> collector);
    // Stops the collector: a sample in flight lands before this returns, so none reaches
    // the application object once it is being taken down.
    ~TirelCollectorSampler() override;
    // The collector over this machine.
    static std::unique_ptr<TirelCollectorSampler> createDefault();

    void sample(QObject* context, std::function<void(TirelSnapshot)> done) override;
    void reset() override;

private:
    std::shared_ptr<TirelCollector> collector_;
};

} // namespace quarno
