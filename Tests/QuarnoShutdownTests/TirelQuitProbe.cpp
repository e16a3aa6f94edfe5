// Starts a sample and a scan of a large folder, quits after the given milliseconds and
// takes the app down the way the program does: its objects first, then the application.
#include "QuarnoStorageUI/StorageMapModel.h"
#include "QuarnoTirel/Shell/TirelCollectorSampler.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int delay = argc > 1 ? std::atoi(argv[1]) : 0;
    const char* folder = argc > 2 ? argv[2] : "/usr";

    auto sampler = quarno::TirelCollectorSampler::createDefault();
    auto model = std::make_unique<quarno::StorageMapModel>();
    auto context = std::make_unique<QObject>();
    model->reopen();
    model->scan(folder);
    sampler->sample(context.get(), [](quarno::TirelSnapshot) {});
    QTimer::singleShot(delay, &app, &QCoreApplication::quit);
    const int status = app.exec();
    context.reset();
    model.reset();
    sampler.reset();
    return status;
}
