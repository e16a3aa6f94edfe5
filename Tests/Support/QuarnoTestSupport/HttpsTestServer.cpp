/*
 * Serves scripted HTTP responses over TLS. `accept` gives each socket a buffer, `read` cuts
 * complete requests out of it, records them and asks the handler, and the returned action selects
 * how the answer goes out: at once, later, slowly, verbatim, endlessly or not at all. Only a plain
 * answer lets `read` go on to the next buffered request; the other actions leave the loop. All of
 * it runs from socket and timer signals on one thread.
 */
#include "QuarnoTestSupport/HttpsTestServer.h"

#include "QuarnoTestSupport/HeaderLookup.h"
#include "QuarnoTestSupport/TestCertificates.h"

#include <QtCore/qtestsupport_core.h>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTimer>

#include <sys/socket.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace quarno::test {

namespace {

constexpr qsizetype maximumRequest = 4 * 1024 * 1024;

QByteArray reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 307:
        return "Temporary Redirect";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

QByteArray HttpsTestServer::Request::header(const QByteArray& name) const { return firstHeader(headers, name); }

// Shows repeated headers, which `header` hides by returning the first.
int HttpsTestServer::Request::headerCount(const QByteArray& name) const {
    int count = 0;
    for (const auto& header : headers)
        if (header.first.compare(name, Qt::CaseInsensitive) == 0) ++count;
    return count;
}

QList<QByteArray> HttpsTestServer::Request::headerNames() const { return sortedHeaderNames(headers); }

HttpsTestServer::HttpsTestServer(QObject* parent) : QObject(parent), server_(new QSslServer(this)) {
    const auto& certificates = TestCertificates::shared();
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(certificates.server);
    tls.setPrivateKey(certificates.serverKey);
    tls.setPeerVerifyMode(QSslSocket::VerifyNone); // clients show no certificate
    server_->setSslConfiguration(tls);
    handler_ = [](const Request&) { return Response{}; };
    // `QSslServer` queues a socket once its TLS handshake is done, and this signal marks that
    // moment; `newConnection` can come before the socket is available.
    connect(server_, &QTcpServer::pendingConnectionAvailable, this, &HttpsTestServer::accept);
    if (!server_->listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("test server cannot listen");
}

// Frees the bookkeeping records only; the sockets are held by `QPointer` and not owned here.
HttpsTestServer::~HttpsTestServer() { qDeleteAll(connections_); }

quint16 HttpsTestServer::port() const { return server_->serverPort(); }

QString HttpsTestServer::url(const QString& path) const {
    return QStringLiteral("https://127.0.0.1:%1%2").arg(port()).arg(path);
}

QList<QSslCertificate> HttpsTestServer::authorities() { return {TestCertificates::shared().authority}; }

void HttpsTestServer::setHandler(Handler handler) { handler_ = std::move(handler); }

void HttpsTestServer::releaseHeld(const Response& response) {
    // The list is emptied before anything is written, so requests held from now on wait for the
    // next release. Sockets deleted in the meantime have become null and are skipped.
    const auto held = std::exchange(held_, {});
    for (const auto& socket : held)
        if (socket) write(socket, response);
}

// Counts requests whose client has since gone, as entries leave the list only through
// `releaseHeld`.
int HttpsTestServer::heldCount() const { return static_cast<int>(held_.size()); }

bool HttpsTestServer::waitForRequests(qsizetype count, int timeoutMs) const {
    return QTest::qWaitFor([&] { return requests_.size() >= count; }, timeoutMs);
}

// Binding to port 0 makes the system pick a free port, which is released again before returning.
quint16 HttpsTestServer::closedPort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("no free port");
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void HttpsTestServer::accept() {
    while (server_->hasPendingConnections()) {
        auto* socket = qobject_cast<QSslSocket*>(server_->nextPendingConnection());
        if (!socket) continue;
        auto* connection = new Connection{socket, {}};
        connections_.append(connection);
        connect(socket, &QSslSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        // Data may have been decrypted before `readyRead` was connected; without this call such a
        // request could wait for a signal that never comes.
        if (socket->bytesAvailable() > 0) read(socket);
    }
}

void HttpsTestServer::read(QSslSocket* socket) {
    Connection* connection = nullptr;
    // Records stay in the list until the destructor, but those of deleted sockets hold null and
    // match nothing.
    for (auto* c : connections_)
        if (c->socket == socket) connection = c;
    if (!connection) return;
    connection->buffer += socket->readAll();
    if (connection->buffer.size() > maximumRequest) {
        socket->abort();
        return;
    }
    // One read may bring several requests, or part of one. Each pass takes one complete request
    // off the front, and an incomplete one stays buffered for the next `readyRead`.
    for (;;) {
        QByteArray& buffer = connection->buffer;
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0) return;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        Request request;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0) continue;
            const QByteArray name = line.left(colon);
            const QByteArray value = line.mid(colon + 1).trimmed();
            request.headers.append({name, value});
            if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) length = value.toLongLong();
        }
        // With the blank line found at 60 and a Content-Length of 5, 69 bytes are needed: 60, the
        // 4 of the separator and the body. Until then nothing is removed, and the head is parsed
        // again next time.
        if (buffer.size() < end + 4 + length) return;
        request.body = buffer.mid(end + 4, length);
        buffer.remove(0, end + 4 + length);
        // Recorded before the handler runs, so the handler already finds this request in
        // `requests()`.
        requests_.append(request);

