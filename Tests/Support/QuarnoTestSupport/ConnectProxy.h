#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <utility>

class QTcpServer;
class QTcpSocket;

namespace quarno::test {

// An HTTP proxy on 127.0.0.1 that logs what reaches it: each CONNECT's request line and
// headers as sent, and the first bytes the client sent through the tunnel. It opens
// tunnels to 127.0.0.1 only, refuses them (403), or asks for credentials (407) until a
// request carries the ones `requireCredentials` names. Lives on the test's thread.
class ConnectProxy : public QObject {
    Q_OBJECT
public:
    using Headers = QList<std::pair<QByteArray, QByteArray>>;
    enum class Mode { tunnel, refuse, askCredentials };
    struct Connect {
        QByteArray requestLine;
        Headers headers;
        QByteArray tunnelStart; // the first bytes through the tunnel

        QByteArray header(const QByteArray& name) const;
        // Every header name as sent, lower-cased and sorted.
        QList<QByteArray> headerNames() const;
    };

    explicit ConnectProxy(QObject* parent = nullptr);
    ~ConnectProxy() override;

    // "http://<userInfo>@127.0.0.1:<port>", without "@" when `userInfo` is empty.
    QString url(const QString& userInfo = QString()) const;
    void setMode(Mode mode) { mode_ = mode; }
    // "user:password" as the Basic Proxy-Authorization must carry it.
    void requireCredentials(const QByteArray& userAndPassword);

    const QList<Connect>& connects() const { return connects_; }
    bool waitForConnects(qsizetype count, int timeoutMs = 30'000) const;

private:
    void accept();
    void read(QTcpSocket* client);
    void openTunnel(QTcpSocket* client, qsizetype index, const QByteArray& target, QByteArray early);

    QTcpServer* server_;
    Mode mode_ = Mode::tunnel;
    QByteArray credentials_;
    QList<Connect> connects_;
};

} // namespace quarno::test
