#pragma once

#include "QuarnoStorageCore/StorageIssueReason.h"
#include "QuarnoStorageCore/StorageNode.h"

#include <QString>

#include <optional>

namespace quarno::StorageItemTexts {

// The icon name of a node (see StorageSymbols).
QString symbol(const StorageNode& node);
// The short status hint under a node's name: byte-accounting facts first, then
// completeness, then the kind.
std::optional<QString> hint(const StorageNode& node);
// What an issue reason means to the user.
QString reason(StorageIssueReason reason);

} // namespace quarno::StorageItemTexts
