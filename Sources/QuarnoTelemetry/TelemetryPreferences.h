#pragma once

#include <QString>

#include <optional>

namespace quarno {

class SettingsStore;

// The user's two consent choices; a choice never made counts as yes.
struct TelemetryPreferences {
    static inline const QString usageKey = QStringLiteral("quarno.usageConsent.v1");
    static inline const QString cityKey = QStringLiteral("quarno.cityConsent.v1");

    explicit TelemetryPreferences(std::optional<bool> usageConsent = std::nullopt,
                                  std::optional<bool> cityConsent = std::nullopt)
        : usage(usageConsent.value_or(true)), city(cityConsent.value_or(true)) {}

    // Absent: yes. A stored Boolean (or a number equal to 0 or 1): that value. Anything
    // else stored there: no.
    static TelemetryPreferences load(const SettingsStore& store);

    bool effectiveCity() const { return usage && city; }

    bool usage;
    bool city;

    friend bool operator==(const TelemetryPreferences&, const TelemetryPreferences&) = default;
};

} // namespace quarno
