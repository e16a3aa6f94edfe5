#pragma once

#include "QuarnoPlatform/HttpSession.h"
#include "QuarnoPlatform/SoftwareUpdate/BuildNumber.h"
#include "QuarnoPlatform/SoftwareUpdate/SoftwareUpdateEnvironment.h"
#include "QuarnoPlatform/SoftwareUpdate/SoftwareUpdateError.h"
#include "QuarnoPlatform/SoftwareUpdate/SoftwareUpdaterDelegate.h"
#include "QuarnoPlatform/SoftwareUpdate/UpdateConfiguration.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <optional>

namespace quarno {

class UpdateCycle;
class UpdateWindows;

// Checks the feed, downloads, verifies and stages an update, and installs it by swapping
// the app's folder, then relaunches through a helper once this process has exited. One
// cycle runs at a time; `canCheckForUpdates` is true only while started and idle.
class SoftwareUpdater : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)
    Q_PROPERTY(bool automaticChecks READ automaticChecks WRITE setAutomaticChecks NOTIFY automaticChecksChanged)
    Q_PROPERTY(
        bool automaticDownloads READ automaticDownloads WRITE setAutomaticDownloads NOTIFY automaticDownloadsChanged)
public:
    static inline const QString automaticChecksKey = QStringLiteral("quarno.update.automaticChecks");
    static inline const QString automaticDownloadsKey = QStringLiteral("quarno.update.automaticDownloads");
    static inline const QString sendsSystemProfileKey = QStringLiteral("quarno.update.sendsSystemProfile");
    static inline const QString skippedVersionKey = QStringLiteral("quarno.update.skippedVersion");
    // The version handed to the relaunch helper; the next start that is not its trial
    // tells from it whether the update took.
    static inline const QString installingVersionKey = QStringLiteral("quarno.update.installingVersion");

    SoftwareUpdater(SoftwareUpdateEnvironment environment, UpdateWindows& windows, SoftwareUpdaterDelegate* delegate,
                    QObject* parent = nullptr);
    ~SoftwareUpdater() override;

    // Checks the configuration, the install location and the cache folder; on success the
    // updater can check. Later calls change nothing.
    std::optional<SoftwareUpdateError> start();
    bool isStarted() const { return started_; }

    // A check the user asked for: every outcome is shown.
    void checkForUpdates();
    // A scheduled check: quiet unless something is found.
    void checkOnSchedule();

    bool canCheckForUpdates() const { return canCheck_; }
    bool automaticChecks() const;
    void setAutomaticChecks(bool on);
    bool automaticDownloads() const;
    void setAutomaticDownloads(bool on);
    // Stored only: this updater never sends a system profile.
    bool sendsSystemProfile() const;
    void setSendsSystemProfile(bool on);

    const SoftwareUpdateEnvironment& environment() const { return environment_; }
    SoftwareUpdaterDelegate* delegate() const { return delegate_; }
    UpdateWindows& windows() { return windows_; }
    // Notes (durably) the version about to be tried, or forgets it.
    void recordInstallation(const std::optional<QString>& version);

signals:
    void canCheckForUpdatesChanged(bool canCheck);
    void automaticChecksChanged(bool on);
    void automaticDownloadsChanged(bool on);

private:
    std::optional<SoftwareUpdateError> startChecked();
    void runCycle(UpdateCheckKind kind);
    void cycleEnded();
    void setCanCheck(bool canCheck);
    // Whether the version last handed to the helper is not the one running now.
    bool lastInstallationFailed(const BuildNumber& running);
    void reschedule();
    bool flag(const QString& key) const;
    void setFlag(const QString& key, bool on);

    SoftwareUpdateEnvironment environment_;
    UpdateWindows& windows_;
    SoftwareUpdaterDelegate* delegate_;
    std::optional<UpdateConfiguration> configuration_;
    std::optional<BuildNumber> currentVersion_;
    HttpSession network_;
    QTimer schedule_;
    QPointer<UpdateCycle> cycle_;
    QVariantMap memoryFlags_; // used when no settings store is given
    bool started_ = false;
    bool canCheck_ = false;
};

} // namespace quarno
