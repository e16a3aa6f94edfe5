/*
 * Collects the updater's surroundings for the running program. The bundle is read first because
 * the install, program and helper paths derive from it; the trial and rollback flags come from the
 * process-wide UpdateConfirmation. Fields not set here, such as the timeouts and the TLS
 * configuration, keep their defaults from the struct.
 */
#include "QuarnoPlatform/SoftwareUpdate/SoftwareUpdateEnvironment.h"

#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoPlatform/SoftwareUpdate/UpdateConfirmation.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace quarno {

SoftwareUpdateEnvironment SoftwareUpdateEnvironment::standard() {
    SoftwareUpdateEnvironment environment;
    environment.bundle = BundleInfo::main();
    environment.installPath = environment.bundle.bundlePath();
    environment.programPath = environment.bundle.executablePath();
    environment.relaunchHelperPath = environment.installPath + u'/' + relaunchHelperName;
    environment.cacheFolder =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/updates");
    environment.settings = &SettingsStore::standard();
    environment.processId = QCoreApplication::applicationPid();
    environment.quit = [] { QCoreApplication::quit(); };
    environment.confirmationPending = UpdateConfirmation::process().trial();
    environment.rolledBack = UpdateConfirmation::process().rolledBack();
    return environment;
}

} // namespace quarno
