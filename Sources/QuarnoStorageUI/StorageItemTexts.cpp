#include "QuarnoStorageUI/StorageItemTexts.h"

#include <QCoreApplication>

namespace quarno::StorageItemTexts {

QString symbol(const StorageNode& node) {
    switch (node.kind) {
    case StorageKind::directory:
        return node.cloudOnly ? QStringLiteral("icloud") : QStringLiteral("folder.fill");
    case StorageKind::package:
        return QStringLiteral("app.fill");
    case StorageKind::file:
    case StorageKind::other:
        return node.cloudOnly ? QStringLiteral("icloud") : QStringLiteral("doc");
    case StorageKind::symbolicLink:
        return QStringLiteral("link");
    case StorageKind::unavailable:
        return QStringLiteral("questionmark.folder");
    }
    return QStringLiteral("doc");
}

std::optional<QString> hint(const StorageNode& node) {
    if (node.countedElsewhere) return QStringLiteral("Hard link · counted elsewhere");
    if (node.cloudOnly) return QStringLiteral("Cloud metadata only");
    if (!node.complete) return QStringLiteral("Incomplete");
    if (node.kind == StorageKind::package) return QStringLiteral("Package");
    if (node.kind == StorageKind::symbolicLink) return QStringLiteral("Link · not followed");
    return std::nullopt;
}

QString reason(StorageIssueReason reason) {
    switch (reason) {
    case StorageIssueReason::permission:
        return QStringLiteral("Access not granted");
    case StorageIssueReason::unreadable:
        return QStringLiteral("Could not read metadata");
    case StorageIssueReason::changed:
        return QStringLiteral("Changed during analysis");
    case StorageIssueReason::otherVolume:
        return QStringLiteral("Different volume · scan it separately");
    case StorageIssueReason::cloudOnly:
        return QStringLiteral("Cloud-only folder · not downloaded");
    case StorageIssueReason::depthLimit:
        return QStringLiteral("Folder nesting limit");
    case StorageIssueReason::entryLimit:
        return QStringLiteral("Item limit reached");
    case StorageIssueReason::timeLimit:
        return QStringLiteral("Time limit reached");
    case StorageIssueReason::invalidName:
        return QStringLiteral("Unsupported filename encoding");
    case StorageIssueReason::excluded:
        return QCoreApplication::translate("StorageItemTexts", "Left out by the program that made this scan");
    }
    return {};
}

} // namespace quarno::StorageItemTexts
