#include "QuarnoStorageUI/StorageMapModel.h"

#include "QuarnoStorageCore/StorageScanError.h"
#include "QuarnoStorageCore/StorageScanOptions.h"
#include "QuarnoStorageCore/StorageScanner.h"

#include "QuarnoPlatform/FileManagerReveal.h"
#include "QuarnoPlatform/FolderChooser.h"
#include "QuarnoPlatform/MainThread.h"

#include "QuarnoFoundation/BackgroundPool.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>

#include <mutex>

namespace quarno {

namespace {

const QString changedItemText = QStringLiteral("This item changed or is unavailable. Scan again to refresh it.");
const QString revealFailedText = QStringLiteral("This item could not be shown in the file manager.");

} // namespace

// The way back from background work to the model. A walk may outlive the model (its
// thread is never joined, so a stat stuck on a hung mount cannot block anyone); once the
// model is gone, the relay is closed and nothing it hands over reaches the application
// object, which the model never outlives.
struct StorageMapModel::Relay {
    std::mutex mutex;
    bool open = true;

    void close() {
        std::lock_guard lock(mutex);
        open = false;
    }
};

namespace {

// Runs `task` on the main thread with the model, unless the model is gone by then.
// Callable from any thread; the weak pointer is only read on the main thread.
template <typename Task>
void onMainThread(const std::shared_ptr<StorageMapModel::Relay>& relay, QPointer<StorageMapModel> model, Task task) {
    std::lock_guard lock(relay->mutex);
    if (!relay->open) return;
    MainThread::post([model = std::move(model), task = std::move(task)]() mutable {
        if (model) task(*model);
    });
}

std::optional<std::string> pickFolder(const std::string& startFolder) {
    const FolderChooser chooser;
    const auto folder = chooser.choose({QStringLiteral("Analyze a Folder or Drive"), QStringLiteral("Analyze"),
                                        QFile::decodeName(startFolder.c_str()), QApplication::activeWindow()});
    if (!folder) return std::nullopt;
    return QFile::encodeName(*folder).toStdString();
}

} // namespace

StorageMapModel::StorageMapModel(Scanner scanner, QObject* parent)
    : QObject(parent), generation_(Uuid::random()), projectionGeneration_(Uuid::random()),
      scanner_(scanner ? std::move(scanner) : defaultScanner()), folderPicker_(pickFolder),
      revealer_([](const std::string& path, std::function<void(bool)> done) {
          FileManagerReveal::reveal(QFile::decodeName(path.c_str()), std::move(done));
      }),
      executor_([](std::function<void()> work) { BackgroundPool::shared().post(std::move(work)); }),
      relay_(std::make_shared<Relay>()) {}

StorageMapModel::~StorageMapModel() {
    // Work in flight hands nothing over from now on; the walk is told to stop.
    relay_->close();
    if (cancellation_) cancellation_->cancel();
    if (projectionCancellation_) projectionCancellation_->cancel();
}

StorageMapModel::Scanner StorageMapModel::defaultScanner() {
    return [](const std::string& root, std::shared_ptr<StorageCancellation> cancellation, Progress progress,
              Completion done) {
        StorageScanner().scan(root, std::nullopt, StorageScanOptions(250'000, 128, 180.0), std::move(cancellation),
                              std::move(progress),
                              [done = std::move(done)](Inventory inventory, std::exception_ptr failure) {
                                  if (!failure) return done(std::move(inventory), {});
                                  try {
                                      std::rethrow_exception(failure);
                                  } catch (const StorageScanError& error) {
                                      done(nullptr, QString::fromStdString(error.errorDescription()));
                                  } catch (const std::exception& error) {
                                      done(nullptr, QString::fromUtf8(error.what()));
                                  }
                              });
    };
}

std::optional<StorageNode> StorageMapModel::selectedNode() const {
    if (!inventory_ || !selectedID_ || *selectedID_ < 0 || *selectedID_ >= inventory_->nodeCount()) return std::nullopt;
    return inventory_->node(*selectedID_);
}

void StorageMapModel::setSelectedID(std::optional<std::int64_t> id) {
    selectedID_ = id;
    emit selectedIDChanged();
}

void StorageMapModel::setShowLargeFiles(bool show) {
    showLargeFiles_ = show;
    emit showLargeFilesChanged(show);
}

void StorageMapModel::setMetric(StorageMetric metric) {
    const StorageMetric old = metric_;
    metric_ = metric;
    emit metricChanged(metric);
    if (metric != old) project(focusID_, 0);
}

void StorageMapModel::setIsStopping(bool stopping) {
    isStopping_ = stopping;
    emit isStoppingChanged(stopping);
}

void StorageMapModel::chooseFolder() {
    if (isScanning_) return;
    const std::string start = chosenURL_ ? *chosenURL_ : QFile::encodeName(QDir::homePath()).toStdString();
    if (std::optional<std::string> folder = folderPicker_(start)) scan(*folder);
}

void StorageMapModel::scan(const std::string& url) {
    if (cancellation_) cancellation_->cancel();
    cancelProjection();

    generation_ = Uuid::random();
    projectionGeneration_ = Uuid::random();
    cancellation_ = std::make_shared<StorageCancellation>();
    chosenURL_ = url;

    publishInventory(nullptr);
    publishProjection(std::nullopt, nullptr);
    publishProgress(std::nullopt);
    publishError(std::nullopt);
    setSelectedID(std::nullopt);
    focusID_ = 0;
    publishScanning(true);
    setIsStopping(false);
    publishProjecting(false);

    const Uuid token = generation_;
    QPointer<StorageMapModel> self(this);
    Progress progress = [relay = relay_, self, token](const StorageProgress& report) {
        onMainThread(relay, self, [token, report](StorageMapModel& model) { model.progressArrived(token, report); });
    };
    Completion done = [relay = relay_, self, token](Inventory inventory, QString failure) {
        onMainThread(relay, self, [token, inventory = std::move(inventory), failure](StorageMapModel& model) mutable {
            if (inventory) model.scanFinished(token, std::move(inventory));
            else model.scanFailed(token, failure);
        });
    };
    scanner_(url, cancellation_, std::move(progress), std::move(done));
}

void StorageMapModel::scanFinished(const Uuid& token, Inventory inventory) {
    if (token != generation_) return;
    publishInventory(std::move(inventory));
    publishScanning(false);
    setIsStopping(false);
    cancellation_.reset();
    project(0, 0);
}

void StorageMapModel::scanFailed(const Uuid& token, const QString& message) {
    if (token != generation_) return;
    publishError(message);
    publishScanning(false);
    setIsStopping(false);
    cancellation_.reset();
}

void StorageMapModel::progressArrived(const Uuid& token, const StorageProgress& progress) {
    if (token != generation_ || !isScanning_) return;
    publishProgress(progress);
}

void StorageMapModel::project(std::int64_t id, std::int64_t rowOffset) {
    if (!isOpen_ || !inventory_) return;
    focusID_ = id;
    cancelProjection();
    projectionGeneration_ = Uuid::random();
    const StorageMetric metric = metric_;
    publishProjecting(true);

    const Uuid token = projectionGeneration_;
    auto cancellation = std::make_shared<StorageCancellation>();
    projectionCancellation_ = cancellation;
    QPointer<StorageMapModel> self(this);
    executor_([relay = relay_, self, token, cancellation, inventory = inventory_, id, metric, rowOffset] {
        std::optional<StorageProjection> projection;
        try {
            projection = inventory->projection(id, metric, maxSectors, pageRows, rowOffset, cancellation.get());
        } catch (const StorageProjectionCancelled&) {}
        onMainThread(relay, self,
                     [token, inventory, projection = std::move(projection)](StorageMapModel& model) mutable {
                         model.projectionFinished(token, std::move(inventory), std::move(projection));
                     });
    });
}

void StorageMapModel::projectionFinished(const Uuid& token, Inventory source,
                                         std::optional<StorageProjection> projection) {
    if (token != projectionGeneration_) return;
    projectionCancellation_.reset();
    if (projection) publishProjection(std::move(projection), std::move(source));
    publishProjecting(false);
}

void StorageMapModel::navigate(std::int64_t id) {
    if (isProjecting_) return;
    if (!inventory_) {
        setSelectedID(id);
        return;
    }
    if (id >= 0 && id < inventory_->nodeCount() && inventory_->kind(id) == StorageKind::directory) {
        setSelectedID(std::nullopt);
        project(id, 0);
        return;
    }
    setSelectedID(id);
}

void StorageMapModel::up() {
    if (!inventory_) return;
    if (std::optional<std::int64_t> parent = inventory_->parentID(focusID_)) navigate(*parent);
}

void StorageMapModel::page(std::int64_t delta) {
    if (!projection_ || isProjecting_) return;
    setSelectedID(std::nullopt);
    const std::int64_t row = projection_->rowOffset + delta * pageRows;
    project(focusID_, row < 0 ? 0 : row);
}

void StorageMapModel::reveal(const StorageNode& node) {
    if (!inventory_ || !inventory_->stillMatches(node)) {
        publishError(changedItemText);
        return;
    }
    QPointer<StorageMapModel> self(this);
    const Uuid token = generation_;
    revealer_(node.url, [self, token](bool shown) {
        if (self && !shown && self->generation_ == token) self->publishError(revealFailedText);
    });
}

void StorageMapModel::close() {
    isOpen_ = false;
    if (isScanning_) {
        setIsStopping(true);
        if (cancellation_) cancellation_->cancel();
    }
    cancelProjection();
    projectionGeneration_ = Uuid::random();
    if (isProjecting_) publishProjection(std::nullopt, nullptr);
    publishProjecting(false);
}

void StorageMapModel::reopen() {
    isOpen_ = true;
    if (inventory_ && !projection_ && !isProjecting_) project(focusID_, 0);
}

void StorageMapModel::cancelProjection() {
    if (projectionCancellation_) projectionCancellation_->cancel();
    projectionCancellation_.reset();
}

void StorageMapModel::publishInventory(Inventory inventory) {
    inventory_ = std::move(inventory);
    emit inventoryChanged();
}

void StorageMapModel::publishProjection(std::optional<StorageProjection> projection, Inventory source) {
    projection_ = std::move(projection);
    projectionSource_ = std::move(source);
    emit projectionChanged();
}

void StorageMapModel::publishProgress(std::optional<StorageProgress> progress) {
    progress_ = progress;
    emit progressChanged();
}

void StorageMapModel::publishScanning(bool scanning) {
    isScanning_ = scanning;
    emit isScanningChanged(scanning);
}

void StorageMapModel::publishProjecting(bool projecting) {
    isProjecting_ = projecting;
    emit isProjectingChanged(projecting);
}

void StorageMapModel::publishError(std::optional<QString> error) {
    error_ = std::move(error);
    emit errorChanged();
}

} // namespace quarno
