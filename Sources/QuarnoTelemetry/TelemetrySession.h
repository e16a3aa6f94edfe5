#pragma once

#include <QString>

namespace quarno {

class SettingsStore;

// Two per-app markers in the settings store: one set while a run is under way (left
// behind, it means the previous run crashed, was killed or lost power), and one that
// carries the build of an update about to be installed into the next launch. Main
// thread only.
class TelemetrySession {
public:
    TelemetrySession(SettingsStore& defaults, const QString& app);

    // Once per instance: whether the previous run ended without finishing its session.
    bool start(bool enabled);
    void setEnabled(bool enabled);
    // Normal termination: the session marker goes, whatever `enabled` says.
    void finish();

    void clearUpdateInstallation();
    // Stores `version` while enabled and when it is a valid version.
    void recordUpdateInstallation(const QString& version);
    // Whether an update to exactly this build was recorded; the marker goes in any case.
    bool consumeUpdateInstallation(const QString& currentVersion);

    // ASCII digit groups joined by single dots, at most 64 bytes.
    static bool isValidVersion(const QString& version);

    const QString& markerKey() const { return markerKey_; }
    const QString& updateKey() const { return updateKey_; }

private:
    void removeMarkers();

    SettingsStore& defaults_;
    const QString markerKey_;
    const QString updateKey_;
    bool started_ = false;
    bool enabled_ = false;
};

} // namespace quarno
