/*
 * Asks the file manager over D-Bus to show an item and falls back to opening its parent folder.
 */
#include "QuarnoPlatform/FileManagerReveal.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace quarno::FileManagerReveal {

namespace {

constexpr int replyTimeoutMilliseconds = 5000;

bool openParent(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

} // namespace

// Without a session bus `done` runs before this returns; otherwise it runs later from the event
// loop, so callers must cope with both.
void reveal(const QString& path, std::function<void(bool shown)> done) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        done(openParent(path));
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)} << QString();
    // The application owns the watcher, which has to outlive this function to receive the reply.
    auto* watcher =
        new QDBusPendingCallWatcher(bus.asyncCall(call, replyTimeoutMilliseconds), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, path, done = std::move(done)] {
        watcher->deleteLater();
        // The fallback runs only after an error reply, which includes the timeout.
        done(!watcher->isError() || openParent(path));
    });
}

} // namespace quarno::FileManagerReveal
