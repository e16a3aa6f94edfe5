#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <QStringView>
#include <QUrl>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QSslCertificate;

namespace quarno {

class CurlMulti;
struct ProxyChoice;

struct HttpSessionLimits {
    std::chrono::milliseconds idle{10'000};     // longest wait for more data (counted in whole seconds)
    std::chrono::milliseconds exchange{15'000}; // longest whole exchange; zero means none
    qint64 maximumBytes = 0;                    // largest body a GET takes, announced or sent; zero means none
};

// The app's one HTTPS client, on libcurl: no cookies, no cache, no stored credentials,
// redirects never followed (a 3xx is just a status), an idle limit and a limit on the
// whole exchange, and only header values without control characters. Every request
// carries exactly Host, our User-Agent, the caller's headers and, for a POST, its
// Content-Length: nothing about the user's language or machine, no encodings it would not
// decode. Each request takes the proxy the desktop names for its address (HTTP CONNECT
// only). Lives on one thread (the one it was made on, normally the main thread), which
// must run a Qt event loop; nothing in it blocks that thread.
class HttpSession : public QObject {
    Q_OBJECT
public:
    using Limits = HttpSessionLimits;
    using Headers = QList<std::pair<QByteArray, QByteArray>>;
    struct Request {
        QUrl url;
        Headers headers;
        QByteArray body;
    };
    // Why an exchange ended without a status.
    enum class Failure {
        none,
        refused,          // not https, or an unsafe header: nothing went out
        network,          // the server could not be reached, or its answer failed
        proxyRefused,     // the proxy did not open the tunnel
        proxyCredentials, // the proxy asks for a user name and password
        proxyUnsupported, // the desktop names a proxy that is not an HTTP proxy
        tooLarge,         // a body beyond `Limits::maximumBytes`
        cancelled,
    };
    struct Outcome {
        std::optional<int> status;
        Failure failure = Failure::none;
        QString description; // why it failed, a sentence for the user
    };
    // The HTTP status, or none when no response arrived (transport error, time-out,
    // cancellation, refused request).
    using Completion = std::function<void(std::optional<int> status)>;
    using OutcomeHandler = std::function<void(const Outcome& outcome)>;
    // A GET's response as it arrives; `status` or `data` returning false stops reading
    // (the exchange then ends as complete). `end` runs once, unless the exchange is
    // cancelled; `overLimit`, when given, runs in its place for a body beyond the limit.
    struct Receiver {
        std::function<bool(int status)> status;
        std::function<bool(const QByteArray& bytes)> data;
        std::function<void(bool complete, const QString& description)> end;
        std::function<void()> overLimit;
    };
    using ExchangeId = quint64;

    // `extraAuthorities` are trusted in addition to the system's certificate authorities.
    explicit HttpSession(Limits limits = {}, const QList<QSslCertificate>& extraAuthorities = {},
                         QObject* parent = nullptr);
    // Trusts the system's authorities and those `tls` names.
    HttpSession(Limits limits, const QSslConfiguration& tls, QObject* parent = nullptr);
    ~HttpSession() override;

    // A shared session that is deleted on its own thread whichever thread lets go last.
    static std::shared_ptr<HttpSession> create(Limits limits = {}, const QList<QSslCertificate>& extraAuthorities = {});

    // Starts a POST whose answer ends with its status line and headers (the body is never
    // read). `done` runs exactly once, from the event loop, never inside post() or
    // cancel(); a request that is not https or carries an unsafe header is refused without
    // touching the network. Completions still pending when the session is destroyed are
    // dropped.
    ExchangeId post(const Request& request, Completion done);
    // The same, telling why a POST failed.
    ExchangeId send(const Request& request, OutcomeHandler done);
    // Starts a GET with limits of its own; a refused request ends (from the event loop)
    // as failed.
    ExchangeId get(const QUrl& url, Limits limits, Receiver receiver);
    // Ends a running exchange: a POST as failed, a GET without any further event. Unknown
    // or finished exchanges are ignored.
    void cancel(ExchangeId exchange);

    int runningCount() const { return static_cast<int>(running_.size()); }

    // No control characters (C0, DEL, C1): CR or LF would start a header of their own.
    static bool isSafeHeaderValue(QStringView value);
    static bool isSafeHeaderValue(const QByteArray& value);
    // "<application name without blanks>/<application version>", or empty.
    static QByteArray userAgent();
    // The proxy failures: the proxy answered, so the request may well go through later.
    static bool isProxyFailure(Failure failure);

private:
    struct Exchange;
    friend struct Exchange;

    bool acceptable(const QUrl& url, const Headers& headers) const;
    ExchangeId open(std::unique_ptr<Exchange> exchange);
    void start(ExchangeId id, const ProxyChoice& proxy);
    bool onHead(Exchange& exchange);
    void onDone(void* easy, int result);
    void conclude(std::unique_ptr<Exchange> exchange, const Outcome& outcome);
    void retire(std::unique_ptr<Exchange> exchange);
    void sweep();
    void deliverLater(OutcomeHandler done, Outcome outcome);

    Limits limits_;
    QByteArray authorities_; // PEM, beside the system's
    std::unique_ptr<CurlMulti> multi_;
    std::map<ExchangeId, std::unique_ptr<Exchange>> running_;
    std::vector<std::unique_ptr<Exchange>> retired_; // cancelled inside one of curl's calls
    ExchangeId nextId_ = 1;
};

} // namespace quarno
