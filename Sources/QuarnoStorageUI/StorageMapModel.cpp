/*
 * Runs disk scans and scan-file imports in the background and turns the finished inventory into
 * the projection, selection and comparison a window shows. Scans and imports both pass through
 * start(), which empties the old state and draws new tokens. Their results return through
 * onMainThread() to a "finished" method that drops them if its token is no longer current, and
 * then project() computes the rows and sectors around the focus. Three tokens guard this
 * separately: one for the scan, one for the projection and one for the comparison. State changes
 * mostly go through the publish methods, which store a value and then emit its signal.
 */
#include "QuarnoStorageUI/StorageMapModel.h"

#include "QuarnoStorageCore/StorageExportReader.h"
#include "QuarnoStorageCore/StorageExportWriter.h"
#include "QuarnoStorageCore/StorageScanError.h"
#include "QuarnoStorageCore/StorageScanOptions.h"
#include "QuarnoStorageCore/StorageScanner.h"

#include "QuarnoPlatform/FileManagerReveal.h"
#include "QuarnoPlatform/FolderChooser.h"
#include "QuarnoPlatform/MainThread.h"

#include "QuarnoFoundation/BackgroundPool.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>

#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace quarno {

namespace {

// Shown when an item no longer matches what the scan recorded, so the advice is to scan again. A
// file manager that fails to show an unchanged item has its own text below.
QString changedItemText() {
    return QCoreApplication::translate("StorageMapModel",
                                       "This item changed or is unavailable. Scan again to refresh it.");
}

QString revealFailedText() {
    return QCoreApplication::translate("StorageMapModel", "This item could not be shown in the file manager.");
}

} // namespace

// The way back from background work to the model. A walk may outlive the model (its
// thread is never joined, so a stat stuck on a hung mount cannot block anyone); once the
// model is gone, the relay is closed and nothing it hands over reaches the application
// object, which the model never outlives.
struct StorageMapModel::Relay {
    // Guards `open`. onMainThread() holds it while posting as well as while testing the flag, so
    // close() cannot return in the middle of a hand-over.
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
    // Held across the post: once the destructor's close() has the lock, a worker has either posted
    // already or will find the relay closed.
    std::lock_guard lock(relay->mutex);
    if (!relay->open) return;
    // Being posted is no promise of being run. The model may be destroyed while the task waits in
    // the queue, so the pointer is tested again on arrival.
    MainThread::post([model = std::move(model), task = std::move(task)]() mutable {
        if (model) task(*model);
    });
}

// Paths are byte strings in the model and QString in the dialogs. decodeName and encodeName
// convert between them in the file system's encoding, here and wherever else a path crosses over.
std::optional<std::string> pickFolder(const std::string& startFolder) {
    const FolderChooser chooser;
    const auto folder = chooser.choose({QCoreApplication::translate("StorageMapModel", "Analyze a Folder or Drive"),
                                        QCoreApplication::translate("StorageMapModel", "Analyze"),
                                        QFile::decodeName(startFolder.c_str()), QApplication::activeWindow()});
    if (!folder) return std::nullopt;
    return QFile::encodeName(*folder).toStdString();
}

// The suggested name matters only when saving, where it is placed in the home folder. Opening
// starts in the home folder itself and ignores `name`. An empty answer from the dialog means it
// was dismissed.
std::optional<std::string> pickFile(bool save, const std::string& name) {
    const QString filter = QCoreApplication::translate("StorageMapModel", "Disk usage exports (*.json);;All files (*)");
    const QString start = QDir::home().filePath(QFile::decodeName(name.c_str()));
    const QString chosen =
        save
            ? QFileDialog::getSaveFileName(QApplication::activeWindow(),
                                           QCoreApplication::translate("StorageMapModel", "Export Scan"), start, filter)
            : QFileDialog::getOpenFileName(QApplication::activeWindow(),
                                           QCoreApplication::translate("StorageMapModel", "Open Scan File"),
                                           QDir::homePath(), filter);
    if (chosen.isEmpty()) return std::nullopt;
    return QFile::encodeName(chosen).toStdString();
}

