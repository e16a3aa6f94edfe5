#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QString>

#include <functional>
#include <utility>

class QSslServer;
class QSslSocket;

namespace quarno::test {

// An HTTP/1.1 server over TLS on 127.0.0.1 with a certificate of TestCertificates; a
// client trusts it by adding `authorities()`. It records every request and answers
// through a handler, which may also hold a request (answered by `releaseHeld`) or drop
// the connection. Lives on the thread that runs the test's event loop.
class HttpsTestServer : public QObject {
    Q_OBJECT
public:
    using Headers = QList<std::pair<QByteArray, QByteArray>>;

    struct Request {
        QByteArray method;
        QByteArray target; // path and query as sent
        Headers headers;
        QByteArray body;

        // The first header of that name (case-insensitive), or a null array.
        QByteArray header(const QByteArray& name) const;
        int headerCount(const QByteArray& name) const;
        // Every header name as sent, lower-cased and sorted (repeats kept).
        QList<QByteArray> headerNames() const;
    };

    struct Response {
        enum class Action { answer, hold, close, trickle, raw, flood };
        // How a raw answer ends: the connection stays open, closes properly (TLS
        // close_notify first), or is cut without close_notify.
        enum class Ending { keepOpen, closeNotify, cut };
        int status = 200;
        Headers headers;
        QByteArray body;
        Action action = Action::answer;
        int trickleIntervalMs = 0;
        Ending ending = Ending::keepOpen;

        static Response hold() { return {0, {}, {}, Action::hold}; }
        static Response close() { return {0, {}, {}, Action::close}; }
        // Status, headers and the full Content-Length at once, then one byte of the body
        // every `intervalMs`.
        static Response trickle(QByteArray body, int intervalMs) {
            return {200, {}, std::move(body), Action::trickle, intervalMs};
        }
        // `wire` exactly as given, status line and headers included.
        static Response raw(QByteArray wire, Ending ending) { return {0, {}, std::move(wire), Action::raw, 0, ending}; }
        // `unit` again and again while the client reads, up to `floodCeiling` bytes.
        static Response flood(QByteArray unit) { return {0, {}, std::move(unit), Action::flood}; }
    };

    using Handler = std::function<Response(const Request&)>;

    explicit HttpsTestServer(QObject* parent = nullptr);
    ~HttpsTestServer() override;

    quint16 port() const;
    // "https://127.0.0.1:<port>" followed by `path`.
    QString url(const QString& path = QString()) const;
    static QList<QSslCertificate> authorities();

    // Answers 200 with an empty body until told otherwise.
    void setHandler(Handler handler);
    // Answers every held request with `response` (an `answer`).
    void releaseHeld(const Response& response);
    int heldCount() const;

    const QList<Request>& requests() const { return requests_; }
    // Spins the event loop until `count` requests have arrived (generous time limit).
    bool waitForRequests(qsizetype count, int timeoutMs = 30'000) const;

    static constexpr qint64 floodCeiling = qint64(256) * 1024 * 1024;
    // Bytes a flood has written so far (before encryption).
    qint64 floodedBytes() const { return flooded_; }

    // A port on 127.0.0.1 that nothing listens on.
    static quint16 closedPort();

private:
    struct Connection {
        QPointer<QSslSocket> socket;
        QByteArray buffer;
    };

    void accept();
    void read(QSslSocket* socket);
    // `announcedLength` replaces the body's own length in Content-Length when not negative.
    static void write(QSslSocket* socket, const Response& response, qsizetype announcedLength = -1);
    static void trickle(QSslSocket* socket, const Response& response);
    static void writeRaw(QSslSocket* socket, const Response& response);
    void flood(QSslSocket* socket, const QByteArray& unit);

    QSslServer* server_;
    Handler handler_;
    QList<Request> requests_;
    QList<QPointer<QSslSocket>> held_;
    QList<Connection*> connections_;
    qint64 flooded_ = 0;
};

} // namespace quarno::test
