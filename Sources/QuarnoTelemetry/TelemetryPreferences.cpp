/*
 * Reads both consent choices through one rule, under which a missing entry and an unreadable one
 * get opposite answers: yes and no.
 */
#include "QuarnoTelemetry/TelemetryPreferences.h"

#include "QuarnoPlatform/SettingsStore.h"

namespace quarno {

namespace {

bool choice(const SettingsStore& store, const QString& key) {
    const QVariant stored = store.value(key);
    if (!stored.isValid()) return true;
    return SettingsStore::readsAsBool(stored).value_or(false);
}

} // namespace

TelemetryPreferences TelemetryPreferences::load(const SettingsStore& store) {
    return TelemetryPreferences(choice(store, usageKey), choice(store, cityKey));
}

} // namespace quarno
