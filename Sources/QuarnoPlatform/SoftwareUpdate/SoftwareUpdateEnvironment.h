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
    qint64 maximumDownload = qint64(1) * 1024 * 1024 * 1024;
    // The process the helper waits for.
    qint64 processId = 0;
    std::function<void()> quit;
    std::chrono::milliseconds firstScheduledCheck{std::chrono::minutes(1)};
    std::chrono::milliseconds scheduledCheckInterval{std::chrono::hours(24)};

    static inline const QString relaunchHelperName = QStringLiteral("quarno-relaunch");

    // The running program: its Info.json, its folder, the user's cache folder, the app's
    // settings store, and a normal quit.
    static SoftwareUpdateEnvironment standard();
};

} // namespace quarno
