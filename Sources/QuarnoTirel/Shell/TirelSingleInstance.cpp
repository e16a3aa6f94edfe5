/*
 * An exclusive file lock decides which process is the running copy, and a local socket carries the
 * request to show. claim() either takes the lock and starts the server, or connects to the copy
 * that holds it. Connecting is the whole message; no data is exchanged.
 */
#include "QuarnoTirel/Shell/TirelSingleInstance.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quarno {

TirelSingleInstance::TirelSingleInstance(const QString& folder, const QString& name, QObject* parent)
    : QObject(parent), lockPath_(QDir(folder).filePath(name + QStringLiteral(".lock"))),
      socketPath_(QDir(folder).filePath(name + QStringLiteral(".socket"))) {}

TirelSingleInstance::~TirelSingleInstance() {
    // Closed while the lock is still held, so the socket path is given up before another copy can
    // claim it.
    if (server_) server_->close();
    if (lock_ >= 0) ::close(lock_);
}

QString TirelSingleInstance::runtimeFolder() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

bool TirelSingleInstance::claim() {
    // O_CLOEXEC keeps programs started from here from inheriting the descriptor and holding the
    // lock after this process ends.
    lock_ = ::open(QFile::encodeName(lockPath_).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock_ >= 0 && ::flock(lock_, LOCK_EX | LOCK_NB) == 0) {
        // The lock proves no copy runs, so a socket left by a crash can go.
        QLocalServer::removeServer(socketPath_);
        server_ = new QLocalServer(this);
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        connect(server_, &QLocalServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so all are drained.
            while (QLocalSocket* peer = server_->nextPendingConnection()) {
                connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
                // Hanging up is the reply: it ends the other side's waitForDisconnected.
                peer->disconnectFromServer();
                if (show_) show_();
            }
        });
        server_->listen(socketPath_);
        return true;
    }
    if (lock_ >= 0) {
        ::close(lock_);
        lock_ = -1;
    }
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    // Each wait is limited to two seconds, so a busy running copy delays this start by about four
    // at most.
    if (socket.waitForConnected(2000)) socket.waitForDisconnected(2000);
    return false;
}

} // namespace quarno
