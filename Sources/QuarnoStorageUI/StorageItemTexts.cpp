/*
 * Maps a node or an issue reason to an icon name or a translated text. The functions keep no state
 * and depend on their argument and the installed translations alone. In symbol() the kind decides
 * first and cloudOnly second, while hint() takes the first status that applies.
 */
#include "QuarnoStorageUI/StorageItemTexts.h"

#include <QCoreApplication>

namespace quarno::StorageItemTexts {

QString symbol(const StorageNode& node) {
    switch (node.kind) {
    case StorageKind::directory:
        // Cloud-only changes the icon of folders, files and other items; packages and links keep
        // theirs.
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
    // Reached only by a value outside the listed kinds. The switch has no default label, so a
    // compiler can warn when a kind is added without an icon.
    return QStringLiteral("doc");
}

// Only one hint fits under a name, so the order is the priority: a cloud-only package reads "Cloud
// metadata only" and an incomplete one "Incomplete", and "Package" appears only when neither
// applies.
std::optional<QString> hint(const StorageNode& node) {
    // Free functions have no tr(), so the translation context is named in each call and must match
    // the one in the translation files.
    if (node.countedElsewhere) return QCoreApplication::translate("StorageItemTexts", "Hard link · counted elsewhere");
    if (node.cloudOnly) return QCoreApplication::translate("StorageItemTexts", "Cloud metadata only");
    if (!node.complete) return QCoreApplication::translate("StorageItemTexts", "Incomplete");
    if (node.kind == StorageKind::package) return QCoreApplication::translate("StorageItemTexts", "Package");
    if (node.kind == StorageKind::symbolicLink)
        return QCoreApplication::translate("StorageItemTexts", "Link · not followed");
    // A complete, ordinary file or folder has no hint, and its row shows the name alone.
    return std::nullopt;
}

QString reason(StorageIssueReason reason) {
    switch (reason) {
    case StorageIssueReason::permission:
        return QCoreApplication::translate("StorageItemTexts", "Access not granted");
    case StorageIssueReason::unreadable:
        return QCoreApplication::translate("StorageItemTexts", "Could not read metadata");
    case StorageIssueReason::changed:
        return QCoreApplication::translate("StorageItemTexts", "Changed during analysis");
    case StorageIssueReason::otherVolume:
        return QCoreApplication::translate("StorageItemTexts", "Different volume · scan it separately");
    case StorageIssueReason::cloudOnly:
        return QCoreApplication::translate("StorageItemTexts", "Cloud-only folder · not downloaded");
    case StorageIssueReason::depthLimit:
        return QCoreApplication::translate("StorageItemTexts", "Folder nesting limit");
    case StorageIssueReason::entryLimit:
        return QCoreApplication::translate("StorageItemTexts", "Item limit reached");
    case StorageIssueReason::timeLimit:
        return QCoreApplication::translate("StorageItemTexts", "Time limit reached");
    case StorageIssueReason::invalidName:
        return QCoreApplication::translate("StorageItemTexts", "Unsupported filename encoding");
    case StorageIssueReason::excluded:
        return QCoreApplication::translate("StorageItemTexts", "Left out by the program that made this scan");
    }
    // A value outside the listed reasons gives an empty text.
    return {};
}

} // namespace quarno::StorageItemTexts