// The reader's answer as a sentence of the app's language, with where in the file.
QString importFailure(const StorageExportError& error) {
    using Reason = StorageExportError::Reason;
    // The cast settles which integer overload of arg() the messages below use, whatever type the
    // offset has.
    const auto at = static_cast<qulonglong>(error.offset);
    switch (error.reason) {
    case Reason::unreadable:
        // The one reason that reports a system error number instead of a byte position.
        return QCoreApplication::translate("StorageMapModel", "The scan file could not be read: %1.")
            .arg(QString::fromLocal8Bit(std::strerror(error.error)));
    case Reason::notExport:
        return QCoreApplication::translate("StorageMapModel",
                                           "This is not a disk usage export: it does not start like one (byte %1).")
            .arg(at);
    case Reason::version:
        return QCoreApplication::translate("StorageMapModel",
                                           "This export uses a format version that cannot be read (byte %1).")
            .arg(at);
    case Reason::truncated:
        return QCoreApplication::translate("StorageMapModel",
                                           "The scan file ends too early, at byte %1: it may be incomplete.")
            .arg(at);
    case Reason::malformed:
        return QCoreApplication::translate("StorageMapModel", "The scan file is damaged at byte %1.").arg(at);
    case Reason::badName:
        return QCoreApplication::translate("StorageMapModel",
                                           "The scan file holds a name no file can have, at byte %1.")
            .arg(at);
    case Reason::badNumber:
        return QCoreApplication::translate(
                   "StorageMapModel",
                   "The scan file holds a size that is negative, fractional or too large, at byte %1.")
            .arg(at);
    case Reason::tooDeep:
        return QCoreApplication::translate("StorageMapModel", "The scan file nests folders too deeply, at byte %1.")
            .arg(at);
    }
    // Reached only for a value outside the listed reasons. The switch has no default, so a
    // compiler can warn when a new reason lacks its sentence.
    return QCoreApplication::translate("StorageMapModel", "The scan file is damaged at byte %1.").arg(at);
}

} // namespace

// Installs working defaults for the scanner, dialogs, reveal action, background pool and history.
// Members are initialised in the order the class declares them, so `scanner_` is set before
// `history_` tests the same parameter.
StorageMapModel::StorageMapModel(Scanner scanner, QObject* parent)
    : QObject(parent), generation_(Uuid::random()), projectionGeneration_(Uuid::random()),
      scanner_(scanner ? scanner : defaultScanner()), folderPicker_(pickFolder),
      revealer_([](const std::string& path, std::function<void(bool)> done) {
          FileManagerReveal::reveal(QFile::decodeName(path.c_str()), std::move(done));
      }),
      executor_([](std::function<void()> work) { BackgroundPool::shared().post(std::move(work)); }),
      relay_(std::make_shared<Relay>()), filePicker_(pickFile),
      // Kept scans only for the app's own scanner (the parameter is copied, not moved, above).
      history_(scanner ? nullptr : std::make_shared<const StorageScanHistory>()),
      comparisonGeneration_(Uuid::random()) {}

StorageMapModel::~StorageMapModel() {
    // Work in flight hands nothing over from now on; the walk is told to stop.
    relay_->close();
    // Cancelling is only a request and nothing waits for the work to end. The tasks hold shared
    // references to the relay, the cancellation and the inventory, so these outlive the model for
    // as long as a task needs them.
    if (cancellation_) cancellation_->cancel();
    if (projectionCancellation_) projectionCancellation_->cancel();
}

StorageMapModel::Scanner StorageMapModel::defaultScanner() {
    // Adapts the scanner's answer, an inventory plus an exception pointer, to the model's
    // completion of an inventory or a text. The failure is rethrown because that is how an
    // exception_ptr gives access to the exception it holds.
    return [](const std::string& root, std::shared_ptr<StorageCancellation> cancellation, Progress progress,
              Completion done) {
        StorageScanner().scan(root, std::nullopt, scanOptions(), std::move(cancellation), std::move(progress),
                              [done = std::move(done)](Inventory inventory, std::exception_ptr failure) {
                                  if (!failure) return done(std::move(inventory), {});
                                  try {
                                      std::rethrow_exception(failure);
                                  } catch (const std::exception& error) {
                                      done(nullptr, failureText(error));
                                  }
                              });
    };
}

QString StorageMapModel::failureText(const std::exception& failure) {
    // For this type what() serves as the key into the "StorageScanError" translations. Other
    // exceptions have their text shown as it is, read as UTF-8.
    if (dynamic_cast<const StorageScanError*>(&failure))
        return QCoreApplication::translate("StorageScanError", failure.what());
    return QString::fromUtf8(failure.what());
}

// The selection is stored unchecked: setSelectedID() takes any number, and navigate() stores one
// even without an inventory. The range is therefore tested here, before the inventory is indexed.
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

