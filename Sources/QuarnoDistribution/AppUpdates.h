#pragma once

#include "QuarnoDistribution/UpdateSignals.h"
#include "QuarnoPlatform/SoftwareUpdate/SoftwareUpdaterDelegate.h"
#include "QuarnoPlatform/SoftwareUpdate/StandardUpdaterController.h"

#include <QAction>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QMenu;

namespace quarno {
class QuarnoSignals;
}

namespace quarno {

// How AppUpdates makes its updater; tests give their own surroundings and windows.
struct AppUpdaterFactory {
    std::function<SoftwareUpdateEnvironment()> environment = &SoftwareUpdateEnvironment::standard;
    // None gives the standard windows.
    std::function<std::unique_ptr<UpdateWindows>()> windows;
};

// The app's one software-update controller: decides whether updates may run in this
// build, starts the updater, mirrors its flags, offers the menu items and the "Update
// Settings" window, and holds a ready installation back while the app is busy. Main
// thread only.
class AppUpdates : public QObject, public SoftwareUpdaterDelegate {
    Q_OBJECT
public:
    static QString notPublishedText() { return tr("Updates are not published for this build yet."); }
    static QString reviewBuildText() { return tr("Updates are disabled in review builds."); }
    static QString packageManagerText() {
        return tr("This copy is updated by the system's package manager, not by the app.");
    }
    static QString startedText() {
        return tr("Updates use the internet. App content is never included in update checks.");
    }
    //: %1 why the updater could not start
    static QString couldNotStartText(const QString& reason) { return tr("Updates could not start: %1").arg(reason); }
    // The build whose start failure was last reported: a copy that cannot update (say a
    // read-only install) reports that once per build, not at every launch.
    static inline const QString startFailureReportedKey = QStringLiteral("quarno.update.startFailureReported.v1");
    static QString upToDateText() { return tr("You're up to date."); }
    static QString postponedText() { return tr("Update installation postponed. You can check again when ready."); }
    static QString notInstalledText() { return tr("The update was not installed. You can check for updates again."); }
    static QString waitingText() { return tr("Update ready. Waiting for active work to finish."); }
    static QString waitingForSessionsText() {
        return tr("Update ready. Waiting for open terminal and SSH sessions to close. An open connection may be idle.");
    }
    static QString installingText() { return tr("Installing update…"); }
    static QString checkTitle() { return tr("Check for Updates…"); }
    static QString preferencesTitle() { return tr("Update Settings…"); }
    static QString closeSessionsTitle() { return tr("Close Sessions and Update…"); }

    // Reports through QuarnoSignals::shared(); the app shell makes its controller so.
    AppUpdates();
    explicit AppUpdates(QuarnoSignals& front, AppUpdaterFactory factory = {}, QObject* parent = nullptr);
    // Tests report elsewhere.
    explicit AppUpdates(UpdateSignals& usage, AppUpdaterFactory factory = {}, QObject* parent = nullptr);
    ~AppUpdates() override;

    // Published state; `changed()` follows every change.
    bool available() const { return available_; }
    bool canCheck() const { return canCheck_; }
    const QString& message() const { return message_; }
    bool automaticChecks() const { return automaticChecks_; }
    bool automaticDownloads() const { return automaticDownloads_; }
    bool hasPendingInstallation() const { return hasPendingInstallation_; }

    void start(std::function<bool()> isBusy);

    // New menu items on every call, owned by `parent`. Their enabled state follows the
    // controller, and `validateMenu` re-checks them when a menu opens.
    QAction* menuItem(QObject* parent = nullptr);
    QAction* preferencesMenuItem(QObject* parent = nullptr);
    bool validateMenuItem(const QAction* item) const;
    void validateMenu(QMenu* menu) const;

    void check();
    void checkFromMenu() { check(); }
    void showPreferences();
    void setAutomaticChecks(bool on);
    void setAutomaticDownloads(bool on);

    // For host apps with work of their own; this app configures neither.
    void configurePendingWorkAction(const QString& title, const QString& message, std::function<void()> action);
    std::optional<QString> pendingWorkActionTitle() const;
    QAction* pendingWorkMenuItem(QObject* parent = nullptr);
    void resolvePendingWork();
    void resolvePendingWorkFromMenu() { resolvePendingWork(); }
    void configureSessionClosureConfirmation(std::function<bool()> confirm);
    bool canCloseSessionsForUpdate() const;
    void closeSessionsAndInstallUpdate();
    bool consumeSessionClosureApproval();
    bool hasSessionClosureConfirmation() const { return static_cast<bool>(sessionClosureConfirmation_); }

    // The settings window, once made.
    QWidget* settingsWindow() const { return settingsWindow_; }
    SoftwareUpdater* updater() const { return controller_ ? &controller_->updater() : nullptr; }

    // The updater's callbacks.
    void onUpdateFound(SoftwareUpdater&, const UpdateItem&) override;
    void onUpdateDownloaded(SoftwareUpdater&, const UpdateItem&) override;
    void onUpdateWillInstall(SoftwareUpdater&, const UpdateItem& item) override;
    void onUpdateAborted(SoftwareUpdater&, const SoftwareUpdateError& error) override;
    void onUpdateCycleFinished(SoftwareUpdater&, UpdateCheckKind,
                               const std::optional<SoftwareUpdateError>& error) override;
    bool shouldPostponeRelaunch(SoftwareUpdater&, const UpdateItem&, std::function<void()> install) override;
    QStringList systemProfileKeys(SoftwareUpdater&) override { return {}; }

signals:
    void changed();

private:
    enum class Selector { checkFromMenu, showPreferences, resolvePendingWorkFromMenu };

    QAction* makeItem(const QString& title, Selector selector, QObject* parent);
    void refreshItems();
    void setMessage(const QString& message);
    void setPublished(bool& field, bool value);
    void clearPendingInstallation();
    void poll(QUuid generation);
    void installHeldUpdate();

    std::unique_ptr<UpdateSignals> ownUsage_;
    UpdateSignals& usage_;
    AppUpdaterFactory factory_;
    bool available_ = false;
    bool canCheck_ = false;
    QString message_ = notPublishedText();
    bool automaticChecks_ = false;
    bool automaticDownloads_ = false;
    bool hasPendingInstallation_ = false;
    std::unique_ptr<StandardUpdaterController> controller_;
    QList<QPointer<QAction>> items_;
    QPointer<QWidget> settingsWindow_;
    bool started_ = false;
    std::function<bool()> isBusy_ = [] { return true; };
    QPointer<QTimer> pendingRelaunch_;
    std::function<void()> pendingInstallHandler_;
    QUuid pendingGeneration_ = QUuid::createUuid();
    std::function<bool()> sessionClosureConfirmation_;
    bool confirmingSessionClosure_ = false;
    bool sessionClosureApproved_ = false;
    std::function<void()> pendingWorkAction_;
    std::optional<QString> workActionTitle_;
    std::optional<QString> workWaitingMessage_;
};

} // namespace quarno
