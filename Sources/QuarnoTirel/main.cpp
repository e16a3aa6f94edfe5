// The program: a tray app that samples the machine and shows a dashboard and an overlay.

#include "QuarnoTirel/Shell/TirelAppIcon.h"
#include "QuarnoTirel/Shell/TirelCollectorSampler.h"
#include "QuarnoTirel/Shell/TirelDelegate.h"
#include "QuarnoTirel/Shell/TirelSingleInstance.h"
#include "QuarnoTirel/TirelProduct.h"

#include "QuarnoPlatform/BundleInfo.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

int main(int argc, char** argv) {
    // Block the stop stopSignals before any thread starts, so they reach the signal descriptor.
    sigset_t stops;
    sigemptyset(&stops);
    for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&stops, s);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);

    // The app reads no arguments of its own; Qt's platform options still apply.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarno Tirel"));
    QApplication::setOrganizationName(QStringLiteral("quarno"));
    // The version names the app in its own requests (the HTTP session's User-Agent).
    QApplication::setApplicationVersion(
        quarno::BundleInfo::main().string(quarno::BundleInfo::shortVersionKey).value_or(QString()));
    QApplication::setDesktopFileName(quarno::TirelProduct::bundleIdentifier);
    QApplication::setWindowIcon(quarno::TirelAppIcon::icon());
    QApplication::setQuitOnLastWindowClosed(false);

    quarno::TirelSingleInstance instance(quarno::TirelSingleInstance::runtimeFolder(),
                                         quarno::TirelProduct::bundleIdentifier);
    if (!instance.claim()) return 0;

    // Logout and kill take the same way out as the menu's quit item.
    const int stopSignals = signalfd(-1, &stops, SFD_CLOEXEC | SFD_NONBLOCK);
    QSocketNotifier stopNotifier(stopSignals, QSocketNotifier::Read);
    QObject::connect(&stopNotifier, &QSocketNotifier::activated, &app, [stopSignals] {
        signalfd_siginfo info;
        while (::read(stopSignals, &info, sizeof info) == sizeof info) {}
        QCoreApplication::quit();
    });

    auto delegate = std::make_unique<quarno::TirelDelegate>(
        quarno::TirelDelegate::standard(quarno::TirelCollectorSampler::createDefault()));
    instance.onRequest([&delegate] { delegate->showDashboard(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, delegate.get(),
                     [&delegate] { delegate->applicationWillTerminate(); });
    QTimer::singleShot(0, delegate.get(), [&delegate] { delegate->applicationDidFinishLaunching(); });
    const int status = app.exec();
    delegate.reset();
    ::close(stopSignals);
    return status;
}
