#pragma once

#include "Support/TestCrypto.h"

#include <QByteArray>
#include <QMap>
#include <QSslConfiguration>
#include <QSslServer>
#include <QStringList>
#include <QUrl>

namespace quarno::testing {

// An HTTPS/1.1 server on 127.0.0.1 with a certificate made at start. Each path answers
// with a fixed response; `stallAfter` sends the headers and that many body bytes, then
// nothing more while the connection stays open.
class TestHttpsServer : public QObject {
    Q_OBJECT
public:
    struct Response {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        qsizetype stallAfter = -1;
    };

    TestHttpsServer();
    ~TestHttpsServer() override;

    void route(const QString& path, Response response) { routes_.insert(path, std::move(response)); }
    QUrl url(const QString& path) const;
    // A client configuration that trusts this server's certificate, nothing switched off.
    QSslConfiguration clientConfiguration() const;
    // The raw request heads received, in order.
    const QList<QByteArray>& requests() const { return requests_; }
    QStringList requestedPaths() const;

private:
    void serve(QSslSocket* socket);

    TestCertificate certificate_;
    QSslServer server_;
    QMap<QString, Response> routes_;
    QList<QByteArray> requests_;
};

} // namespace quarno::testing
