#pragma once

#include "QuarnoStorageCore/StorageCancellation.h"
#include "QuarnoStorageCore/StorageInventory.h"
#include "QuarnoStorageCore/StorageMetric.h"
#include "QuarnoStorageCore/StorageProgress.h"
#include "QuarnoStorageCore/StorageProjection.h"

#include "QuarnoFoundation/Uuid.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quarno {

// The state of the disk-map window: runs one scan at a time, projects the finished
// inventory around the folder in focus and keeps the navigation state. Main thread
// only. The walk and the projections run in the background; their results come back
// through the event loop and are dropped when newer work has replaced them.
class StorageMapModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY isScanningChanged)
    Q_PROPERTY(bool isStopping READ isStopping NOTIFY isStoppingChanged)
    Q_PROPERTY(bool isProjecting READ isProjecting NOTIFY isProjectingChanged)
    Q_PROPERTY(bool showLargeFiles READ showLargeFiles WRITE setShowLargeFiles NOTIFY showLargeFilesChanged)

public:
    using Inventory = std::shared_ptr<const StorageInventory>;
    using Progress = std::function<void(const StorageProgress&)>;
    // Called once, on any thread, with the inventory, or with none and the failure's text.
    using Completion = std::function<void(Inventory inventory, QString failure)>;
    // Starts a scan of a folder off the main thread and returns at once; `progress` and
    // `done` may be called on any thread.
    using Scanner = std::function<void(const std::string& root, std::shared_ptr<StorageCancellation> cancellation,
                                       Progress progress, Completion done)>;
    // Runs a projection off the main thread.
    using Executor = std::function<void(std::function<void()> work)>;
    // Asks the user for a folder, starting in `startFolder`; none when dismissed.
    using FolderPicker = std::function<std::optional<std::string>(const std::string& startFolder)>;
    // Shows the item in the file manager and then calls `done` on the main thread,
    // with false when it could not be shown.
    using Revealer = std::function<void(const std::string& path, std::function<void(bool shown)> done)>;

    static constexpr std::int64_t maxSectors = 160;
    static constexpr std::int64_t pageRows = 500;

    // Without a scanner: the app's scanner (250,000 entries, depth 128, 180 seconds).
    explicit StorageMapModel(Scanner scanner = {}, QObject* parent = nullptr);
    ~StorageMapModel() override;

    static Scanner defaultScanner();

    struct Relay;

    const Inventory& inventory() const { return inventory_; }
    const std::optional<StorageProjection>& projection() const { return projection_; }
    const std::optional<StorageProgress>& progress() const { return progress_; }
    bool isScanning() const { return isScanning_; }
    bool isStopping() const { return isStopping_; }
    bool isProjecting() const { return isProjecting_; }
    const std::optional<QString>& error() const { return error_; }
    std::optional<std::int64_t> selectedID() const { return selectedID_; }
    bool showLargeFiles() const { return showLargeFiles_; }
    StorageMetric metric() const { return metric_; }
    const std::optional<std::string>& chosenURL() const { return chosenURL_; }
    bool isOpen() const { return isOpen_; }
    std::int64_t focusID() const { return focusID_; }
    const std::shared_ptr<StorageCancellation>& cancellation() const { return cancellation_; }

    // The selected node when the selection indexes the inventory.
    std::optional<StorageNode> selectedNode() const;

    void setSelectedID(std::optional<std::int64_t> id);
    void setShowLargeFiles(bool show);
    // A different measure projects the focus again from its first page.
    void setMetric(StorageMetric metric);
    // Only the explorer's Cancel sets this, together with cancelling `cancellation()`.
    void setIsStopping(bool stopping);

    void chooseFolder();
    void scan(const std::string& url);
    void navigate(std::int64_t id);
    void up();
    void page(std::int64_t delta);
    void reveal(const StorageNode& node);
    void close();
    void reopen();

    // Test seams; the defaults use the desktop's folder dialog and file manager.
    void setFolderPicker(FolderPicker picker) { folderPicker_ = std::move(picker); }
    void setRevealer(Revealer revealer) { revealer_ = std::move(revealer); }
    void setExecutor(Executor executor) { executor_ = std::move(executor); }

signals:
    void inventoryChanged();
    void projectionChanged();
    void progressChanged();
    void isScanningChanged(bool isScanning);
    void isStoppingChanged(bool isStopping);
    void isProjectingChanged(bool isProjecting);
    void errorChanged();
    void selectedIDChanged();
    void showLargeFilesChanged(bool showLargeFiles);
    void metricChanged(quarno::StorageMetric metric);

private:
    void project(std::int64_t id, std::int64_t rowOffset);
    void scanFinished(const Uuid& token, Inventory inventory);
    void scanFailed(const Uuid& token, const QString& message);
    void progressArrived(const Uuid& token, const StorageProgress& progress);
    void projectionFinished(const Uuid& token, Inventory source, std::optional<StorageProjection> projection);

    void publishInventory(Inventory inventory);
    void publishProjection(std::optional<StorageProjection> projection, Inventory source);
    void publishProgress(std::optional<StorageProgress> progress);
    void publishScanning(bool scanning);
    void publishProjecting(bool projecting);
    void publishError(std::optional<QString> error);
    void cancelProjection();

    Inventory inventory_;
    std::optional<StorageProjection> projection_;
    Inventory projectionSource_; // keeps the nodes of `projection_` valid
    std::optional<StorageProgress> progress_;
    bool isScanning_ = false;
    bool isStopping_ = false;
    bool isProjecting_ = false;
    std::optional<QString> error_;
    std::optional<std::int64_t> selectedID_;
    bool showLargeFiles_ = false;
    StorageMetric metric_ = StorageMetric::logical;
    std::optional<std::string> chosenURL_;
    bool isOpen_ = true;
    std::int64_t focusID_ = 0;
    Uuid generation_;
    Uuid projectionGeneration_;
    std::shared_ptr<StorageCancellation> cancellation_;
    std::shared_ptr<StorageCancellation> projectionCancellation_;
    Scanner scanner_;
    FolderPicker folderPicker_;
    Revealer revealer_;
    Executor executor_;
    std::shared_ptr<Relay> relay_;
};

} // namespace quarno
