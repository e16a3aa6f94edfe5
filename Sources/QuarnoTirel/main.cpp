// The program: a tray app that samples the machine and shows a dashboard and an overlay.

#include "QuarnoPlatform/AppTranslations.h"
#include "QuarnoPlatform/DesktopSession.h"
#include "QuarnoPlatform/EnvironmentTrustAnchors.h"
#include "QuarnoPlatform/FreedMemory.h"
#include "QuarnoPlatform/SoftwareUpdate/UpdateConfirmation.h"
#include "QuarnoTirel/Shell/TirelAppIcon.h"
#include "QuarnoTirel/Shell/TirelCollectorSampler.h"
#include "QuarnoTirel/Shell/TirelCommandLine.h"
#include "QuarnoTirel/Shell/TirelDelegate.h"
#include "QuarnoTirel/Shell/TirelHistoryCommand.h"
#include "QuarnoTirel/Shell/TirelSingleInstance.h"
#include "QuarnoTirel/Shell/TirelStatusItem.h"
#include "QuarnoTirel/TirelProduct.h"

#include "QuarnoPlatform/BundleInfo.h"
#include "QuarnoTirelStore/TirelHistoryExport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QSocketNotifier>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindow>

#include <fcntl.h>
#include <unistd.h>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The first start after an update confirms once the dashboard or the tray icon is on
// screen; until then the relaunch helper keeps the previous version ready to put back.
void confirmStartOnceShown(quarno::TirelDelegate& delegate) {
    if (!quarno::UpdateConfirmation::process().pending()) return;
    auto* poll = new QTimer(&delegate);
    QObject::connect(poll, &QTimer::timeout, &delegate, [poll, &delegate] {
        const QWidget* dashboard = delegate.dashboardWindow();
        const bool dashboardShown =
            dashboard && dashboard->isVisible() && dashboard->windowHandle() && dashboard->windowHandle()->isExposed();
        const bool trayShown = delegate.statusItem() && delegate.statusItem()->trayIcon()->isVisible() &&
                               QSystemTrayIcon::isSystemTrayAvailable();
        if (!dashboardShown && !trayShown) return;
        quarno::UpdateConfirmation::process().confirm();
        poll->stop();
        poll->deleteLater();
    });
    poll->start(100);
}

// --help and --version answer without a display and without touching a running copy.
int answerCommandLine(quarno::TirelCommandLine::Request request, int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const quarno::AppTranslations translations(QLocale().uiLanguages(), quarno::AppTranslations::developerCatalogue());
    const auto& info = quarno::BundleInfo::main();
    const QString text = request == quarno::TirelCommandLine::Request::help
                             ? quarno::TirelCommandLine::helpText()
                             : quarno::TirelCommandLine::versionText(
                                   info.string(quarno::BundleInfo::shortVersionKey).value_or(QString()),
                                   info.string(quarno::BundleInfo::versionKey).value_or(QString()));
    std::fputs(text.toLocal8Bit().constData(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

std::array<int, 2> stopPipe{-1, -1};

void noteStopSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(stopPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

int main(int argc, char** argv) {
    const auto request = quarno::TirelCommandLine::parse(argc, argv);
    if (request == quarno::TirelCommandLine::Request::exportHistory) {
        // Reading the history file needs no display either, and leaves a running copy alone;
        // its messages speak the user's language.
        const std::vector<std::string> arguments(argv + 1, argv + argc);
        QCoreApplication app(argc, argv);
        const quarno::AppTranslations translations(QLocale().uiLanguages());
        return quarno::TirelHistoryCommand::run(arguments, quarno::TirelHistoryExport::defaultPath(), std::cout,
                                                std::cerr)
            .value_or(2);
    }
    if (request != quarno::TirelCommandLine::Request::run) return answerCommandLine(request, argc, argv);

    // A few heaps for all threads: the disk map's walk runs on many, and each would
    // otherwise keep a heap of its own that never shrinks. A limit set in the
    // environment wins.
    if (qEnvironmentVariableIsEmpty("MALLOC_ARENA_MAX")) quarno::FreedMemory::limitArenas(4);
    if (qEnvironmentVariableIsEmpty("MALLOC_MMAP_THRESHOLD_")) quarno::FreedMemory::keepLargeBlocksApart(256 * 1024);

    // Before any thread or child starts: the update hand-over must not leak to children.
    quarno::UpdateConfirmation::adoptEnvironment();

    // Stop signals are caught into a pipe rather than blocked for a signal descriptor: a blocked
    // signal stays blocked in every child (the file manager, the desktop's tools), which then
    // ignores the session's own TERM.
    if (::pipe2(stopPipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) return 1;
    struct sigaction onStop {};
    onStop.sa_handler = noteStopSignal;
    onStop.sa_flags = SA_RESTART;
    sigemptyset(&onStop.sa_mask);
    for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &onStop, nullptr);

    // On a Wayland session the app is an X11 client through XWayland where there is one.
    const QString platform = quarno::DesktopSession::current().platform();
    if (!platform.isEmpty()) qputenv("QT_QPA_PLATFORM", platform.toUtf8());

    // Qt's platform options still apply.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quarno Tirel"));
    QApplication::setOrganizationName(QStringLiteral("quarno"));
    // The version names the app in its own requests (the HTTP session's User-Agent).
    QApplication::setApplicationVersion(
        quarno::BundleInfo::main().string(quarno::BundleInfo::shortVersionKey).value_or(QString()));
    QApplication::setDesktopFileName(quarno::TirelProduct::bundleIdentifier);
    QApplication::setWindowIcon(quarno::TirelAppIcon::icon());
    QApplication::setQuitOnLastWindowClosed(false);
    const quarno::AppTranslations translations(QLocale().uiLanguages(), quarno::AppTranslations::developerCatalogue());
    quarno::adoptEnvironmentTrustAnchors();

    quarno::TirelSingleInstance instance(quarno::TirelSingleInstance::runtimeFolder(),
                                         quarno::TirelProduct::bundleIdentifier);
    if (!instance.claim()) return 0;

    // Logout and kill take the same way out as the menu's quit item.
    QSocketNotifier stopNotifier(stopPipe[0], QSocketNotifier::Read);
    QObject::connect(&stopNotifier, &QSocketNotifier::activated, &app, [] {
        char bytes[64];
        while (::read(stopPipe[0], bytes, sizeof bytes) > 0) {}
        QCoreApplication::quit();
    });

    auto delegate = std::make_unique<quarno::TirelDelegate>(
        quarno::TirelDelegate::standard(quarno::TirelCollectorSampler::createDefault()));
    instance.onRequest([&delegate] { delegate->showDashboard(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, delegate.get(),
                     [&delegate] { delegate->applicationWillTerminate(); });
    QTimer::singleShot(0, delegate.get(), [&delegate] {
        delegate->applicationDidFinishLaunching();
        confirmStartOnceShown(*delegate);
    });
    const int status = app.exec();
    delegate.reset();
    for (int s : {SIGTERM, SIGINT, SIGHUP}) std::signal(s, SIG_DFL);
    for (int end : stopPipe) ::close(end);
    return status;
}
