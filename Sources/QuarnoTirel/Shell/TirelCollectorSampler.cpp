/*
 * Passes sampling requests to the collector and brings each result back to the main thread, where
 * the caller's function runs only if its context object still exists.
 */
#include "QuarnoTirel/Shell/TirelCollectorSampler.h"

#include "QuarnoPlatform/MainThread.h"
#include "QuarnoTirelCore/TirelCollector.h"

#include <QPointer>

namespace quarno {

TirelCollectorSampler::TirelCollectorSampler(std::shared_ptr<TirelCollector> collector)
    : collector_(std::move(collector)) {}

TirelCollectorSampler::~TirelCollectorSampler() { collector_->stop(); }

std::unique_ptr<TirelCollectorSampler> TirelCollectorSampler::createDefault() {
    return std::make_unique<TirelCollectorSampler>(
        TirelCollector::create(TirelPlatform::createDefault(), TirelHelperReadings::createDefault()));
}

void TirelCollectorSampler::sample(QObject* context, std::function<void(TirelSnapshot)> done) {
    QPointer<QObject> target(context);
    collector_->sample([target, done = std::move(done)](TirelSnapshot snapshot) mutable {
        // Held by a shared pointer so that copies of the posted function share one snapshot.
        auto result = std::make_shared<TirelSnapshot>(std::move(snapshot));
        // The pointer is only read on the main thread, where it is kept up to date.
        MainThread::post([target, result, done = std::move(done)] {
            // A destroyed context means the result is dropped and done is never called; otherwise
            // the snapshot is moved out, which is fine as this runs once.
            if (target) done(std::move(*result));
        });
    });
}

void TirelCollectorSampler::reset() { collector_->reset(); }

} // namespace quarno
