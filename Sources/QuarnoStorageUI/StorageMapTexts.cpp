#include "QuarnoStorageUI/StorageMapTexts.h"

#include "QuarnoUI/ByteCountFormatter.h"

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

} // namespace quarno::StorageMapTexts
