/*
 * Turns the downloaded feed into a list of checked items and picks the one to offer. `parse`
 * guards the document's size and shape and passes each entry to `item`, which accepts it whole or
 * not at all. `newest` then compares build numbers, so the order of the feed matters only between
 * equal versions.
 */
#include "QuarnoPlatform/SoftwareUpdate/UpdateFeed.h"

#include "QuarnoPlatform/SoftwareUpdate/StrictBase64.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace quarno::UpdateFeed {

namespace {

constexpr qsizetype signatureSize = 64;
constexpr qsizetype maximumShortVersionLength = 64;

std::optional<UpdateItem> item(const QJsonValue& value, qint64 maximumLength) {
    if (!value.isObject()) return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue version = object.value(u"version");
    const QJsonValue shortVersion = object.value(u"shortVersion");
    const QJsonValue url = object.value(u"url");
    const QJsonValue length = object.value(u"length");
    const QJsonValue signature = object.value(u"signature");
    const QJsonValue notes = object.value(u"notes");
    // Required fields must have the right type. The two optional ones may be absent, but a wrong
    // type, null included, refuses the item.
    if (!version.isString() || !url.isString() || !length.isDouble() || !signature.isString()) return std::nullopt;
    if (!shortVersion.isUndefined() && !shortVersion.isString()) return std::nullopt;
    if (!notes.isUndefined() && !notes.isString()) return std::nullopt;

    auto build = BuildNumber::parse(version.toString());
    auto link = httpsUrl(url.toString());
    const double bytes = length.toDouble();
    auto signatureBytes = decodeStrictBase64(signature.toString());
    // The size is that of the decoded signature, not of its Base64 text.
    if (!build || !link || !signatureBytes || signatureBytes->size() != signatureSize) return std::nullopt;
    if (!link->userName().isEmpty() || !link->password().isEmpty()) return std::nullopt;
    // A JSON number arrives as a double. The negated comparison also refuses NaN, and the floor
    // test refuses fractions such as 1.5. The upper limit is checked before the cast to an integer
    // below.
    if (!(bytes >= 1) || bytes > static_cast<double>(maximumLength) || std::floor(bytes) != bytes) return std::nullopt;
    // Without a short version, the build number's text is shown in its place.
    const QString shortText = shortVersion.isString() ? shortVersion.toString() : build->text();
    if (shortText.size() > maximumShortVersionLength || notes.toString().size() > maximumNotesLength)
        return std::nullopt;
    return UpdateItem{*build, shortText, *link, static_cast<qint64>(bytes), *signatureBytes, notes.toString()};
}

} // namespace

std::optional<QUrl> httpsUrl(const QString& text) {
    if (!text.startsWith(u"https://")) return std::nullopt;
    // A link is written in visible ASCII; QUrl would encode anything else quietly, and the
    // address fetched would differ from the one the feed wrote.
    for (const QChar c : text)
        if (c.unicode() <= u' ' || c.unicode() >= 0x7F) return std::nullopt;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != u"https" || url.host().isEmpty()) return std::nullopt;
    // A fragment is never sent, and QUrl rewrites one holding "#"; a download needs none.
    if (url.hasFragment()) return std::nullopt;
    return url;
}

std::optional<std::vector<UpdateItem>> parse(const QByteArray& document, qint64 maximumLength,
                                             std::vector<BuildNumber>* unusable) {
    if (document.size() > maximumFeedSize) return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument json = QJsonDocument::fromJson(document, &error);
    if (error.error != QJsonParseError::NoError || !json.isObject()) return std::nullopt;
    const QJsonValue list = json.object().value(u"items");
    if (!list.isArray()) return std::nullopt;
    std::vector<UpdateItem> items;
    for (const QJsonValue value : list.toArray()) {
        // Counts accepted items, so entries that were left out do not use up the limit.
        if (static_cast<qsizetype>(items.size()) >= maximumItems) break;
        if (auto parsed = item(value, maximumLength)) {
            items.push_back(std::move(*parsed));
        } else if (unusable) {
            // An entry that is no object yields an empty one here, has no version and is dropped
            // without a trace.
            const QJsonValue version = value.toObject().value(u"version");
            if (auto build = version.isString() ? BuildNumber::parse(version.toString()) : std::nullopt)
                unusable->push_back(std::move(*build));
        }
    }
    return items;
}

std::optional<UpdateItem> newest(const std::vector<UpdateItem>& items, const BuildNumber& current,
                                 const std::optional<QString>& skipped) {
    const UpdateItem* best = nullptr;
    for (const UpdateItem& candidate : items) {
        if (!(current < candidate.version)) continue;
        // Compared as build numbers, not as text. A stored value that does not parse skips
        // nothing.
        if (skipped && BuildNumber::parse(*skipped) && candidate.version == *BuildNumber::parse(*skipped)) continue;
        // The strict comparison keeps the first of equals: with current build 12 and items 12, 15
        // and 15, the first 15 is returned.
        if (!best || best->version < candidate.version) best = &candidate;
    }
    if (!best) return std::nullopt;
    return *best;
}

} // namespace quarno::UpdateFeed
