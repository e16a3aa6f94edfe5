#include "QuarnoPlatform/HttpSession.h"

#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace quarno {

namespace {

// Neither keeps nor hands out cookies.
class RefusingCookieJar final : public QNetworkCookieJar {
public:
    using QNetworkCookieJar::QNetworkCookieJar;
    QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
};

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool isHeaderName(const QByteArray& name) {
    static constexpr std::string_view separators = "()<>@,;:\\\"/[]?={} \t";
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u < 0x7F && separators.find(c) == std::string_view::npos;
    });
}

} // namespace

HttpSession::HttpSession(Limits limits, const QList<QSslCertificate>& extraAuthorities, QObject* parent)
    : QObject(parent), limits_(limits), tls_(QSslConfiguration::defaultConfiguration()),
      network_(new QNetworkAccessManager(this)) {
    if (!extraAuthorities.isEmpty()) tls_.addCaCertificates(extraAuthorities);
    network_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    network_->setCookieJar(new RefusingCookieJar(network_));
    network_->setCache(nullptr);
    network_->setAutoDeleteReplies(false);
    network_->setStrictTransportSecurityEnabled(false);
    // authenticationRequired stays unanswered: a 401 ends as a 401.
}

HttpSession::~HttpSession() {
    auto running = std::move(running_);
    running_.clear();
    for (auto& [id, exchange] : running) {
        QObject::disconnect(exchange.reply, nullptr, this, nullptr);
        exchange.reply->abort();
        delete exchange.reply;
    }
}

std::shared_ptr<HttpSession> HttpSession::create(Limits limits, const QList<QSslCertificate>& extraAuthorities) {
    return std::shared_ptr<HttpSession>(new HttpSession(limits, extraAuthorities), [](HttpSession* session) {
        if (QThread::currentThread() == session->thread())
            delete session;
        else
            session->deleteLater();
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

HttpSession::ExchangeId HttpSession::post(const Request& request, Completion done) {
    const ExchangeId id = nextId_++;
    bool acceptable = request.url.isValid() && request.url.scheme() == QLatin1StringView("https") &&
                      !request.url.host().isEmpty();
    for (const auto& [name, value] : request.headers)
        acceptable = acceptable && isHeaderName(name) && isSafeHeaderValue(value);
    if (!acceptable) {
        deliverLater(std::move(done), std::nullopt);
        return id;
    }

    QNetworkRequest outgoing(request.url);
    outgoing.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    outgoing.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    outgoing.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    outgoing.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    outgoing.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    outgoing.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    outgoing.setTransferTimeout(static_cast<int>(limits_.idle.count()));
    outgoing.setSslConfiguration(tls_);
    for (const auto& [name, value] : request.headers) outgoing.setRawHeader(name, value);

    QNetworkReply* reply = network_->post(outgoing, request.body);
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    running_.emplace(id, Exchange{reply, timer, std::move(done)});

    connect(reply, &QNetworkReply::metaDataChanged, this, [this, id, reply] {
        // The status is all we need; dropping the reply later discards any body.
        if (auto status = statusOf(reply)) complete(id, status, false);
    });
    connect(reply, &QNetworkReply::finished, this, [this, id, reply] { complete(id, statusOf(reply), false); });
    connect(timer, &QTimer::timeout, this, [this, id] { complete(id, std::nullopt, true); });
    timer->start(limits_.exchange);
    return id;
}

void HttpSession::cancel(ExchangeId exchange) { complete(exchange, std::nullopt, true); }

void HttpSession::complete(ExchangeId id, std::optional<int> status, bool abort) {
    const auto found = running_.find(id);
    if (found == running_.end()) return;
    Exchange exchange = std::move(found->second);
    running_.erase(found);
    // abort() emits finished() before it returns: disconnect first.
    QObject::disconnect(exchange.reply, nullptr, this, nullptr);
    exchange.timer->stop();
    exchange.timer->deleteLater();
    if (abort && exchange.reply->isRunning()) exchange.reply->abort();
    exchange.reply->deleteLater();
    deliverLater(std::move(exchange.done), status);
}

void HttpSession::deliverLater(Completion done, std::optional<int> status) {
    QMetaObject::invokeMethod(
        this, [done = std::move(done), status] { if (done) done(status); }, Qt::QueuedConnection);
}

std::optional<int> HttpSession::statusOf(const QNetworkReply* reply) {
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) return std::nullopt;
    bool ok = false;
    const int code = status.toInt(&ok);
    return ok && code > 0 ? std::optional<int>(code) : std::nullopt;
}

} // namespace quarno