// The signal goes out even for an unchanged metric, but the projection is computed again only for
// a different one. `metric_` must be set first, because project() reads it. The row offset returns
// to 0 since the old page position means nothing in another order.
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

// Ignored while a scan or import runs. The dialog opens at the folder scanned last, or at the home
// folder if there is none, which is also the case after an import because start() then clears
// `chosenURL_`.
void StorageMapModel::chooseFolder() {
    if (isScanning_) return;
    const std::string start = chosenURL_ ? *chosenURL_ : QFile::encodeName(QDir::homePath()).toStdString();
    if (std::optional<std::string> folder = folderPicker_(start)) scan(*folder);
}

// Common beginning of a scan (with a folder) and an import (without one). It replaces whatever is
// running, so callers that should not interrupt a scan test `isScanning_` themselves. When it
// returns, the old results are gone, the new tokens are set and the model reports that it is
// scanning.
void StorageMapModel::start(const std::optional<std::string>& folder) {
    if (cancellation_) cancellation_->cancel();
    cancelProjection();

    // New tokens come before any signal below. Results of the old scan, projection or comparison
    // that are already queued then fail their token test and cannot fill the state being cleared
    // here.
    generation_ = Uuid::random();
    projectionGeneration_ = Uuid::random();
    comparisonGeneration_ = Uuid::random();
    cancellation_ = std::make_shared<StorageCancellation>();
    chosenURL_ = folder;
    importedFrom_.reset();
    isImporting_ = !folder;
    // A release() asked for during the previous scan must not discard the result of this one.
    releasesResult_ = false;

    publishInventory(nullptr);
    publishProjection(std::nullopt, nullptr);
    publishComparison(nullptr, std::nullopt);
    earlierScans_.clear();
    emit earlierScansChanged();
    publishProgress(std::nullopt);
    publishError(std::nullopt);
    setSelectedID(std::nullopt);
    focusID_ = 0;
    publishScanning(true);
    setIsStopping(false);
    publishProjecting(false);
}

// The token is copied after start() has renewed it and travels with both callbacks, so reports
// from a replaced scan can be told apart. The scanner may call them on any thread; each one hops
// to the main thread before touching the model.
void StorageMapModel::scan(const std::string& url) {
    start(url);
    const Uuid token = generation_;
    QPointer<StorageMapModel> self(this);
    Progress progress = [relay = relay_, self, token](const StorageProgress& report) {
        onMainThread(relay, self, [token, report](StorageMapModel& model) { model.progressArrived(token, report); });
    };
    Completion done = [relay = relay_, self, token](Inventory inventory, QString failure) {
        onMainThread(relay, self, [token, inventory = std::move(inventory), failure](StorageMapModel& model) mutable {
            // The inventory decides between success and failure; the text is read only when there
            // is none.
            if (inventory) model.scanFinished(token, std::move(inventory));
            else model.scanFailed(token, failure);
        });
    };
    scanner_(url, cancellation_, std::move(progress), std::move(done));
}

void StorageMapModel::openScanFile() {
    if (isScanning_) return;
    if (std::optional<std::string> file = filePicker_(false, {})) openScan(*file);
}

// Reads the file on the executor under the same limits as a scan. Progress uses the scan's own
// handler, while the end goes to importFinished(), which also takes over the file's metadata.
void StorageMapModel::openScan(const std::string& file) {
    start(std::nullopt);
    const Uuid token = generation_;
    QPointer<StorageMapModel> self(this);
    executor_([relay = relay_, self, token, file, cancellation = cancellation_] {
        const auto progress = [&relay, &self, token](const StorageProgress& report) {
            onMainThread(relay, self,
                         [token, report](StorageMapModel& model) { model.progressArrived(token, report); });
        };
        // The failure becomes a sentence here, on the worker, so the main thread receives finished
        // text or an empty string.
        StorageExportReader::Result result =
            StorageExportReader::readFile(file, scanOptions(), cancellation.get(), progress);
        QString failure = result.error ? importFailure(*result.error) : QString();
        onMainThread(relay, self,
                     [token, inventory = std::move(result.inventory), metadata = std::move(result.metadata),
                      failure](StorageMapModel& model) mutable {
                         model.importFinished(token, std::move(inventory), std::move(metadata), failure);
                     });
    });
}

