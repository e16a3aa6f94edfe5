/*
 * Turns scan results into the translated strings the storage map shows. Sizes go through bytes()
 * and counts through count(), so the given locale governs both. Incomplete nodes are marked as
 * lower bounds, and an empty string means there is nothing to say. The functions keep no state.
 */
#include "QuarnoStorageUI/StorageMapTexts.h"

#include "QuarnoUI/ByteCountFormatter.h"

#include <QCoreApplication>
#include <QDateTime>

#include <algorithm>
#include <limits>

namespace quarno::StorageMapTexts {

// Capped while still unsigned: a count of 2^63 or more would turn negative as a signed 64-bit
// value.
QString bytes(std::uint64_t count, const QLocale& locale) {
    constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return ByteCountFormatter::string(std::min(count, largest), ByteCountFormatter::Style::decimal, locale);
}

QString count(std::int64_t value, const QLocale& locale) { return locale.toString(qlonglong(value)); }

namespace {

// The number that picks a plural form; counts past int's range take the form of its largest value.
int pluralCount(std::int64_t value) {
    // Clamped before narrowing: 3,000,000,000 becomes 2,147,483,647, and a negative count takes
    // the form of 0.
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
}

} // namespace

QString fromBytes(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// The plural argument only selects the wording. The number shown comes from %1, so a count past
// int's range still prints in full with the locale's grouping.
QString progress(const StorageProgress& progress, const QLocale& locale) {
    return QCoreApplication::translate("StorageMapTexts", "%1 items · %2 found", "items and bytes found so far",
                                       pluralCount(progress.entries))
        .arg(count(progress.entries, locale), bytes(progress.logicalBytes, locale));
}

QString knownSize(const StorageNode& node, StorageMetric metric, const QLocale& locale) {
    const QString size = bytes(node.bytes(metric), locale);
    return node.complete ? size
                         : QCoreApplication::translate("StorageMapTexts", "≥ %1", "at least this size").arg(size);
}

QString rowSize(const StorageNode& node, StorageMetric metric, const QLocale& locale) {
    // Tested first, so an unavailable item shows the dash whatever bytes it holds or its complete
    // flag says.
    if (node.kind == StorageKind::unavailable) return QStringLiteral("—");
    return knownSize(node, metric, locale);
}

QString total(const StorageNode& focus, StorageMetric metric, const QLocale& locale) {
    const QString size = bytes(focus.bytes(metric), locale);
    return focus.complete ? size : QCoreApplication::translate("StorageMapTexts", "At least %1").arg(size);
}

QString mapCaption(const StorageNode& focus, const StorageProjection& projection, const QLocale& locale) {
    // Checked before the count, so an incomplete folder is never given an item total.
    if (!focus.complete) return QCoreApplication::translate("StorageMapTexts", "Known files · incomplete coverage");
    return QCoreApplication::translate("StorageMapTexts", "%1 items in this folder", nullptr,
                                       pluralCount(projection.rowCount))
        .arg(count(projection.rowCount, locale));
}

QString listCaption(const StorageProjection& projection, bool showLargeFiles, const QLocale& locale) {
    if (showLargeFiles)
        return QCoreApplication::translate("StorageMapTexts", "Largest %1", "the largest files")
            .arg(QString::number(projection.largeFiles.size()));
    // Compares the page with the whole list, so the last page also reads as a range: offset 1000
    // with 234 rows of 1234 gives "1001–1234 of 1,234". The offset counts from 0, the caption from
    // 1.
    const auto shown = static_cast<std::int64_t>(projection.rows.size());
    if (shown < projection.rowCount)
        return QCoreApplication::translate("StorageMapTexts", "%1–%2 of %3", "a page of list rows")
            .arg(QString::number(projection.rowOffset + 1), QString::number(projection.rowOffset + shown),
                 count(projection.rowCount, locale));
    return QCoreApplication::translate("StorageMapTexts", "%1 items", nullptr, pluralCount(projection.rowCount))
        .arg(count(projection.rowCount, locale));
}

bool hasPages(const StorageProjection& projection, bool showLargeFiles) {
    // 500 rows still count as a single page; the large-files list is never paged.
    return !showLargeFiles && projection.rowCount >= 501;
}

bool hasPreviousPage(const StorageProjection& projection) { return projection.rowOffset != 0; }

bool hasNextPage(const StorageProjection& projection) {
    // With 1234 rows, offset 500 and 500 rows reach 1000, so more follow; offset 1000 and 234 rows
    // reach 1234, the end.
    return projection.rowOffset + static_cast<std::int64_t>(projection.rows.size()) < projection.rowCount;
}

QString scanState(StorageScanState state) {
    switch (state) {
    case StorageScanState::limited:
        return QCoreApplication::translate("StorageMapTexts", "Scan limit reached");
    case StorageScanState::cancelled:
        return QCoreApplication::translate("StorageMapTexts", "Canceled · partial results");
    case StorageScanState::partial:
        return QCoreApplication::translate("StorageMapTexts", "Partial results");
    case StorageScanState::complete:
        // A complete scan needs no notice, so the text is empty.
        return {};
    }
    return {};
}

QString issueTotal(std::int64_t issueCount, const QLocale& locale) {
    // The limit is cast to signed; compared as unsigned, a negative count would become huge and
    // pass the test.
    if (issueCount <= static_cast<std::int64_t>(shownIssues)) return {};
    return QCoreApplication::translate("StorageMapTexts", "%1 observations in total", nullptr, pluralCount(issueCount))
        .arg(count(issueCount, locale));
}

// Both values go into one arg() call, which fills the places in a single pass. In chained calls, a
// folder named "%2" would itself be replaced by the size.
QString chartDescription(const StorageNode& focus, StorageMetric metric, const QLocale& locale) {
    return QCoreApplication::translate("StorageMapTexts",
                                       "Disk map for %1. %2 known. Use the adjacent list to navigate individual items.")
        .arg(fromBytes(focus.name()), bytes(focus.bytes(metric), locale));
}

namespace {

QString dateTime(std::chrono::system_clock::time_point when, const QLocale& locale) {
    // The clock's tick length varies by platform, so it is brought to milliseconds, the unit
    // QDateTime takes here; the result is in local time.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
    return locale.toString(QDateTime::fromMSecsSinceEpoch(ms), QLocale::ShortFormat);
}

} // namespace

// The order of the tests decides the answer. Uncertainty is tested before added, so an item that
// merely seems new is reported as Incomplete, and the delta is read only once the status and
// certainty allow it.
QString growth(const StorageScanComparison::Change& change, const QLocale& locale) {
    using Status = StorageScanComparison::Status;
    if (change.status == Status::unknown) return {};
    if (change.uncertain) return QCoreApplication::translate("StorageMapTexts", "Incomplete");
    if (change.status == Status::added) return QCoreApplication::translate("StorageMapTexts", "New");
    if (change.delta == 0) return QCoreApplication::translate("StorageMapTexts", "Unchanged");
    // Negating the lowest 64-bit value would overflow, so one is added before the negation and
    // again after it, in unsigned. For -300: -(-299) = 299, then 299 + 1 = 300.
    const auto magnitude = change.delta > 0 ? static_cast<std::uint64_t>(change.delta)
                                            : static_cast<std::uint64_t>(-(change.delta + 1)) + 1;
    return change.delta > 0
               ? QCoreApplication::translate("StorageMapTexts", "+%1", "grown by a size").arg(bytes(magnitude, locale))
               : QCoreApplication::translate("StorageMapTexts", "−%1", "shrunk by a size")
                     .arg(bytes(magnitude, locale));
}

QString earlierScan(const StorageScanHistory::Entry& entry, const QLocale& locale) {
    QString when = dateTime(entry.finished, locale);
    if (entry.state == StorageScanState::complete) return when;
    return QCoreApplication::translate("StorageMapTexts", "%1 · limits reached", "an earlier scan that stopped early")
        .arg(when);
}

// Host and time may each be absent. The four cases have whole sentences of their own, so a
// translation can reorder the parts, and each fills its places in one arg() call, so a "%2" within
// a path stays as it is.
QString importedScan(const std::string& root, const StorageExportMetadata& metadata, const QLocale& locale) {
    const QString path = fromBytes(root);
    const QString host = fromBytes(metadata.host);
    if (!metadata.timestamp)
        return host.isEmpty()
                   ? path
                   : QCoreApplication::translate("StorageMapTexts", "%1 on %2", "a scanned folder on a computer")
                         .arg(path, host);
    using namespace std::chrono;
    const QString when =
        dateTime(system_clock::time_point(duration_cast<system_clock::duration>(seconds(*metadata.timestamp))), locale);
    if (host.isEmpty())
        return QCoreApplication::translate("StorageMapTexts", "%1 at %2", "a scanned folder at a time").arg(path, when);
    return QCoreApplication::translate("StorageMapTexts", "%1 on %2 at %3", "a scanned folder on a computer at a time")
        .arg(path, host, when);
}

QString comparisonNote(const StorageInventory& inventory, const StorageScanComparison& comparison) {
    // Both scans must be sound for the note to stay away: the earlier one within its limits and
    // the current one complete.
    if (!comparison.earlier().hitLimits() && inventory.state() == StorageScanState::complete) return {};
    return QCoreApplication::translate(
        "StorageMapTexts",
        "A scan hit its limits or could not read everything: changes marked Incomplete are not known.");
}

QString goneItems(const StorageScanComparison& comparison, std::int64_t folder, StorageMetric metric, std::size_t shown,
                  const QLocale& locale) {
    const auto gone = comparison.gone(folder, metric);
    if (gone.empty()) return {};
    QString text = QCoreApplication::translate("StorageMapTexts", "Gone since the earlier scan:");
    // Bounded by both numbers: with 9 gone and 6 shown, six lines follow and the last reads "and 3
    // more". With shown at 0, only the heading and that last line remain.
    for (std::size_t i = 0; i < std::min(shown, gone.size()); ++i) {
        const auto* record = gone[i];
        text += QStringLiteral("\n") +
                QCoreApplication::translate("StorageMapTexts", "%1 · %2", "a gone item and its old size")
                    .arg(fromBytes(comparison.earlier().name(*record)),
                         bytes(metric == StorageMetric::logical ? record->logical : record->allocated, locale));
    }
    if (gone.size() > shown) {
        const int more = static_cast<int>(gone.size() - shown);
        text += QStringLiteral("\n") +
                QCoreApplication::translate("StorageMapTexts", "and %n more", "gone items not listed", more);
    }
    return text;
}

} // namespace quarno::StorageMapTexts
