#pragma once

#include "QuarnoPlatform/LoginItems.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace quarno {

// Decides once whether launch at login can be used by this build in this location,
// mirrors the login-item status and performs changes. Main thread only.
class LaunchAtLoginController : public QObject {
    Q_OBJECT
public:
    // What the decision reads of the running build.
    struct Build {
        std::optional<QString> identifier;
        QStringList infoKeys;
        QString programPath;
        // Folders an installed copy lives under: /usr, /usr/local, /opt and ~/.local.
        QStringList installFolders;
    };
    static Build mainBuild();
    static QStringList standardInstallFolders(const QString& homePath);

    static QString reviewText() { return tr("Launch at login is unavailable in review builds."); }
    static QString notInstalledText() { return tr("Install this app and reopen it to enable launch at login."); }

    static std::optional<QString> unavailableReasonFor(const Build& build);
    // The program, its links resolved, lies inside one of the folders (each resolved too).
    static bool isInstalled(const QString& programPath, const QStringList& installFolders);

    explicit LaunchAtLoginController(LoginItems& service = LoginItems::mainApp(), const Build& build = mainBuild(),
                                     QObject* parent = nullptr);

    LoginItemStatus status() const { return status_; }
    bool isRegistered() const;
    bool isUpdating() const { return isUpdating_; }
    std::optional<QString> errorMessage() const { return errorMessage_; }
    std::optional<QString> unavailableReason() const { return unavailableReason_; }

    void setEnabled(bool on);
    // Reads the status from the service again.
    void refreshStatus();
    // Opens the desktop's startup-applications settings, where one is known.
    void openSettings();

signals:
    void changed();

private:
    void finish(const LoginItems::Result& result);

    LoginItems& service_;
    LoginItemStatus status_ = LoginItemStatus::notRegistered;
    bool isUpdating_ = false;
    std::optional<QString> errorMessage_;
    const std::optional<QString> unavailableReason_;
};

} // namespace quarno
