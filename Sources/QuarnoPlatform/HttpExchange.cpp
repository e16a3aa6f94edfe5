/*
 * Sends one prepared request over TLS and feeds what comes back to `reader_`, passing the head and
 * body on through `events_`. `setEvents` has to come before `start`, with `head` and `data` filled
 * in, because both are called directly. Timeouts, socket errors, a closed connection and a
 * finished response all meet in `finish`, where `ended_` lets only the first of them report.
 */
#include "QuarnoPlatform/HttpExchange.h"

#include <QNetworkProxy>
#include <QSslSocket>

namespace quarno {

HttpExchange::HttpExchange(QString host, quint16 port, QByteArray wire, const QSslConfiguration& tls,
                           std::chrono::milliseconds idleLimit, std::chrono::milliseconds wholeLimit, QObject* parent)
    : QObject(parent), host_(std::move(host)), port_(port), wire_(std::move(wire)), socket_(new QSslSocket(this)),
      idleLimit_(idleLimit), wholeLimit_(wholeLimit) {
    socket_->setSslConfiguration(tls);
    socket_->setPeerVerifyMode(QSslSocket::VerifyPeer);
    idle_.setSingleShot(true);
    whole_.setSingleShot(true);
    connect(&idle_, &QTimer::timeout, this, [this] { finish(false, QStringLiteral("The server stopped answering.")); });
    connect(&whole_, &QTimer::timeout, this,
            [this] { finish(false, QStringLiteral("The server took too long to answer.")); });
    // The request waits for the handshake, so nothing of it is sent before the peer's certificate
    // has been verified.
    connect(socket_, &QSslSocket::encrypted, this, [this] {
        socket_->write(wire_);
        wire_.clear();
        if (idleLimit_.count() > 0) idle_.start(idleLimit_);
    });
    connect(socket_, &QSslSocket::bytesWritten, this, [this] {
        if (idleLimit_.count() > 0) idle_.start(idleLimit_);
    });
    connect(socket_, &QSslSocket::readyRead, this, &HttpExchange::onReadable);
    connect(socket_, &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // A close by the server can be the proper end of a body without a stated length. Bytes
        // still buffered are read first, then the reader decides whether the response was whole.
        if (error == QAbstractSocket::RemoteHostClosedError) {
            onReadable();
            if (ended_) return;
            if (reader_.endOfStream()) finish(true, {});
            else finish(false, QStringLiteral("The server closed the connection early."));
            return;
        }
        finish(false, socket_->errorString());
    });
    connect(socket_, &QSslSocket::disconnected, this, [this] {
        onReadable();
        if (ended_) return;
        if (reader_.endOfStream()) finish(true, {});
        else finish(false, QStringLiteral("The server closed the connection early."));
    });
}

HttpExchange::~HttpExchange() { abandon(); }

void HttpExchange::start() {
    // The idle limit covers connecting and the handshake too, and restarts with each write or
    // read; the whole limit never restarts. Zero or less turns either off.
    if (idleLimit_.count() > 0) idle_.start(idleLimit_);
    if (wholeLimit_.count() > 0) whole_.start(wholeLimit_);
    socket_->connectToHostEncrypted(host_, port_);
}

void HttpExchange::abandon() {
    ended_ = true;
    idle_.stop();
    whole_.stop();
    // Disconnecting first keeps `abort` from calling back into the handlers above.
    QObject::disconnect(socket_, nullptr, this, nullptr);
    socket_->abort();
}

void HttpExchange::onReadable() {
    if (ended_) return;
    if (idleLimit_.count() > 0) idle_.start(idleLimit_);
    QByteArray body;
    // The result is held back until the end: body bytes decoded before a malformed part are still
    // delivered, and the head goes out before any body from the same read.
    const bool readable = reader_.feed(socket_->readAll(), body);
    if (!headSeen_ && reader_.head()) {
        headSeen_ = true;
        if (!events_.head(*reader_.head())) {
            finish(true, {});
            return;
        }
    }
    if (!body.isEmpty() && !events_.data(body)) {
        finish(true, {});
        return;
    }
    if (!readable) finish(false, QStringLiteral("The server's answer could not be read."));
    else if (reader_.complete()) finish(true, {});
}

void HttpExchange::finish(bool complete, const QString& description) {
    if (ended_) return;
    // Moved out before `abandon`, so the callback runs once, after the timers and socket have
    // stopped.
    auto end = std::move(events_.end);
    abandon();
    if (end) end(complete, description);
}

} // namespace quarno
