/*
 * Turns launch at login on or off through a LoginItems service and keeps a copy of its status.
 * Whether the build may use the feature is settled once, in the constructor. After that setEnabled
 * queues the change, and finish takes the result, reads the status again and ends the busy state.
 * Listeners learn of each step through changed and then read the getters.
 */
#include "QuarnoUI/LaunchAtLoginController.h"

#include "QuarnoPlatform/BundleInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

namespace quarno {

LaunchAtLoginController::Build LaunchAtLoginController::mainBuild() {
    const BundleInfo& bundle = BundleInfo::main();
    QString program = bundle.executablePath();
    if (program.isEmpty()) program = QCoreApplication::applicationFilePath();
    return {bundle.identifier(), bundle.keys(), program, standardInstallFolders(QDir::homePath())};
}

QStringList LaunchAtLoginController::standardInstallFolders(const QString& homePath) {
    return {QStringLiteral("/usr"), QStringLiteral("/usr/local"), QStringLiteral("/opt"),
            homePath + QStringLiteral("/.local")};
}

std::optional<QString> LaunchAtLoginController::unavailableReasonFor(const Build& build) {
    const QString identifier = build.identifier.value_or(QString());
    // The review check comes first, so an installed review build still gets the review text. The
    // identifier a.review.b matches, a.reviewer does not, and a missing identifier counts as
    // empty.
    const bool reviewKey = std::any_of(build.infoKeys.begin(), build.infoKeys.end(),
                                       [](const QString& key) { return key.startsWith(u"QuarnoReview"); });
    if (identifier.endsWith(u".review") || reviewKey || identifier.contains(u".review.")) return reviewText();
    if (isInstalled(build.programPath, build.installFolders)) return std::nullopt;
    return notInstalledText();
}

bool LaunchAtLoginController::isInstalled(const QString& programPath, const QStringList& installFolders) {
    // The canonical path is empty for a file that does not exist, which then counts as not
    // installed.
    const QString program = QFileInfo(programPath).canonicalFilePath();
    if (program.isEmpty()) return false;
    for (const QString& folder : installFolders) {
        const QString resolved = QFileInfo(folder).canonicalFilePath();
        // The added slash keeps /opt from matching /optional/app.
        if (!resolved.isEmpty() && program.startsWith(resolved + u'/')) return true;
    }
    return false;
}

LaunchAtLoginController::LaunchAtLoginController(LoginItems& service, const Build& build, QObject* parent)
    : QObject(parent), service_(service), unavailableReason_(unavailableReasonFor(build)) {
    status_ = service_.status();
}

bool LaunchAtLoginController::isRegistered() const {
    return status_ == LoginItemStatus::enabled || status_ == LoginItemStatus::requiresApproval;
}

void LaunchAtLoginController::refreshStatus() {
    const LoginItemStatus next = service_.status();
    if (next == status_) return;
    status_ = next;
    emit changed();
}

void LaunchAtLoginController::openSettings() { service_.openSettings(); }

void LaunchAtLoginController::setEnabled(bool on) {
    if (unavailableReason_ || isUpdating_) return;
    // The stored status may be old, so the request is compared with a fresh one. An item that
    // waits for approval counts as registered, so turning it on again does nothing.
    refreshStatus();
    if (on == isRegistered()) return;
    isUpdating_ = true;
    errorMessage_.reset();
    emit changed();
    // The change runs on a later turn of the event loop, like a task, and goes ahead also
    // when the controller is gone by then; only the report back needs the controller.
    LoginItems* service = &service_;
    QTimer::singleShot(0, QCoreApplication::instance(), [service, on, self = QPointer(this)] {
        const auto report = [self](const LoginItems::Result& result) {
            if (self) self->finish(result);
        };
        if (on) {
            report(service->registerItem());
        } else {
            service->unregisterItem(report);
        }
    });
}

void LaunchAtLoginController::finish(const LoginItems::Result& result) {
    // A result that holds a text is a failure. The status is read again in both cases, since the
    // service decides what really applies.
    if (result) errorMessage_ = tr("Could not change launch at login: %1").arg(*result);
    status_ = service_.status();
    isUpdating_ = false;
    emit changed();
}

} // namespace quarno