// Like scanFinished(), with two differences: the file's metadata is remembered for a later export,
// and no summary is kept. A missing inventory takes the scan's failure path.
void StorageMapModel::importFinished(const Uuid& token, Inventory inventory, StorageExportMetadata metadata,
                                     const QString& failure) {
    if (token != generation_) return;
    isImporting_ = false;
    if (!inventory) return scanFailed(token, failure);
    importedFrom_ = std::move(metadata);
    publishInventory(std::move(inventory));
    publishScanning(false);
    setIsStopping(false);
    cancellation_.reset();
    // The window was closed and released while the file was being read, so the result is let go
    // instead of projected.
    if (releasesResult_ && !isOpen_) return dropScan();
    project(0, 0);
}

// Suggests a name made of the root folder's last component and the local day the scan finished. A
// root of /srv/data gives "data-" and the day; the root / has no last component, so "scan" takes
// its place.
void StorageMapModel::exportScan() {
    if (!inventory_) return;
    const QString root = QFileInfo(QFile::decodeName(inventory_->url(0).c_str())).fileName();
    const QString day =
        QDateTime::fromSecsSinceEpoch(
            std::chrono::duration_cast<std::chrono::seconds>(inventory_->finished().time_since_epoch()).count())
            .toString(QStringLiteral("yyyy-MM-dd"));
    const QString name =
        (root.isEmpty() ? QStringLiteral("scan") : root) + QStringLiteral("-") + day + QStringLiteral(".json");
    if (std::optional<std::string> file = filePicker_(true, QFile::encodeName(name).toStdString())) exportScan(*file);
}

void StorageMapModel::exportScan(const std::string& file) {
    if (!inventory_) return;
    StorageExportMetadata metadata;
    // An imported scan is written out with the metadata it came with, so it keeps naming the
    // program and machine that made it rather than this one.
    if (importedFrom_) {
        metadata = *importedFrom_;
    } else {
        metadata.program = "quarno-tirel";
        metadata.version = QCoreApplication::applicationVersion().toStdString();
        metadata.timestamp =
            std::chrono::duration_cast<std::chrono::seconds>(inventory_->finished().time_since_epoch()).count();
        // The buffer starts zeroed and gethostname is offered 255 of its 256 bytes, so the last
        // byte stays zero and the text ends even if a long name is cut. On failure the host is
        // left unset.
        char host[256] = {};
        if (::gethostname(host, sizeof host - 1) == 0) metadata.host = host;
    }
    QPointer<StorageMapModel> self(this);
    const Uuid token = generation_;
    // The task holds its own reference to the inventory, so a new scan or a release during the
    // write does not pull the data away. The outcome is reported only while the same scan
    // generation is current.
    executor_([relay = relay_, self, token, inventory = inventory_, metadata, file] {
        const bool written = StorageExportWriter::writeFile(*inventory, metadata, file);
        const QString failure = written ? QString() : QString::fromLocal8Bit(std::strerror(errno));
        onMainThread(relay, self, [token, written, failure, file](StorageMapModel& model) {
            if (token != model.generation_) return;
            if (written) emit model.exported(QFile::decodeName(file.c_str()));
            else model.publishError(tr("The scan could not be exported: %1.").arg(failure));
        });
    });
}

// Keeps a summary of a finished scan of this machine, after listing the earlier ones,
// which the picker then offers.
void StorageMapModel::keep(const Inventory& inventory) {
    // Without a history there is nowhere to save. An imported scan describes another source, and a
    // cancelled one covers only part of the folder, so neither would be a fair basis for later
    // comparisons.
    if (!history_ || inventory->isImported() || inventory->state() == StorageScanState::cancelled) return;
    QPointer<StorageMapModel> self(this);
    const Uuid token = generation_;
    executor_([relay = relay_, self, token, history = history_, inventory] {
        const std::string root = inventory->url(0);
        // Listed before saving; otherwise the scan just finished would appear among its own
        // predecessors.
        std::vector<StorageScanHistory::Entry> earlier = history->list(root);
        history->save(StorageScanSummary::of(*inventory, scanOptions()));
        onMainThread(relay, self, [token, earlier = std::move(earlier)](StorageMapModel& model) mutable {
            if (token != model.generation_) return;
            model.earlierScans_ = std::move(earlier);
            emit model.earlierScansChanged();
        });
    });
}

