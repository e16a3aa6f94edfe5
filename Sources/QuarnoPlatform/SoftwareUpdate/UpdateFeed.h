#pragma once

#include "QuarnoPlatform/SoftwareUpdate/UpdateItem.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace quarno {

// The update feed: a JSON object {"items": [{"version", "shortVersion", "url", "length",
// "signature", "notes"}]}. The feed itself is not signed; each archive is.
namespace UpdateFeed {

inline constexpr qint64 maximumFeedSize = 1024 * 1024;
inline constexpr qsizetype maximumItems = 1000;
inline constexpr qsizetype maximumNotesLength = 64 * 1024;

// The valid items, in feed order; an item with any unexpected field value is left out.
// None when the document is not such an object. `unusable`, when given, receives the
// versions of items left out although their version itself was valid.
std::optional<std::vector<UpdateItem>> parse(const QByteArray& document, qint64 maximumLength,
                                             std::vector<BuildNumber>* unusable = nullptr);

// The newest item strictly newer than `current`, skipping `skipped` when given.
std::optional<UpdateItem> newest(const std::vector<UpdateItem>& items, const BuildNumber& current,
                                 const std::optional<QString>& skipped = std::nullopt);

// An absolute https URL with a host, checked on the raw text (QUrl lower-cases the scheme
// and tolerates stray characters unless parsed strictly).
std::optional<QUrl> httpsUrl(const QString& text);

} // namespace UpdateFeed

} // namespace quarno