        const Response response = handler_(request);
        switch (response.action) {
        case Response::Action::answer:
            write(socket, response);
            break;
        case Response::Action::hold:
            held_.append(socket);
            return;
        case Response::Action::close:
            socket->abort();
            return;
        case Response::Action::trickle:
            trickle(socket, response);
            return;
        case Response::Action::raw:
            writeRaw(socket, response);
            return;
        case Response::Action::flood:
            flood(socket, response.body);
            return;
        }
    }
}

// Sends the head with the full length but no body, then the body byte by byte. For "abc" at 50 ms,
// 'a' goes out at once, 'b' after 50 ms, 'c' after 100 ms, and the tick at 150 ms stops the timer.
// The timer belongs to the socket and ends with it.
void HttpsTestServer::trickle(QSslSocket* socket, const Response& response) {
    write(socket, Response{response.status, response.headers, {}, Response::Action::answer, 0}, response.body.size());
    auto* timer = new QTimer(socket);
    // Shared rather than local, because the count must outlive this call and advance from tick to
    // tick.
    auto sent = std::make_shared<qsizetype>(0);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body = response.body] {
        if (*sent >= body.size()) {
            timer->stop();
            return;
        }
        socket->write(body.mid((*sent)++, 1));
    });
    timer->start(response.trickleIntervalMs);
    if (!response.body.isEmpty()) socket->write(response.body.left(1));
    *sent = 1;
}

void HttpsTestServer::writeRaw(QSslSocket* socket, const Response& response) {
    socket->write(response.body);
    switch (response.ending) {
    case Response::Ending::keepOpen:
        return;
    case Response::Ending::closeNotify:
        // Closes only after the pending bytes are written.
        socket->disconnectFromHost();
        return;
    case Response::Ending::cut:
        // Once the bytes are out, the TCP connection closes without the TLS alert.
        QObject::connect(socket, &QSslSocket::encryptedBytesWritten, socket, [socket] {
            // Both the plain and the encrypted buffer must be empty, or the cut would lose part of
            // the answer.
            if (socket->bytesToWrite() != 0 || socket->encryptedBytesToWrite() != 0) return;
            // Qt would still say goodbye in TLS on the way out: end the TCP stream first.
            ::shutdown(static_cast<int>(socket->socketDescriptor()), SHUT_RDWR);
            socket->abort();
        });
        return;
    }
}

void HttpsTestServer::flood(QSslSocket* socket, const QByteArray& unit) {
    if (unit.isEmpty()) return;
    // Blocks come close to 64 KiB: a unit of 5 bytes is repeated 13107 times, making 65535 bytes.
    // A unit above 64 KiB would give 0 repeats, so at least one is forced.
    const QByteArray block = unit.repeated(std::max<qsizetype>(1, 64 * 1024 / unit.size()));
    auto more = [this, socket, block] {
        // The total is shared by all floods of this server and is not reset. It is tested before a
        // write, so the last block may pass the ceiling by less than its own size.
        if (socket->state() != QAbstractSocket::ConnectedState || flooded_ >= floodCeiling) return;
        // Holds back while over 256 KiB is unsent, so a client that stops reading stops the flood
        // instead of filling memory. The next `encryptedBytesWritten` tries again.
        if (socket->bytesToWrite() + socket->encryptedBytesToWrite() > 256 * 1024) return;
        socket->write(block);
        flooded_ += block.size();
    };
    QObject::connect(socket, &QSslSocket::encryptedBytesWritten, socket, more);
    more();
}

void HttpsTestServer::write(QSslSocket* socket, const Response& response, qsizetype announcedLength) {
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
    for (const auto& [name, value] : response.headers) out += name + ": " + value + "\r\n";
    // HTTP allows no Content-Length on 1xx and 204 responses. Elsewhere a 3-byte body announces 3,
    // while `trickle` passes an empty body and announces the length still to come.
    if (response.status != 204 && response.status >= 200)
        out += "Content-Length: " + QByteArray::number(announcedLength >= 0 ? announcedLength : response.body.size()) +
               "\r\n";
    out += "\r\n";
    if (response.status != 204) out += response.body;
    socket->write(out);
}

} // namespace quarno::test
