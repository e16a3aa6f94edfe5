#include "QuarnoStorageUI/StorageMapTexts.h"

#include "QuarnoUI/ByteCountFormatter.h"

#include <QCoreApplication>
#include <QDateTime>

#include <limits>

namespace quarno::StorageMapTexts {

QString bytes(std::uint64_t count, const QLocale& locale) {
    constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return ByteCountFormatter::string(std::min(count, largest), ByteCountFormatter::Style::decimal, locale);
}

QString count(std::int64_t value, const QLocale& locale) { return locale.toString(qlonglong(value)); }

QString fromBytes(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QString progress(const StorageProgress& progress, const QLocale& locale) {
    return count(progress.entries, locale) + QStringLiteral(" items · ") + bytes(progress.logicalBytes, locale) +
           QStringLiteral(" found");
}

QString knownSize(const StorageNode& node, StorageMetric metric, const QLocale& locale) {
    return (node.complete ? QString() : QStringLiteral("≥ ")) + bytes(node.bytes(metric), locale);
}

QString rowSize(const StorageNode& node, StorageMetric metric, const QLocale& locale) {
    if (node.kind == StorageKind::unavailable) return QStringLiteral("—");
    return knownSize(node, metric, locale);
}

QString total(const StorageNode& focus, StorageMetric metric, const QLocale& locale) {
    return (focus.complete ? QString() : QStringLiteral("At least ")) + bytes(focus.bytes(metric), locale);
}

QString mapCaption(const StorageNode& focus, const StorageProjection& projection, const QLocale& locale) {
    if (!focus.complete) return QStringLiteral("Known files · incomplete coverage");
    return count(projection.rowCount, locale) + QStringLiteral(" items in this folder");
}

QString listCaption(const StorageProjection& projection, bool showLargeFiles, const QLocale& locale) {
    if (showLargeFiles) return QStringLiteral("Largest ") + QString::number(projection.largeFiles.size());
    const auto shown = static_cast<std::int64_t>(projection.rows.size());
    if (shown < projection.rowCount)
        return QString::number(projection.rowOffset + 1) + QStringLiteral("–") +
               QString::number(projection.rowOffset + shown) + QStringLiteral(" of ") +
               count(projection.rowCount, locale);
    return count(projection.rowCount, locale) + QStringLiteral(" items");
}

bool hasPages(const StorageProjection& projection, bool showLargeFiles) {
    return !showLargeFiles && projection.rowCount >= 501;
}

bool hasPreviousPage(const StorageProjection& projection) { return projection.rowOffset != 0; }

bool hasNextPage(const StorageProjection& projection) {
    return projection.rowOffset + static_cast<std::int64_t>(projection.rows.size()) < projection.rowCount;
}

QString scanState(StorageScanState state) {
    switch (state) {
    case StorageScanState::limited:
        return QStringLiteral("Scan limit reached");
    case StorageScanState::cancelled:
        return QStringLiteral("Canceled · partial results");
    case StorageScanState::partial:
        return QStringLiteral("Partial results");
    case StorageScanState::complete:
        return {};
    }
    return {};
}

QString issueTotal(std::int64_t issueCount, const QLocale& locale) {
    if (issueCount <= static_cast<std::int64_t>(shownIssues)) return {};
    return count(issueCount, locale) + QStringLiteral(" observations in total");
}

QString chartDescription(const StorageNode& focus, StorageMetric metric, const QLocale& locale) {
    return QStringLiteral("Disk map for ") + fromBytes(focus.name()) + QStringLiteral(". ") +
           bytes(focus.bytes(metric), locale) +
           QStringLiteral(" known. Use the adjacent list to navigate individual items.");
}

namespace {

QString tr(const char* text, const char* disambiguation = nullptr, int n = -1) {
    return QCoreApplication::translate("StorageMapTexts", text, disambiguation, n);
}

QString dateTime(std::chrono::system_clock::time_point when, const QLocale& locale) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
    return locale.toString(QDateTime::fromMSecsSinceEpoch(ms), QLocale::ShortFormat);
}

} // namespace

QString growth(const StorageScanComparison::Change& change, const QLocale& locale) {
    using Status = StorageScanComparison::Status;
    if (change.status == Status::unknown) return {};
    if (change.uncertain) return tr("Incomplete");
    if (change.status == Status::added) return tr("New");
    if (change.delta == 0) return tr("Unchanged");
    const auto magnitude = change.delta > 0 ? static_cast<std::uint64_t>(change.delta)
                                            : static_cast<std::uint64_t>(-(change.delta + 1)) + 1;
    return change.delta > 0 ? tr("+%1", "grown by a size").arg(bytes(magnitude, locale))
                            : tr("−%1", "shrunk by a size").arg(bytes(magnitude, locale));
}

QString earlierScan(const StorageScanHistory::Entry& entry, const QLocale& locale) {
    QString when = dateTime(entry.finished, locale);
    if (entry.state == StorageScanState::complete) return when;
    return tr("%1 · limits reached", "an earlier scan that stopped early").arg(when);
}

QString importedScan(const std::string& root, const StorageExportMetadata& metadata, const QLocale& locale) {
    const QString path = fromBytes(root);
    const QString host = fromBytes(metadata.host);
    if (!metadata.timestamp)
        return host.isEmpty() ? path : tr("%1 on %2", "a scanned folder on a computer").arg(path, host);
    using namespace std::chrono;
    const QString when =
        dateTime(system_clock::time_point(duration_cast<system_clock::duration>(seconds(*metadata.timestamp))), locale);
    if (host.isEmpty()) return tr("%1 at %2", "a scanned folder at a time").arg(path, when);
    return tr("%1 on %2 at %3", "a scanned folder on a computer at a time").arg(path, host, when);
}

QString comparisonNote(const StorageInventory& inventory, const StorageScanComparison& comparison) {
    if (!comparison.earlier().hitLimits() && inventory.state() == StorageScanState::complete) return {};
    return tr("A scan hit its limits or could not read everything: changes marked Incomplete are not known.");
}

QString goneItems(const StorageScanComparison& comparison, std::int64_t folder, StorageMetric metric, std::size_t shown,
                  const QLocale& locale) {
    const auto gone = comparison.gone(folder, metric);
    if (gone.empty()) return {};
    QString text = tr("Gone since the earlier scan:");
    for (std::size_t i = 0; i < std::min(shown, gone.size()); ++i) {
        const auto* record = gone[i];
        text += QStringLiteral("\n") +
                tr("%1 · %2", "a gone item and its old size")
                    .arg(fromBytes(comparison.earlier().name(*record)),
                         bytes(metric == StorageMetric::logical ? record->logical : record->allocated, locale));
    }
    if (gone.size() > shown)
        text +=
            QStringLiteral("\n") + tr("and %n more", "gone items not listed", static_cast<int>(gone.size() - shown));
    return text;
}

} // namespace quarno::StorageMapTexts
