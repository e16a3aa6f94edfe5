#pragma once

#include "QuarnoPlatform/BundleInfo.h"

#include <QSslConfiguration>
#include <QString>

#include <chrono>
#include <functional>

namespace quarno {

class SettingsStore;

// Everything the updater reads from its surroundings; tests build their own.
struct SoftwareUpdateEnvironment {
    BundleInfo bundle;
    // The folder swapped for the new version, and the program started after the swap.
    QString installPath;
    QString programPath;
    // The helper that waits for this process to exit and then starts the new program.
    QString relaunchHelperPath;
    QString cacheFolder;
    SettingsStore* settings = nullptr;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    std::chrono::milliseconds idleTimeout{30'000};
    std::chrono::milliseconds feedTimeout{60'000};
    // A check the user asked for shows a window once it has waited this long.
    std::chrono::milliseconds checkingWindowDelay{1000};
    qint64 maximumDownload = qint64(1) * 1024 * 1024 * 1024;
    // A download may take `downloadGrace` plus the time its declared length needs at
    // `slowestDownloadRate` bytes a second, and not longer.
    std::chrono::milliseconds downloadGrace{60'000};
    qint64 slowestDownloadRate = 32 * 1024;
    // The process the helper waits for.
    qint64 processId = 0;
    // How long the new version has after its start to confirm it is up before the helper
    // puts this version back.
    std::chrono::seconds confirmationTimeout{60};
    // This process is the trial start of a new version: it runs from a staging folder that
    // the helper moves in place once it is up, so no staging folder may be removed.
    bool confirmationPending = false;
    // This process is the old version, put back after the new one failed to start.
    bool rolledBack = false;
    std::function<void()> quit;
    std::chrono::milliseconds firstScheduledCheck{std::chrono::minutes(1)};
    std::chrono::milliseconds scheduledCheckInterval{std::chrono::hours(24)};

    static inline const QString relaunchHelperName = QStringLiteral("quarno-relaunch");

    // The running program: its Info.json, its folder, the user's cache folder, the app's
    // settings store, and a normal quit.
    static SoftwareUpdateEnvironment standard();
};

} // namespace quarno
