/*
 * Lets one run leave word for the next through two markers in the settings store. start reads the
 * session marker a previous run may have left before it sets its own, and finish removes it. The
 * update marker is written by recordUpdateInstallation and taken by consumeUpdateInstallation in
 * the next launch. Switching off removes both.
 */
#include "QuarnoTelemetry/TelemetrySession.h"

#include "QuarnoPlatform/SettingsStore.h"

namespace quarno {

TelemetrySession::TelemetrySession(SettingsStore& defaults, const QString& app)
    : defaults_(defaults), markerKey_(QStringLiteral("quarno.session.active.v1.") + app),
      updateKey_(QStringLiteral("quarno.update.pending.v1.") + app) {}

bool TelemetrySession::start(bool enabled) {
    if (started_) return false;
    started_ = true;
    enabled_ = enabled;
    if (!enabled) {
        removeMarkers();
        return false;
    }
    // Read before the write below, which would otherwise make each start look like one after a
    // crash.
    const bool previous = defaults_.boolValue(markerKey_).value_or(false);
    defaults_.setValue(markerKey_, true);
    return previous;
}

// Before start the session marker is not set here, as start would take it for one left by the
// previous run.
void TelemetrySession::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) removeMarkers();
    else if (started_) defaults_.setValue(markerKey_, true);
}

void TelemetrySession::finish() { defaults_.remove(markerKey_); }

void TelemetrySession::clearUpdateInstallation() { defaults_.remove(updateKey_); }

void TelemetrySession::recordUpdateInstallation(const QString& version) {
    if (enabled_ && isValidVersion(version)) defaults_.setValue(updateKey_, version);
}

bool TelemetrySession::consumeUpdateInstallation(const QString& currentVersion) {
    const std::optional<QString> recorded = defaults_.stringValue(updateKey_);
    // Removed before the checks, so a record is compared at most once, even when disabled or of
    // another version.
    defaults_.remove(updateKey_);
    return enabled_ && isValidVersion(currentVersion) && recorded == currentVersion;
}

bool TelemetrySession::isValidVersion(const QString& version) {
    if (version.isEmpty() || version.size() > 64) return false; // ASCII only, so units are bytes
    // True once the current group has a digit: "1.2" passes, while ".1", "1..2" and "1." fail.
    bool groupOpen = false;
    for (QChar c : version) {
        if (c >= u'0' && c <= u'9') {
            groupOpen = true;
        } else if (c == u'.' && groupOpen) {
            groupOpen = false;
        } else {
            return false;
        }
    }
    return groupOpen;
}

void TelemetrySession::removeMarkers() {
    defaults_.remove(markerKey_);
    defaults_.remove(updateKey_);
}

} // namespace quarno
