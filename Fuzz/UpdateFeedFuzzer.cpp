/*
 * Parses the input as an update feed, checks the limits on every accepted item, then prints the
 * items as a new feed and requires the same items back in the same order. Finally it asks for the
 * newest item above a given build. A rejected feed ends the run without further checks.
 */
#include "FuzzRule.h"

#include "QuarnoPlatform/SoftwareUpdate/UpdateFeed.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>

namespace {

// 512 MiB, or 536,870,912 bytes; the same limit goes to both parses, so an item accepted once is
// not refused for its length the second time.
constexpr qint64 maximumLength = 512 * 1024 * 1024;

// Builds a feed with only the fields that are compared later. Lengths pass through double without
// loss, as the limit lies far below 2^53, and the signature goes back to base64 text.
QByteArray printed(const std::vector<quarno::UpdateItem>& items) {
    QJsonArray list;
    for (const auto& item : items)
        list.append(QJsonObject{{QStringLiteral("version"), item.version.text()},
                                {QStringLiteral("shortVersion"), item.shortVersion},
                                {QStringLiteral("url"), item.url.toString(QUrl::FullyEncoded)},
                                {QStringLiteral("length"), static_cast<double>(item.length)},
                                {QStringLiteral("signature"), QString::fromLatin1(item.signature.toBase64())},
                                {QStringLiteral("notes"), item.notes}});
    return QJsonDocument(QJsonObject{{QStringLiteral("items"), list}}).toJson(QJsonDocument::Compact);
}

} // namespace

// Input: a feed document.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quarno;
    const QByteArray document(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto items = UpdateFeed::parse(document, maximumLength);
    if (!items) return 0;
    FUZZ_RULE(static_cast<qsizetype>(items->size()) <= UpdateFeed::maximumItems);
    for (const auto& item : *items) {
        // Only a checked https link without credentials, a length within the limit and a
        // whole signature reach the downloader.
        FUZZ_RULE(item.url.scheme() == QLatin1String("https") && !item.url.host().isEmpty());
        FUZZ_RULE(item.url.userName().isEmpty() && item.url.password().isEmpty());
        FUZZ_RULE(item.length >= 1 && item.length <= maximumLength);
        // This counts decoded bytes; printed() turns the 64 of them into 88 base64 characters.
        FUZZ_RULE(item.signature.size() == 64);
        FUZZ_RULE(item.notes.size() <= UpdateFeed::maximumNotesLength);
        // The version's own text must parse, or the printed feed could not be read back.
        FUZZ_RULE(BuildNumber::parse(item.version.text()).has_value());
    }
    // Written back as a feed, the same items read again.
    const auto again = UpdateFeed::parse(printed(*items), maximumLength);
    // Equal sizes are established first because the loop uses one index for both lists.
    FUZZ_RULE(again && again->size() == items->size());
    for (std::size_t i = 0; i < items->size(); ++i) {
        const auto& a = (*items)[i];
        const auto& b = (*again)[i];
        FUZZ_RULE(a.version.text() == b.version.text() && a.shortVersion == b.shortVersion && a.url == b.url &&
                  a.length == b.length && a.signature == b.signature && a.notes == b.notes);
    }
    if (const auto current = BuildNumber::parse(QStringLiteral("1")))
        if (const auto newest = UpdateFeed::newest(*items, *current)) FUZZ_RULE(*current < newest->version);
    return 0;
}
