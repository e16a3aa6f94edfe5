#include "QuarnoPlatform/HttpSession.h"

#include "QuarnoPlatform/HttpExchange.h"

#include <QCoreApplication>
#include <QSslCertificate>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace quarno {

namespace {

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool isTokenChar(char c) {
    static constexpr std::string_view separators = "()<>@,;:\\\"/[]?={} \t";
    const auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u < 0x7F && separators.find(c) == std::string_view::npos;
}

bool isHeaderName(const QByteArray& name) {
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), isTokenChar);
}

// Framing is the session's alone.
bool isReservedHeader(const QByteArray& name) {
    for (const char* reserved : {"Host", "Content-Length", "Transfer-Encoding", "Connection", "TE", "Upgrade"})
        if (name.compare(reserved, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QByteArray tokenOf(const QString& text) {
    QByteArray token;
    for (char c : text.toLatin1())
        if (isTokenChar(c)) token += c;
    return token;
}

QByteArray requestTarget(const QUrl& url) {
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty()) target = "/";
    if (url.hasQuery()) target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    return target;
}

} // namespace

HttpSession::HttpSession(Limits limits, const QList<QSslCertificate>& extraAuthorities, QObject* parent)
    : QObject(parent), limits_(limits), tls_(QSslConfiguration::defaultConfiguration()) {
    if (!extraAuthorities.isEmpty()) tls_.addCaCertificates(extraAuthorities);
}

HttpSession::HttpSession(Limits limits, const QSslConfiguration& tls, QObject* parent)
    : QObject(parent), limits_(limits), tls_(tls) {}

HttpSession::~HttpSession() {
    auto running = std::move(running_);
    running_.clear();
    for (auto& [id, entry] : running) delete entry.exchange;
}

std::shared_ptr<HttpSession> HttpSession::create(Limits limits, const QList<QSslCertificate>& extraAuthorities) {
    return std::shared_ptr<HttpSession>(new HttpSession(limits, extraAuthorities), [](HttpSession* session) {
        if (QThread::currentThread() == session->thread()) delete session;
        else session->deleteLater();
    });
}

bool HttpSession::isSafeHeaderValue(QStringView value) {
    for (char32_t c : value.toUcs4())
        if (isControl(c)) return false;
    return true;
}

bool HttpSession::isSafeHeaderValue(const QByteArray& value) {
    return std::none_of(value.begin(), value.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

QByteArray HttpSession::userAgent() {
    const QByteArray product = tokenOf(QCoreApplication::applicationName());
    const QByteArray version = tokenOf(QCoreApplication::applicationVersion());
    if (product.isEmpty() || version.isEmpty()) return {};
    return product + '/' + version;
}

HttpSession::Headers HttpSession::wireHeaders(const QUrl& url, const Headers& callerHeaders,
                                              std::optional<qsizetype> bodyLength) {
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':')) host = '[' + host + ']';
    const int port = url.port(443);
    if (port != 443) host += ':' + QByteArray::number(port);
    Headers headers{{"Host", host}};
    if (const QByteArray agent = userAgent(); !agent.isEmpty()) headers.append({"User-Agent", agent});
    headers.append(callerHeaders);
    if (bodyLength) headers.append({"Content-Length", QByteArray::number(*bodyLength)});
    return headers;
}

bool HttpSession::acceptable(const QUrl& url, const Headers& headers) const {
    bool ok = url.isValid() && url.scheme() == QLatin1StringView("https") && !url.host().isEmpty() && url.port(443) > 0;
    for (const auto& [name, value] : headers)
        ok = ok && isHeaderName(name) && !isReservedHeader(name) && isSafeHeaderValue(value);
    return ok;
}

HttpExchange* HttpSession::open(ExchangeId id, const QByteArray& method, const QUrl& url, const Headers& headers,
                                const QByteArray& body, Limits limits) {
    const bool hasBody = method == "POST";
    QByteArray wire = method + ' ' + requestTarget(url) + " HTTP/1.1\r\n";
    for (const auto& [name, value] : wireHeaders(url, headers, hasBody ? std::optional(body.size()) : std::nullopt))
        wire += name + ": " + value + "\r\n";
    wire += "\r\n";
    if (hasBody) wire += body;

    auto* exchange = new HttpExchange(url.host(QUrl::FullyEncoded), static_cast<quint16>(url.port(443)),
                                      std::move(wire), tls_, limits.idle, limits.exchange, this);
    running_.emplace(id, Running{exchange, method == "POST", {}});
    return exchange;
}

HttpSession::ExchangeId HttpSession::post(const Request& request, Completion done) {
    const ExchangeId id = nextId_++;
    if (!acceptable(request.url, request.headers)) {
        deliverLater(std::move(done), std::nullopt);
        return id;
    }
    HttpExchange::Events events;
    events.head = [this, id](const HttpResponseReader::Head& head) {
        // The status is all a POST needs; the body is dropped with the connection.
        completePost(id, head.status);
        return false;
    };
    events.data = [](const QByteArray&) { return false; };
    events.end = [this, id](bool, const QString&) { completePost(id, std::nullopt); };
    HttpExchange* exchange = open(id, "POST", request.url, request.headers, request.body, limits_);
    running_[id].done = std::move(done);
    exchange->setEvents(std::move(events));
    exchange->start();
    return id;
}

HttpSession::ExchangeId HttpSession::get(const QUrl& url, Limits limits, Receiver receiver) {
    const ExchangeId id = nextId_++;
    if (!acceptable(url, {})) {
        QMetaObject::invokeMethod(
            this,
            [end = std::move(receiver.end)] {
                if (end) end(false, QStringLiteral("Only HTTPS addresses are fetched."));
            },
            Qt::QueuedConnection);
        return id;
    }
    HttpExchange::Events events;
    events.head = [status = std::move(receiver.status)](const HttpResponseReader::Head& head) {
        return status(head.status);
    };
    events.data = std::move(receiver.data);
    events.end = [this, id, end = std::move(receiver.end)](bool complete, const QString& description) {
        forget(id);
        end(complete, description);
    };
    HttpExchange* exchange = open(id, "GET", url, {}, {}, limits);
    exchange->setEvents(std::move(events));
    exchange->start();
    return id;
}

void HttpSession::cancel(ExchangeId exchange) {
    const auto found = running_.find(exchange);
    if (found == running_.end()) return;
    if (found->second.isPost) completePost(exchange, std::nullopt);
    else forget(exchange);
}

void HttpSession::completePost(ExchangeId id, std::optional<int> status) {
    const auto found = running_.find(id);
    if (found == running_.end()) return;
    Completion done = std::move(found->second.done);
    forget(id);
    deliverLater(std::move(done), status);
}

void HttpSession::forget(ExchangeId id) {
    const auto found = running_.find(id);
    if (found == running_.end()) return;
    HttpExchange* exchange = found->second.exchange;
    running_.erase(found);
    exchange->abandon();
    // It may be inside one of its own events right now.
    exchange->deleteLater();
}

void HttpSession::deliverLater(Completion done, std::optional<int> status) {
    QMetaObject::invokeMethod(
        this,
        [done = std::move(done), status] {
            if (done) done(status);
        },
        Qt::QueuedConnection);
}

} // namespace quarno
