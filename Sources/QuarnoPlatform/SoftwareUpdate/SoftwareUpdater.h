#pragma once

#include "QuarnoPlatform/SoftwareUpdate/BuildNumber.h"
#include "QuarnoPlatform/SoftwareUpdate/SoftwareUpdateEnvironment.h"
#include "QuarnoPlatform/SoftwareUpdate/SoftwareUpdateError.h"
#include "QuarnoPlatform/SoftwareUpdate/SoftwareUpdaterDelegate.h"
#include "QuarnoPlatform/SoftwareUpdate/UpdateConfiguration.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <optional>

namespace quarno {

class UpdateCycle;
class UpdateUserDriver;

// Checks the feed, downloads, verifies and stages an update, and installs it by swapping
// the app's folder, then relaunches through a helper once this process has exited. One
// cycle runs at a time; `canCheckForUpdates` is true only while started and idle.
class SoftwareUpdater : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)
    Q_PROPERTY(bool automaticallyChecksForUpdates READ automaticallyChecksForUpdates WRITE
                   setAutomaticallyChecksForUpdates NOTIFY automaticallyChecksForUpdatesChanged)
    Q_PROPERTY(bool automaticallyDownloadsUpdates READ automaticallyDownloadsUpdates WRITE
                   setAutomaticallyDownloadsUpdates NOTIFY automaticallyDownloadsUpdatesChanged)
public:
    static inline const QString automaticChecksKey = QStringLiteral("quarno.update.automaticChecks");
    static inline const QString automaticDownloadsKey = QStringLiteral("quarno.update.automaticDownloads");
    static inline const QString sendsSystemProfileKey = QStringLiteral("quarno.update.sendsSystemProfile");
    static inline const QString skippedVersionKey = QStringLiteral("quarno.update.skippedVersion");

    SoftwareUpdater(SoftwareUpdateEnvironment environment, UpdateUserDriver& driver, SoftwareUpdaterDelegate* delegate,
                    QObject* parent = nullptr);
    ~SoftwareUpdater() override;

    // Checks the configuration, the install location and the cache folder; on success the
    // updater can check. Later calls change nothing.
    std::optional<SoftwareUpdateError> start();
    bool isStarted() const { return started_; }

    // A check the user asked for: every outcome is shown.
    void checkForUpdates();
    // A scheduled check: quiet unless something is found.
    void checkForUpdatesInBackground();

    bool canCheckForUpdates() const { return canCheck_; }
    bool automaticallyChecksForUpdates() const;
    void setAutomaticallyChecksForUpdates(bool on);
    bool automaticallyDownloadsUpdates() const;
    void setAutomaticallyDownloadsUpdates(bool on);
    // Stored only: this updater never sends a system profile.
    bool sendsSystemProfile() const;
    void setSendsSystemProfile(bool on);

    const SoftwareUpdateEnvironment& environment() const { return environment_; }
    SoftwareUpdaterDelegate* delegate() const { return delegate_; }
    UpdateUserDriver& userDriver() { return driver_; }

signals:
    void canCheckForUpdatesChanged(bool canCheck);
    void automaticallyChecksForUpdatesChanged(bool on);
    void automaticallyDownloadsUpdatesChanged(bool on);

private:
    void runCycle(UpdateCheckKind kind);
    void cycleEnded();
    void setCanCheck(bool canCheck);
    void reschedule();
    bool flag(const QString& key) const;
    void setFlag(const QString& key, bool on);

    SoftwareUpdateEnvironment environment_;
    UpdateUserDriver& driver_;
    SoftwareUpdaterDelegate* delegate_;
    std::optional<UpdateConfiguration> configuration_;
    std::optional<BuildNumber> currentVersion_;
    QNetworkAccessManager network_;
    QTimer schedule_;
    QPointer<UpdateCycle> cycle_;
    QVariantMap memoryFlags_; // used when no settings store is given
    bool started_ = false;
    bool canCheck_ = false;
};

} // namespace quarno
