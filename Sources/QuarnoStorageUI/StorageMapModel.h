#pragma once

#include "QuarnoStorageCore/StorageCancellation.h"
#include "QuarnoStorageCore/StorageExportMetadata.h"
#include "QuarnoStorageCore/StorageInventory.h"
#include "QuarnoStorageCore/StorageMetric.h"
#include "QuarnoStorageCore/StorageProgress.h"
#include "QuarnoStorageCore/StorageProjection.h"
#include "QuarnoStorageCore/StorageScanComparison.h"
#include "QuarnoStorageCore/StorageScanHistory.h"
#include "QuarnoStorageCore/StorageScanOptions.h"

#include "QuarnoFoundation/Uuid.h"

#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quarno {

// The state of the disk-map window: runs one scan at a time (or reads one export file),
// projects the finished inventory around the folder in focus and keeps the navigation
// state; it keeps a summary of each finished scan and compares the inventory with an
// earlier one on request. Main thread only. The walk, the projections, the file work
// and the comparisons run in the background; their results come back through the event
// loop and are dropped when newer work has replaced them.
//
// Ownership of scan data: the model holds the one inventory (`inventory()`), the
// projection's own reference to it, and the comparison, which holds the earlier summary
// and indexes into that inventory but no reference to it. A new scan or file, or
// `release()` while closed, releases all three.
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
    // Asks the user for a file to open (`save` false) or to save to, suggesting `name`;
    // none when dismissed.
    using FilePicker = std::function<std::optional<std::string>(bool save, const std::string& name)>;
    // Shows the item in the file manager and then calls `done` on the main thread,
    // with false when it could not be shown.
    using Revealer = std::function<void(const std::string& path, std::function<void(bool shown)> done)>;

    static constexpr std::int64_t maxSectors = 160;
    static constexpr std::int64_t pageRows = 500;

    // Without a scanner: the app's scanner (250,000 entries, depth 128, 180 seconds) and
    // the kept scans in the state folder; with one, no scans are kept unless
    // `setHistory` names a place.
    explicit StorageMapModel(Scanner scanner = {}, QObject* parent = nullptr);

    // The limits of the app's scans, also those of reading an export file.
    static StorageScanOptions scanOptions() { return StorageScanOptions(250'000, 128, 180.0); }
    ~StorageMapModel() override;

    static Scanner defaultScanner();
    // What a scanner reports for the exception a scan ended with: a root check's sentence in
    // the app's language.
    static QString failureText(const std::exception& failure);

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
    // What an opened export file says of itself; none for a scan of this machine.
    const std::optional<StorageExportMetadata>& importedFrom() const { return importedFrom_; }
    bool isImporting() const { return isImporting_; }
    // The kept earlier scans of the folder shown, newest first.
    const std::vector<StorageScanHistory::Entry>& earlierScans() const { return earlierScans_; }
    std::optional<std::size_t> comparedScan() const { return comparedScan_; }
    const std::shared_ptr<const StorageScanComparison>& comparison() const { return comparison_; }
    bool sortsByGrowth() const { return sortsByGrowth_; }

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
    // While closed: lets go of the inventory, its projection and the comparison, so that
    // their memory can go back to the system; a scan still stopping lets go of its result
    // when it ends (after keeping its summary). The folder, the kept scans and the error
    // stay, and the next opening shows the start page.
    void release();

    // Compares the inventory with an earlier scan of `earlierScans()`, or with none.
    void compareWith(std::optional<std::size_t> index);
    // Orders the list by growth instead of size while a comparison is shown.
    void setSortsByGrowth(bool byGrowth);
    // Reads an export file (of ncdu, gdu or ours) and shows it as the scan.
    void openScanFile();
    void openScan(const std::string& file);
    // Writes the inventory to an export file.
    void exportScan();
    void exportScan(const std::string& file);

    // Test seams; the defaults use the desktop's folder dialog and file manager.
    void setFolderPicker(FolderPicker picker) { folderPicker_ = std::move(picker); }
    void setRevealer(Revealer revealer) { revealer_ = std::move(revealer); }
    void setExecutor(Executor executor) { executor_ = std::move(executor); }
    void setFilePicker(FilePicker picker) { filePicker_ = std::move(picker); }
    void setHistory(std::shared_ptr<const StorageScanHistory> history) { history_ = std::move(history); }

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
    void earlierScansChanged();
    void comparisonChanged();
    // An export file was written.
    void exported(const QString& file);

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
    void keep(const Inventory& inventory);
    void importFinished(const Uuid& token, Inventory inventory, StorageExportMetadata metadata, const QString& failure);
    void publishComparison(std::shared_ptr<const StorageScanComparison> comparison, std::optional<std::size_t> index);
    void start(const std::optional<std::string>& folder);
    void dropScan();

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
    bool releasesResult_ = false; // a scan ending while closed is not kept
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
    FilePicker filePicker_;
    std::shared_ptr<const StorageScanHistory> history_;
    std::optional<StorageExportMetadata> importedFrom_;
    bool isImporting_ = false;
    std::vector<StorageScanHistory::Entry> earlierScans_;
    std::optional<std::size_t> comparedScan_;
    std::shared_ptr<const StorageScanComparison> comparison_;
    Uuid comparisonGeneration_;
    bool sortsByGrowth_ = false;
};

} // namespace quarno