// Loads and compares on the executor. No index, an index past the list or a missing inventory all
// mean "no comparison".
void StorageMapModel::compareWith(std::optional<std::size_t> index) {
    // Renewed before the early return too, so that choosing none also drops a comparison still
    // being computed.
    comparisonGeneration_ = Uuid::random();
    if (!index || !inventory_ || *index >= earlierScans_.size()) {
        const bool had = comparison_ != nullptr;
        publishComparison(nullptr, std::nullopt);
        // The list may have been in growth order, so it is projected again, but only if a
        // comparison was actually shown.
        if (had) project(focusID_, 0);
        return;
    }
    // Set at once, without a signal, so comparedScan() already names the choice while the summary
    // loads. publishComparison() later confirms or clears it.
    comparedScan_ = index;
    QPointer<StorageMapModel> self(this);
    const Uuid token = comparisonGeneration_;
    // The entry is copied into the task because a new scan may clear `earlierScans_` before the
    // worker reads it.
    executor_([relay = relay_, self, token, history = history_, inventory = inventory_, entry = earlierScans_[*index],
               index] {
        std::shared_ptr<const StorageScanComparison> comparison;
        if (auto summary = history ? history->load(entry, inventory->url(0)) : nullptr)
            comparison = StorageScanComparison::compare(*inventory, std::move(summary));
        onMainThread(relay, self, [token, comparison = std::move(comparison), index](StorageMapModel& model) {
            if (token != model.comparisonGeneration_) return;
            if (!comparison) {
                model.publishComparison(nullptr, std::nullopt);
                model.publishError(tr("The earlier scan could not be read. It may have been removed."));
                return;
            }
            model.publishComparison(comparison, index);
            model.project(model.focusID_, 0);
        });
    });
}

// The choice is remembered even without a comparison and takes effect in the first projection
// after one arrives.
void StorageMapModel::setSortsByGrowth(bool byGrowth) {
    if (byGrowth == sortsByGrowth_) return;
    sortsByGrowth_ = byGrowth;
    emit comparisonChanged();
    if (comparison_) project(focusID_, 0);
}

void StorageMapModel::publishComparison(std::shared_ptr<const StorageScanComparison> comparison,
                                        std::optional<std::size_t> index) {
    comparison_ = std::move(comparison);
    // The index never stands without a comparison: if that is null, the index passed in is
    // dropped.
    comparedScan_ = comparison_ ? index : std::nullopt;
    emit comparisonChanged();
}

// A result from a replaced scan is ignored entirely, leaving the newer scan's flags and
// cancellation untouched.
void StorageMapModel::scanFinished(const Uuid& token, Inventory inventory) {
    if (token != generation_) return;
    publishInventory(std::move(inventory));
    publishScanning(false);
    setIsStopping(false);
    cancellation_.reset();
    // Comes before the release test, so a scan released while closed still leaves its summary. It
    // passes the member because the parameter has been moved from.
    keep(inventory_);
    if (releasesResult_ && !isOpen_) return dropScan();
    // Does nothing while the window is closed. reopen() then finds an inventory without a
    // projection and starts one.
    project(0, 0);
}

void StorageMapModel::scanFailed(const Uuid& token, const QString& message) {
    if (token != generation_) return;
    isImporting_ = false;
    publishError(message);
    publishScanning(false);
    setIsStopping(false);
    cancellation_.reset();
}

void StorageMapModel::progressArrived(const Uuid& token, const StorageProgress& progress) {
    // Besides the token, this tests that the scan still runs: a progress report handled after the
    // end would otherwise bring back a stale figure.
    if (token != generation_ || !isScanning_) return;
    publishProgress(progress);
}

