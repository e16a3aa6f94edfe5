#pragma once

#include "QuarnoStorageCore/StorageExportMetadata.h"
#include "QuarnoStorageCore/StorageInventory.h"
#include "QuarnoStorageCore/StorageProgress.h"
#include "QuarnoStorageCore/StorageProjection.h"
#include "QuarnoStorageCore/StorageScanComparison.h"
#include "QuarnoStorageCore/StorageScanHistory.h"

#include <QLocale>
#include <QString>

#include <cstdint>

namespace quarno::StorageMapTexts {

// A disk size in decimal units, clamped to the largest signed 64-bit count.
QString bytes(std::uint64_t count, const QLocale& locale = QLocale());
// A locale-grouped count.
QString count(std::int64_t value, const QLocale& locale = QLocale());
// A display string for a path or name held as bytes.
QString fromBytes(std::string_view text);

// "12,345 items · 3.2 GB found"
QString progress(const StorageProgress& progress, const QLocale& locale = QLocale());
// A node's size, after "≥ " when it is incomplete.
QString knownSize(const StorageNode& node, StorageMetric metric, const QLocale& locale = QLocale());
// A list row's size: "—" for an unavailable item, "≥ " before an incomplete one.
QString rowSize(const StorageNode& node, StorageMetric metric, const QLocale& locale = QLocale());
// The footer's total of the focus: "At least " before an incomplete one.
QString total(const StorageNode& focus, StorageMetric metric, const QLocale& locale = QLocale());
// The caption under the chart.
QString mapCaption(const StorageNode& focus, const StorageProjection& projection, const QLocale& locale = QLocale());
// The caption under the list: "Largest 100", "501–1000 of 1,234" or "12 items".
QString listCaption(const StorageProjection& projection, bool showLargeFiles, const QLocale& locale = QLocale());
// Whether the list offers paging, and which way.
bool hasPages(const StorageProjection& projection, bool showLargeFiles);
bool hasPreviousPage(const StorageProjection& projection);
bool hasNextPage(const StorageProjection& projection);
// The footer's issues button.
QString scanState(StorageScanState state);
// "41 observations in total" under the first 40 issues; empty up to 40.
QString issueTotal(std::int64_t issueCount, const QLocale& locale = QLocale());
// The chart's spoken description.
QString chartDescription(const StorageNode& focus, StorageMetric metric, const QLocale& locale = QLocale());

// An item's change since the compared scan: "+1.2 GB", "−300 MB", "Unchanged", "New",
// "Incomplete" where a scan stopped early, nothing where the summary cannot tell.
QString growth(const StorageScanComparison::Change& change, const QLocale& locale = QLocale());
// An earlier scan in the picker: its date and time, and whether it hit its limits.
QString earlierScan(const StorageScanHistory::Entry& entry, const QLocale& locale = QLocale());
// "<root> on <host> at <time>" for a scan read from a file.
QString importedScan(const std::string& root, const StorageExportMetadata& metadata, const QLocale& locale = QLocale());
// A line under the list when either compared scan hit its limits; empty otherwise.
QString comparisonNote(const StorageInventory& inventory, const StorageScanComparison& comparison);
// The items gone from a folder with their old sizes, at most `shown` of them.
QString goneItems(const StorageScanComparison& comparison, std::int64_t folder, StorageMetric metric,
                  std::size_t shown = 6, const QLocale& locale = QLocale());

inline constexpr std::size_t shownIssues = 40;

} // namespace quarno::StorageMapTexts
