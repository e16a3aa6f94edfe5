#include "QuarnoTirel/Shell/TirelCollectorSampler.h"

#include "QuarnoTirelCore/Platform/Linux/LinuxHelperReadings.h"
#include "QuarnoTirelCore/Platform/Linux/LinuxTirelPlatform.h"
#include "QuarnoTirelCore/TirelCollector.h"

#include <QCoreApplication>
#include <QPointer>

namespace quarno {

TirelCollectorSampler::TirelCollectorSampler(std::shared_ptr<TirelCollector> collector)
    : collector_(std::move(collector)) {}

std::unique_ptr<TirelCollectorSampler> TirelCollectorSampler::createDefault() {
    return std::make_unique<TirelCollectorSampler>(
        TirelCollector::create(std::make_shared<LinuxTirelPlatform>(), std::make_shared<LinuxHelperReadings>()));
}

void TirelCollectorSampler::sample(QObject* context, std::function<void(TirelSnapshot)> done) {
    auto result = std::make_shared<std::future<TirelSnapshot>>(collector_->sample());
    QPointer<QObject> target(context);
    // The executor runs jobs in order, so this one finds the sample finished.
    collector_->executor().post([result, target, done = std::move(done)]() mutable {
        auto snapshot = std::make_shared<TirelSnapshot>(result->get());
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) return;
        QMetaObject::invokeMethod(
            app, [target, snapshot, done = std::move(done)] { if (target) done(std::move(*snapshot)); },
            Qt::QueuedConnection);
    });
}

void TirelCollectorSampler::reset() { collector_->reset(); }

} // namespace quarno
