/*
 * Keeps the fired alerts as a list of string maps under one settings key. append() rewrites the
 * whole list, with the new entry in front of those that read() accepts, so entries that fail the
 * checks disappear from the store at the next append.
 */
#include "QuarnoTirel/Shell/TirelAlertRecord.h"

#include "QuarnoPlatform/SettingsStore.h"

#include <QVariantList>
#include <QVariantMap>

namespace quarno {

namespace {

// A missing name also ends here, because the map then returns an invalid variant. The type is
// compared first since toString() would turn a number into text as well.
std::optional<QString> text(const QVariantMap& map, const QString& name) {
    const QVariant value = map.value(name);
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    const QString result = value.toString();
    if (result.size() > TirelAlertRecord::longestText) return std::nullopt;
    return result;
}

// Summary and body are cut to the limit that text() enforces; a longer one would make read() drop
// the entry.
QVariantMap stored(const TirelAlertRecord::Entry& entry) {
    return {{QStringLiteral("date"), entry.date.toUTC().toString(Qt::ISODateWithMs)},
            {QStringLiteral("rule"), QString::fromUtf8(rawValue(entry.rule).data())},
            {QStringLiteral("summary"), entry.summary.left(TirelAlertRecord::longestText)},
            {QStringLiteral("body"), entry.body.left(TirelAlertRecord::longestText)},
            {QStringLiteral("delivery"), entry.delivery}};
}

} // namespace

std::vector<TirelAlertRecord::Entry> TirelAlertRecord::read(const SettingsStore& settings) {
    const QVariant value = settings.value(key);
    std::vector<Entry> entries;
    if (value.typeId() != QMetaType::QVariantList) return entries;
    for (const QVariant& item : value.toList()) {
        // Counts accepted entries, not list items, so a broken item takes no place from a good one
        // further down.
        if (static_cast<int>(entries.size()) == capacity) break;
        if (item.typeId() != QMetaType::QVariantMap) continue;
        const QVariantMap map = item.toMap();
        const auto date = text(map, QStringLiteral("date"));
        const auto rule = text(map, QStringLiteral("rule"));
        const auto summary = text(map, QStringLiteral("summary"));
        const auto body = text(map, QStringLiteral("body"));
        const auto delivery = text(map, QStringLiteral("delivery"));
        if (!date || !rule || !summary || !body || !delivery) continue;
        const QDateTime when = QDateTime::fromString(*date, Qt::ISODateWithMs);
        const auto known = fromRaw<TirelAlertRule>(rule->toStdString());
        if (!when.isValid() || !known) continue;
        entries.push_back({when.toUTC(), *known, *summary, *body, *delivery});
    }
    return entries;
}

void TirelAlertRecord::append(SettingsStore& settings, const Entry& entry) {
    QVariantList list{stored(entry)};
    // With 100 entries kept, the new one and the newest 99 are written and the oldest falls out.
    for (const auto& kept : read(settings)) {
        if (list.size() == capacity) break;
        list << stored(kept);
    }
    settings.setValue(key, list);
}

} // namespace quarno