// Computes one page of the folder `id` in the background and replaces any projection still
// running. The focus moves at once, but the previous projection stays published until the new one
// arrives, so for that time the two may name different folders.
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
    // Read on the main thread and captured along with the metric and inventory, so the worker sees
    // one consistent set even if the user changes the order meanwhile.
    const auto growth = sortsByGrowth_ ? comparison_ : nullptr;
    executor_([relay = relay_, self, token, cancellation, inventory = inventory_, id, metric, rowOffset, growth] {
        std::optional<StorageProjection> projection;
        try {
            projection = inventory->projection(id, metric, maxSectors, pageRows, rowOffset, cancellation.get());
            // The size-ordered projection has already settled the folder and row offset. Those
            // values pick the rows in growth order, so the rest of the projection still fits. A
            // page without rows is left alone.
            if (growth && !projection->rows.empty()) {
                // The same page of the folder, in growth order.
                projection->rows.clear();
                for (std::int64_t row : growth->byGrowth(*inventory, projection->nodeID, metric,
                                                         static_cast<std::size_t>(projection->rowOffset),
                                                         static_cast<std::size_t>(pageRows)))
                    projection->rows.push_back(inventory->node(row));
            }
        } catch (const StorageProjectionCancelled&) {}
        // Posted after a cancellation too, with an empty projection, so that projectionFinished()
        // can end the busy state if the token is still current.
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
    // The projection is published with the inventory it came from, which keeps its nodes valid. An
    // empty result leaves the previous projection in place.
    if (projection) publishProjection(std::move(projection), std::move(source));
    publishProjecting(false);
}

// A directory becomes the new focus and loses the selection; anything else, including an id out of
// range, is only selected. Requests during a projection are ignored. Without an inventory the id
// is stored as the selection.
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

// Moves by whole pages of 500 rows from the published offset and clears the selection. From offset
// 500 a delta of 1 asks for row 1000 and -1 for row 0; from offset 0 a delta of -1 gives -500,
// which is raised to 0.
void StorageMapModel::page(std::int64_t delta) {
    if (!projection_ || isProjecting_) return;
    setSelectedID(std::nullopt);
    const std::int64_t row = projection_->rowOffset + delta * pageRows;
    project(focusID_, row < 0 ? 0 : row);
}

void StorageMapModel::reveal(const StorageNode& node) {
    // The items of a scan file are on another machine: nothing to show here.
    if (inventory_ && inventory_->isImported()) return;
    // The item is compared with the scan's record first, so that a path now holding something else
    // is reported as changed and not shown.
    if (!inventory_ || !inventory_->stillMatches(node)) {
        publishError(changedItemText());
        return;
    }
    QPointer<StorageMapModel> self(this);
    const Uuid token = generation_;
    // The revealer calls back on the main thread, so the relay is not needed. The model may still
    // be gone or showing another scan by then, and both are tested before the error is published.
    revealer_(node.url, [self, token](bool shown) {
        if (self && !shown && self->generation_ == token) self->publishError(revealFailedText());
    });
}

// Stops running work but keeps a finished inventory for reopen(). The scan's token is left as it
// is, so a stopping scan can still deliver its end and clear the scanning flags.
void StorageMapModel::close() {
    isOpen_ = false;
    if (isScanning_) {
        setIsStopping(true);
        if (cancellation_) cancellation_->cancel();
    }
    cancelProjection();
    projectionGeneration_ = Uuid::random();
    // The focus had already moved to the folder being projected, so the old projection may show a
    // different one. Clearing it makes reopen() project the focus again. This must come before the
    // flag it tests is reset.
    if (isProjecting_) publishProjection(std::nullopt, nullptr);
    publishProjecting(false);
}

void StorageMapModel::reopen() {
    isOpen_ = true;
    // Withdraws a release() that was waiting for a scan to stop, so that scan's result is kept and
    // shown.
    releasesResult_ = false;
    if (inventory_ && !projection_ && !isProjecting_) project(focusID_, 0);
}

// Has no effect while open. While a scan is still stopping there is no result to drop yet, so the
// wish is noted and the finishing method carries it out.
void StorageMapModel::release() {
    if (isOpen_) return;
    if (isScanning_) {
        releasesResult_ = true;
        return;
    }
    dropScan();
}

// Work in flight that holds the inventory (a summary being kept, an export being
// written) lets go of it when it ends; a comparison or projection still running is
// superseded.
void StorageMapModel::dropScan() {
    // The scan token is not renewed here, so the list of earlier scans and the outcome of an
    // export may still arrive afterwards.
    releasesResult_ = false;
    cancelProjection();
    projectionGeneration_ = Uuid::random();
    comparisonGeneration_ = Uuid::random();
    importedFrom_.reset();
    focusID_ = 0;
    // Listeners to this signal still find the old projection usable, because `projectionSource_`
    // holds its inventory until the next call replaces both.
    publishInventory(nullptr);
    publishProjection(std::nullopt, nullptr);
    publishComparison(nullptr, std::nullopt);
    publishProgress(std::nullopt);
    publishProjecting(false);
    setSelectedID(std::nullopt);
}

// Forgets the cancellation after triggering it. The token is left to the callers, which renew it
// so that a result already queued is dropped as well.
void StorageMapModel::cancelProjection() {
    if (projectionCancellation_) projectionCancellation_->cancel();
    projectionCancellation_.reset();
}

// As in the other publish methods, the member is assigned before the signal, so a directly
// connected slot reads the new value.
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
