/*
 * Answers HTTPS requests on the loopback address from a table of fixed responses. The constructor
 * makes the certificate, sets up TLS and starts listening; each accepted socket goes to serve(),
 * which collects a request head, records it and writes the routed response. Everything runs on
 * signals, so an event loop must be running for requests to be answered.
 */
#include "Support/TestHttpsServer.h"

#include <QSslSocket>

#include <stdexcept>

namespace quarno::testing {

TestHttpsServer::TestHttpsServer() : certificate_(TestCertificate::make()) {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate_.certificate);
    configuration.setPrivateKey(certificate_.key);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone); // the server asks no client certificate
    server_.setSslConfiguration(configuration);
    server_.setHandshakeTimeout(30'000);
    // Takes connections until the queue is empty, since several may be waiting when the slot runs.
    connect(&server_, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (auto* socket = qobject_cast<QSslSocket*>(server_.nextPendingConnection())) serve(socket);
    });
    // Port 0 lets the system pick a free port, so servers can run side by side; url() asks for the
    // chosen one.
    if (!server_.listen(QHostAddress::LocalHost, 0)) throw std::runtime_error("test server cannot listen");
}

TestHttpsServer::~TestHttpsServer() { server_.close(); }

QUrl TestHttpsServer::url(const QString& path) const {
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
}

QSslConfiguration TestHttpsServer::clientConfiguration() const {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificate(certificate_.certificate);
    return configuration;
}

QStringList TestHttpsServer::requestedPaths() const {
    QStringList paths;
    // The request line "GET /a HTTP/1.1" splits at spaces, and value(1) is "/a"; a head with no
    // space gives an empty path instead of failing.
    for (const QByteArray& head : requests_) paths.push_back(QString::fromLatin1(head.split(' ').value(1)));
    return paths;
}

void TestHttpsServer::serve(QSslSocket* socket) {
    socket->setParent(this);
    // A head can arrive in several pieces, so the bytes gathered so far are kept per socket, alive
    // as long as the connected lambda.
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QSslSocket::readyRead, socket, [this, socket, buffer] {
        *buffer += socket->readAll();
        // The blank line ends the head; without it, wait for the next readyRead.
        const qsizetype end = buffer->indexOf("\r\n\r\n");
        if (end < 0) return;
        const QByteArray head = buffer->left(end);
        buffer->clear();
        requests_.push_back(head);
        const QString path = QString::fromLatin1(head.split(' ').value(1));
        const Response response = routes_.value(path, Response{404, "not found", {}, -1});
        QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + " Test\r\n";
        // Gives the full body size even for a stalled response. With a body of 10 bytes and
        // stallAfter 4, the client is promised 10, gets 4 and keeps waiting for the other 6.
        out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
        for (const auto& [name, value] : response.headers) out += name + ": " + value + "\r\n";
        if (response.stallAfter < 0) out += "Connection: close\r\n";
        out += "\r\n";
        if (response.stallAfter < 0) {
            out += response.body;
            socket->write(out);
            // Closes only after the pending bytes are written, so the body is not cut off.
            socket->disconnectFromHost();
        } else {
            out += response.body.left(response.stallAfter);
            socket->write(out);
        }
    });
}

} // namespace quarno::testing
