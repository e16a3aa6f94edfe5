#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslConfiguration>
#include <QStringView>
#include <QUrl>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

class QNetworkAccessManager;
class QNetworkReply;
class QSslCertificate;
class QTimer;

namespace quarno {

struct HttpSessionLimits {
    std::chrono::milliseconds idle{10'000};     // longest wait for more data
    std::chrono::milliseconds exchange{15'000}; // longest whole exchange
};

// An ephemeral HTTPS client: no cookies, no cache, no stored credentials, redirects never
// followed (a 3xx is just a status), an idle limit and a limit on the whole exchange, and
// only header values without control characters. The response body is never read: an
// exchange ends as soon as the status line and headers are in. Lives on one thread (the
// one it was made on, normally the main thread), which must run a Qt event loop.
class HttpSession : public QObject {
    Q_OBJECT
public:
    using Limits = HttpSessionLimits;
    struct Request {
        QUrl url;
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;
    };
    // The HTTP status, or none when no response arrived (transport error, time-out,
    // cancellation, refused request).
    using Completion = std::function<void(std::optional<int> status)>;
    using ExchangeId = quint64;

    // `extraAuthorities` are trusted in addition to the system's certificate authorities.
    explicit HttpSession(Limits limits = {}, const QList<QSslCertificate>& extraAuthorities = {},
                         QObject* parent = nullptr);
    ~HttpSession() override;

    // A shared session that is deleted on its own thread whichever thread lets go last.
    static std::shared_ptr<HttpSession> create(Limits limits = {},
                                               const QList<QSslCertificate>& extraAuthorities = {});

    // Starts a POST. `done` runs exactly once, from the event loop, never inside post()
    // or cancel(); a request that is not https or carries an unsafe header is refused
    // without touching the network. Completions still pending when the session is
    // destroyed are dropped.
    ExchangeId post(const Request& request, Completion done);
    // Ends a running exchange as failed; unknown or finished exchanges are ignored.
    void cancel(ExchangeId exchange);

    int runningCount() const { return static_cast<int>(running_.size()); }

    // No control characters (C0, DEL, C1): CR or LF would start a header of their own.
    static bool isSafeHeaderValue(QStringView value);
    static bool isSafeHeaderValue(const QByteArray& value);

private:
    struct Exchange {
        QNetworkReply* reply = nullptr;
        QTimer* timer = nullptr;
        Completion done;
    };

    void complete(ExchangeId exchange, std::optional<int> status, bool abort);
    void deliverLater(Completion done, std::optional<int> status);
    static std::optional<int> statusOf(const QNetworkReply* reply);

    Limits limits_;
    QSslConfiguration tls_;
    QNetworkAccessManager* network_;
    std::map<ExchangeId, Exchange> running_;
    ExchangeId nextId_ = 1;
};

} // namespace quarno
