/*
 * Accepts local TCP clients, records the request head each one sends, and then either refuses it
 * or pipes its bytes to a loopback port. `accept` wires a socket to `read`, which collects bytes
 * until the head is complete, logs it, and picks the answer from the mode. `openTunnel` takes over
 * from there, and `read` ignores the socket once its "tunnelled" property is set. Everything is
 * driven by socket signals, so the event loop must run for anything to happen.
 */
#include "QuarnoTestSupport/ConnectProxy.h"

#include "QuarnoTestSupport/HeaderLookup.h"

#include <QtCore/qtestsupport_core.h>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>
#include <stdexcept>

namespace quarno::test {

namespace {

constexpr qsizetype maximumHead = 64 * 1024;
constexpr qsizetype loggedTunnelBytes = 16;

} // namespace

QByteArray ConnectProxy::Connect::header(const QByteArray& name) const { return firstHeader(headers, name); }

QList<QByteArray> ConnectProxy::Connect::headerNames() const { return sortedHeaderNames(headers); }

ConnectProxy::ConnectProxy(QObject* parent) : QObject(parent), server_(new QTcpServer(this)) {
    connect(server_, &QTcpServer::newConnection, this, &ConnectProxy::accept);
    if (!server_->listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("test proxy cannot listen");
}

ConnectProxy::~ConnectProxy() = default;

QString ConnectProxy::url(const QString& userInfo) const {
    const QString user = userInfo.isEmpty() ? QString() : userInfo + u'@';
    return QStringLiteral("http://") + user + QStringLiteral("127.0.0.1:") + QString::number(server_->serverPort());
}

void ConnectProxy::requireCredentials(const QByteArray& userAndPassword) {
    mode_ = Mode::askCredentials;
    credentials_ = userAndPassword;
}

// Spins the event loop while it waits, so `accept` and `read` can run on this same thread and fill
// the list.
bool ConnectProxy::waitForConnects(qsizetype count, int timeoutMs) const {
    return QTest::qWaitFor([&] { return connects_.size() >= count; }, timeoutMs);
}

void ConnectProxy::accept() {
    // One signal may stand for several queued clients, so the queue is drained until it yields
    // null.
    while (QTcpSocket* client = server_->nextPendingConnection()) {
        connect(client, &QTcpSocket::readyRead, this, [this, client] { read(client); });
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    }
}

void ConnectProxy::read(QTcpSocket* client) {
    if (client->property("tunnelled").toBool()) return; // the tunnel pipes it
    // A head may arrive in pieces; the part read so far is kept as a property on the socket
    // itself, so it goes away with the socket.
    QByteArray buffer = client->property("head").toByteArray() + client->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        if (buffer.size() > maximumHead) client->abort();
        else client->setProperty("head", buffer);
        return;
    }
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    Connect logged;
    logged.requestLine = lines.value(0).trimmed();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0) logged.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
    }
    // Logged before the decision, so refused and 407 requests count too. The list is only appended
    // to, which keeps `index` valid for the tunnel's lifetime.
    connects_.append(logged);
    const qsizetype index = connects_.size() - 1;

    const QList<QByteArray> words = logged.requestLine.split(' ');
    // Credentials "a:b" must arrive as "Basic YTpi". While none are set nothing matches, so
    // `askCredentials` alone answers 407 to all CONNECTs.
    const bool authorised =
        logged.header("Proxy-Authorization") == "Basic " + credentials_.toBase64() && !credentials_.isEmpty();
    if (mode_ == Mode::refuse || words.value(0) != "CONNECT") {
        client->write("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n");
        client->disconnectFromHost();
    } else if (mode_ == Mode::askCredentials && !authorised) {
        client->write(
            "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"test\"\r\n"
            "Content-Length: 0\r\n\r\n");
        // The connection closes after the 407 has been sent, so a client's retry comes on a new
        // connection and adds another log entry.
        client->disconnectFromHost();
    } else {
        // Whatever followed the blank line already belongs to the tunnel and is handed over as
        // `early`.
        openTunnel(client, index, words.value(1), buffer.mid(end + 4));
    }
}

void ConnectProxy::openTunnel(QTcpSocket* client, qsizetype index, const QByteArray& target, QByteArray early) {
    const qsizetype colon = target.lastIndexOf(':');
    const quint16 port = static_cast<quint16>(target.mid(colon + 1).toUInt());
    if (colon < 0 || target.left(colon) != "127.0.0.1" || port == 0) { // loopback only
        client->write("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n");
        client->disconnectFromHost();
        return;
    }
    client->setProperty("tunnelled", true);
    // Owned by the client socket, so deleting the client deletes this end as well.
    auto* upstream = new QTcpSocket(client);
    QPointer<QTcpSocket> guard(client);
    auto pending = std::make_shared<QByteArray>(std::move(early));
    const auto log = [this, index](const QByteArray& bytes) {
        QByteArray& start = connects_[index].tunnelStart;
        // With 16 bytes to keep, chunks of 10 and 20 bytes log 10 and then 6.
        if (start.size() < loggedTunnelBytes) start += bytes.left(loggedTunnelBytes - start.size());
    };
    // Until this fires, client bytes wait in the socket's own buffer. They are appended to the
    // early bytes and sent first, and the forwarding handler is connected afterwards, so the order
    // of the stream holds.
    connect(upstream, &QTcpSocket::connected, client, [client, upstream, pending, log] {
        client->write("HTTP/1.1 200 Connection established\r\n\r\n");
        *pending += client->readAll();
        log(*pending);
        upstream->write(*pending);
        pending->clear();
        connect(client, &QTcpSocket::readyRead, upstream, [client, upstream, log] {
            const QByteArray bytes = client->readAll();
            log(bytes);
            upstream->write(bytes);
        });
    });
    connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] { client->write(upstream->readAll()); });
    connect(upstream, &QTcpSocket::disconnected, client, [client] { client->disconnectFromHost(); });
    connect(client, &QTcpSocket::disconnected, upstream, [upstream] { upstream->disconnectFromHost(); });
    upstream->connectToHost(QHostAddress::LocalHost, port);
}

} // namespace quarno::test
