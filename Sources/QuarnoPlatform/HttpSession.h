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

class QSslCertificate;

namespace quarno {

class HttpExchange;

struct HttpSessionLimits {
    std::chrono::milliseconds idle{10'000};     // longest wait for more data
    std::chrono::milliseconds exchange{15'000}; // longest whole exchange; zero means none
};

// The app's one HTTPS client: no cookies, no cache, no stored credentials, redirects never
// followed (a 3xx is just a status), an idle limit and a limit on the whole exchange, and
// only header values without control characters. Every request carries exactly the
// headers of `wireHeaders`: nothing about the user's language or machine, no encodings it
// would not decode. Lives on one thread (the one it was made on, normally the main
// thread), which must run a Qt event loop.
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
    // The HTTP status, or none when no response arrived (transport error, time-out,
    // cancellation, refused request).
    using Completion = std::function<void(std::optional<int> status)>;
    // A GET's response as it arrives; `status` or `data` returning false stops reading
    // (the exchange then ends as complete). `end` runs once, unless the exchange is cancelled.
    struct Receiver {
        std::function<bool(int status)> status;
        std::function<bool(const QByteArray& bytes)> data;
        std::function<void(bool complete, const QString& description)> end;
    };
    using ExchangeId = quint64;

    // `extraAuthorities` are trusted in addition to the system's certificate authorities.
    explicit HttpSession(Limits limits = {}, const QList<QSslCertificate>& extraAuthorities = {},
                         QObject* parent = nullptr);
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

    // The headers a request goes out with: Host, our User-Agent when the app has a name and
    // a version, the caller's own, and the body's length for a POST.
    static Headers wireHeaders(const QUrl& url, const Headers& callerHeaders, std::optional<qsizetype> bodyLength);
    // "<application name without blanks>/<application version>", or empty.
    static QByteArray userAgent();

private:
    struct Running {
        HttpExchange* exchange = nullptr;
        bool isPost = false;
        Completion done; // a POST's
    };

    bool acceptable(const QUrl& url, const Headers& headers) const;
    HttpExchange* open(ExchangeId id, const QByteArray& method, const QUrl& url, const Headers& headers,
                       const QByteArray& body, Limits limits);
    void completePost(ExchangeId exchange, std::optional<int> status);
    void forget(ExchangeId exchange);
    void deliverLater(Completion done, std::optional<int> status);

    Limits limits_;
    QSslConfiguration tls_;
    std::map<ExchangeId, Running> running_;
    ExchangeId nextId_ = 1;
};

} // namespace quarno
