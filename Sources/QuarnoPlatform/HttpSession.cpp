/*
 * Runs HTTPS exchanges on libcurl without blocking the session's thread. send() and get() check a
 * request and pass an Exchange to open(), which files it in running_ and looks up its proxy on a
 * pool thread; start() then configures the curl handle and adds it to multi_. As data arrives,
 * curl calls the static functions of Exchange, which can stop the transfer and note why in `stop`;
 * onDone() turns that note and curl's result into an Outcome for conclude(). An exchange cancelled
 * inside a curl call waits in retired_ until sweep(). A handle must leave multi_ before its
 * Exchange is destroyed.
 */
#include "QuarnoPlatform/HttpSession.h"

#include "QuarnoPlatform/CurlMulti.h"
#include "QuarnoPlatform/MainThread.h"
#include "QuarnoPlatform/ProxyChoice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QSslCertificate>
#include <QThread>
#include <QThreadPool>

#include <curl/curl.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <mutex>

namespace quarno {

namespace {

// Every head of one answer together, interim (1xx) ones included: a server that floods
// interim answers is cut off here.
constexpr qsizetype maximumHeadBytes = 64 * 1024;

// Sentences for the user, each marked where it stands (QT_TRANSLATE_NOOP) for the translators.
QString text(const char* sentence) { return QCoreApplication::translate("HttpSession", sentence); }

// Covers C0, DEL and C1. It expects whole code points: in UTF-8 the bytes 0x80 to 0x9F are
// ordinary parts of longer characters.
bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool isTokenChar(char c) {
    // The separators HTTP bars from a token. A colon let through in a header name would move the
    // point where the value begins.
    static constexpr std::string_view separators = "()<>@,;:\\\"/[]?={} \t";
    const auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u < 0x7F && separators.find(c) == std::string_view::npos;
}

bool isHeaderName(const QByteArray& name) {
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), isTokenChar);
}

// Framing is the session's alone.
bool isReservedHeader(const QByteArray& name) {
    // A caller's Content-Length, for instance, could contradict the body size that start() gives
    // curl, and the server would then misjudge where the request ends. The comparison ignores case
    // because header names do.
    for (const char* reserved :
         {"Host", "Content-Length", "Transfer-Encoding", "Connection", "TE", "Upgrade", "Expect"})
        if (name.compare(reserved, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool hasHeader(const HttpSession::Headers& headers, const char* name) {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& header) { return header.first.compare(name, Qt::CaseInsensitive) == 0; });
}

QByteArray tokenOf(const QString& text) {
    QByteArray token;
    // toLatin1() turns characters outside Latin-1 into '?', which is a separator and so is dropped
    // as well. "Café App" becomes "CafApp".
    for (char c : text.toLatin1())
        if (isTokenChar(c)) token += c;
    return token;
}

// The lines stay alive in the exchange: curl keeps pointers into the list only.
struct HeaderList {
    curl_slist* list = nullptr;
    // curl_slist_append() copies the text, so a temporary QByteArray may be passed. It returns the
    // head of the list, which has to be stored because the first call creates it.
    void add(const QByteArray& line) { list = curl_slist_append(list, line.constData()); }
    ~HeaderList() { curl_slist_free_all(list); }
};

void initialiseCurl() {
    static std::once_flag once;
    // The global set-up belongs to the whole process, so sessions share one call; a second session
    // constructed at the same moment waits until it has finished.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// `proxied` means here that a proxy was in use and had not yet replied to CONNECT, so a failed
// connection is blamed on the proxy only then. `wholeLimitPassed` separates the two time limits,
// which curl reports with the same code.
QString describe(CURLcode code, bool wholeLimitPassed, bool proxied) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return text(QT_TRANSLATE_NOOP("HttpSession", "The server's name could not be found."));
    case CURLE_COULDNT_RESOLVE_PROXY:
        return text(QT_TRANSLATE_NOOP("HttpSession", "The proxy's name could not be found."));
    case CURLE_COULDNT_CONNECT:
        return proxied ? text(QT_TRANSLATE_NOOP("HttpSession", "The proxy could not be reached."))
                       : text(QT_TRANSLATE_NOOP("HttpSession", "The server could not be reached."));
    case CURLE_OPERATION_TIMEDOUT:
        return wholeLimitPassed ? text(QT_TRANSLATE_NOOP("HttpSession", "The server took too long to answer."))
                                : text(QT_TRANSLATE_NOOP("HttpSession", "The server stopped answering."));
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return text(QT_TRANSLATE_NOOP("HttpSession", "The server's certificate is not trusted."));
    case CURLE_SSL_CONNECT_ERROR:
        return text(QT_TRANSLATE_NOOP("HttpSession", "A secure connection to the server could not be made."));
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        return text(QT_TRANSLATE_NOOP("HttpSession", "The server closed the connection early."));
    default:
        return text(QT_TRANSLATE_NOOP("HttpSession", "The server's answer could not be read."));
    }
}

} // namespace

struct HttpSession::Exchange {
    // Why our side ended the transfer. curl sees only a callback that returned too little and
    // reports a plain write error, so onDone() needs this to tell a satisfied receiver from an
    // oversized body or a malformed head.
    enum class Stop { none, answered, unreadable, tooLarge, cancelled };

    HttpSession* session = nullptr;
    ExchangeId id = 0;
    bool isPost = false;
    QUrl url;
    Headers headers;
    QByteArray body;
    Limits limits;
    OutcomeHandler done; // a POST's
    Receiver receiver;   // a GET's

    CURL* easy = nullptr;
    // True while multi_ holds `easy`; tells the clean-up paths whether remove() is due.
    bool attached = false;
    bool proxied = false;
    HeaderList serverHeaders;
    HeaderList proxyHeaders;
    // curl does not copy the header lists or the POST body, so what start() passes by pointer is
    // kept in the exchange for as long as the handle exists.
    QByteArray curlUrl;
    QByteArray proxyAddress;
    QByteArray proxyUser;
    QByteArray proxyPassword;
    QElapsedTimer clock;
    qsizetype headBytes = 0;
    qint64 bodyBytes = 0;
    // Set from the final head only; interim answers leave it empty.
    std::optional<int> status;
    bool framed = false;              // the final head gives a length or chunks
    std::optional<QByteArray> length; // its Content-Length
    bool closeNotified = false;       // the server ended TLS properly
    Stop stop = Stop::none;

    ~Exchange() {
        // A destructor's body runs before the members are destroyed, so the handle goes while the
        // lists and buffers it points to still exist.
        if (easy) curl_easy_cleanup(easy);
    }

    // curl calls this once per header line, the status line and the closing blank line included.
    // Returning anything but the given length aborts the transfer. Ordinary lines only update the
    // framing notes; the blank line is where the head is judged.
    static size_t onHeader(char* data, size_t size, size_t count, void* self) {
        auto& x = *static_cast<Exchange*>(self);
        const size_t length = size * count;
        if (x.stop != Stop::none) return 0;
        // Not reset after an interim answer, so the limit covers all heads of the exchange
        // together.
        x.headBytes += static_cast<qsizetype>(length);
        if (x.headBytes > maximumHeadBytes) {
            x.stop = Stop::unreadable;
            return 0;
        }
        const QByteArrayView line(data, static_cast<qsizetype>(length));
        if (line != "\r\n" && line != "\n") {
            const QByteArray lower = line.toByteArray().toLower();
            if (lower.startsWith("content-length:")) {
                // Two different lengths leave the body's end open to either reading.
                const QByteArray value = lower.mid(15).trimmed();
                // A repeated length with the same value passes: "12" and "12" are accepted, "12"
                // and "13" stop the exchange as unreadable.
                if (x.length && *x.length != value) {
                    x.stop = Stop::unreadable;
                    return 0;
                }
                x.length = value;
                x.framed = true;
            } else if (lower.startsWith("transfer-encoding:") && lower.contains("chunked")) {
                x.framed = true;
            }
            return length;
        }
        long code = 0;
        curl_easy_getinfo(x.easy, CURLINFO_RESPONSE_CODE, &code);
        // Nothing asked to switch protocols (101).
        if (code == 101 || code < 100 || code > 599) {
            x.stop = Stop::unreadable;
            return 0;
        }
        if (code < 200) {
            // Framing belongs to one head. Without this reset, a Content-Length in an interim
            // answer could clash with that of the final one, or make an unframed body look framed.
            x.framed = false;
            x.length.reset();
            return length; // an interim answer: the real one follows
        }
        x.status = static_cast<int>(code);
        // These two statuses carry no body by definition, so the end of the head is already a
        // complete answer and no close_notify is needed.
        if (code == 204 || code == 304) x.framed = true;
        // For a POST onHead() returns false here, which ends the transfer before any body is read.
        return x.session->onHead(x) ? length : 0;
    }

    // A body that ends with the connection is complete only after the server's TLS
    // close_notify (curl takes any end of the connection for the end of the body).
    static CURLcode onTlsContext(CURL*, void* context, void* self) {
        auto* ctx = static_cast<SSL_CTX*>(context);
        SSL_CTX_set_app_data(ctx, self);
        SSL_CTX_set_info_callback(ctx, [](const SSL* ssl, int where, int value) {
            // SSL_CB_READ_ALERT combines the "alert" and "read" bits, so both must be set; testing
            // for any overlap would also match alerts we send. The low byte of `value` is the
            // alert's description and the next one its level: 0x0100, a warning, gives 0, which is
            // close_notify.
            if ((where & SSL_CB_READ_ALERT) == SSL_CB_READ_ALERT && (value & 0xff) == SSL_AD_CLOSE_NOTIFY)
                if (auto* x = static_cast<Exchange*>(SSL_CTX_get_app_data(SSL_get_SSL_CTX(ssl))))
                    x->closeNotified = true;
        });
        return CURLE_OK;
    }

    static size_t onBody(char* data, size_t size, size_t count, void* self) {
        auto& x = *static_cast<Exchange*>(self);
        const size_t length = size * count;
        if (x.stop != Stop::none) return 0;
        x.bodyBytes += static_cast<qint64>(length);
        // Counts what really arrives, since a chunked body announces no size up front. With a
        // limit of 1000, exactly 1000 bytes pass and the chunk that brings the total to 1001 is
        // withheld from the receiver altogether.
        if (x.limits.maximumBytes > 0 && x.bodyBytes > x.limits.maximumBytes) {
            x.stop = Stop::tooLarge;
            return 0;
        }
        if (!x.receiver.data || !x.receiver.data(QByteArray(data, static_cast<qsizetype>(length)))) {
            // The receiver may have called cancel() from inside `data`. retire() has then set
            // `cancelled`, which must not be overwritten. The exchange itself is still alive
            // because retired_ holds it.
            if (x.stop == Stop::none) x.stop = Stop::answered;
            return 0;
        }
        // Also stops when the receiver returned true but cancelled the exchange while handling the
        // chunk.
        return x.stop == Stop::none ? length : 0;
    }
};

HttpSession::HttpSession(Limits limits, const QList<QSslCertificate>& extraAuthorities, QObject* parent)
    : HttpSession(
          limits,
          [&] {
              QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
              if (!extraAuthorities.isEmpty()) tls.addCaCertificates(extraAuthorities);
              return tls;
          }(),
          parent) {}

HttpSession::HttpSession(Limits limits, const QSslConfiguration& tls, QObject* parent)
    : QObject(parent), limits_(limits) {
    initialiseCurl();
    // Joined once into a single PEM block. Handles refer to this buffer without copying it, so it
    // must not change after construction.
    for (const QSslCertificate& authority : tls.caCertificates()) authorities_ += authority.toPem();
    // Both callbacks capture `this`, which is why the destructor resets multi_ while the other
    // members still exist.
    multi_ =
        std::make_unique<CurlMulti>([this](CURL* easy, CURLcode result) { onDone(easy, result); }, [this] { sweep(); });
}

HttpSession::~HttpSession() {
    // Emptying running_ first means that an onDone() arriving during the teardown finds no
    // exchange. The order below matters too: handles leave multi_, then the exchanges free them,
    // then multi_ goes. No receiver is told anything.
    auto running = std::move(running_);
    running_.clear();
    for (auto& [id, exchange] : running)
        if (exchange->attached) multi_->remove(exchange->easy);
    for (auto& exchange : retired_)
        if (exchange->attached) multi_->remove(exchange->easy);
    running.clear();
    retired_.clear();
    multi_.reset();
}

std::shared_ptr<HttpSession> HttpSession::create(Limits limits, const QList<QSslCertificate>& extraAuthorities) {
    return std::shared_ptr<HttpSession>(new HttpSession(limits, extraAuthorities), [](HttpSession* session) {
        // A QObject has to be destroyed on the thread it lives on. deleteLater() may be called
        // from any thread and posts the deletion to that thread's event loop.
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
    // Unlike the QStringView overload this lets 0x80 to 0x9F through, because the bytes may be
    // UTF-8: "À" is C3 80, and its second byte is no control character.
    return std::none_of(value.begin(), value.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

QByteArray HttpSession::userAgent() {
    const QByteArray product = tokenOf(QCoreApplication::applicationName());
    const QByteArray version = tokenOf(QCoreApplication::applicationVersion());
    // With either part missing there is no name to send, and start() then leaves the header out;
    // libcurl adds none of its own.
    if (product.isEmpty() || version.isEmpty()) return {};
    return product + '/' + version;
}

bool HttpSession::isProxyFailure(Failure failure) {
    return failure == Failure::proxyRefused || failure == Failure::proxyCredentials;
}

bool HttpSession::acceptable(const QUrl& url, const Headers& headers) const {
    // QUrl keeps schemes in lower case, so "HTTPS" matches as well. port(443) yields 443 when the
    // address names no port, so only an explicit port 0 fails the last test.
    bool ok = url.isValid() && url.scheme() == QLatin1StringView("https") && !url.host().isEmpty() && url.port(443) > 0;
    for (const auto& [name, value] : headers)
        ok = ok && isHeaderName(name) && !isReservedHeader(name) && isSafeHeaderValue(value);
    return ok;
}

HttpSession::ExchangeId HttpSession::post(const Request& request, Completion done) {
    return send(request, [done = std::move(done)](const Outcome& outcome) {
        if (done) done(outcome.status);
    });
}

HttpSession::ExchangeId HttpSession::send(const Request& request, OutcomeHandler done) {
    if (!acceptable(request.url, request.headers)) {
        deliverLater(std::move(done),
                     {std::nullopt, Failure::refused,
                      text(QT_TRANSLATE_NOOP("HttpSession", "Only HTTPS requests with safe headers are sent."))});
        // Even a refused request uses up an id, so the caller can treat it like any other;
        // cancel() finds nothing under it and does nothing.
        return nextId_++;
    }
    auto exchange = std::make_unique<Exchange>();
    exchange->isPost = true;
    exchange->url = request.url;
    exchange->headers = request.headers;
    exchange->body = request.body;
    exchange->limits = limits_;
    exchange->done = std::move(done);
    return open(std::move(exchange));
}

HttpSession::ExchangeId HttpSession::get(const QUrl& url, Limits limits, Receiver receiver) {
    if (!acceptable(url, {})) {
        // Queued so that `end` does not run inside get(), before the caller has received the id.
        QMetaObject::invokeMethod(
            this,
            [end = std::move(receiver.end)] {
                if (end) end(false, text(QT_TRANSLATE_NOOP("HttpSession", "Only HTTPS addresses are fetched.")));
            },
            Qt::QueuedConnection);
        return nextId_++;
    }
    auto exchange = std::make_unique<Exchange>();
    exchange->url = url;
    exchange->limits = limits;
    exchange->receiver = std::move(receiver);
    return open(std::move(exchange));
}

HttpSession::ExchangeId HttpSession::open(std::unique_ptr<Exchange> exchange) {
    const ExchangeId id = nextId_++;
    exchange->session = this;
    exchange->id = id;
    const QUrl url = exchange->url;
    // Filed before the lookup starts, so cancel() and runningCount() already see the exchange. The
    // worker gets only the id and a copy of the address, as the Exchange may be gone when it
    // finishes.
    running_.emplace(id, std::move(exchange));

    // The system's lookup may run a PAC script or ask the network: never on this thread. The
    // session may be gone by the time the answer comes back.
    QThreadPool::globalInstance()->start([session = QPointer<HttpSession>(this), id, url] {
        MainThread::post([session, id, proxy = ProxyChoice::lookUp(url)] {
            if (session) session->start(id, proxy);
        });
    });
    return id;
}

void HttpSession::start(ExchangeId id, const ProxyChoice& proxy) {
    // Looked up by id rather than kept as a pointer, because cancel() can destroy the exchange
    // while the proxy lookup is under way.
    const auto found = running_.find(id);
    if (found == running_.end()) return; // cancelled meanwhile
    Exchange& x = *found->second;
    if (proxy.kind == ProxyChoice::Kind::unsupported) {
        auto exchange = std::move(found->second);
        running_.erase(found);
        conclude(std::move(exchange),
                 {std::nullopt, Failure::proxyUnsupported,
                  text(QT_TRANSLATE_NOOP(
                      "HttpSession",
                      "The desktop names a proxy that is not an HTTP proxy; only HTTP proxies are supported."))});
        return;
    }

    x.easy = curl_easy_init();
    CURL* e = x.easy;
    // User info in the address would make curl send credentials of its own accord; a fragment is
    // for the client and has no place in a request.
    x.curlUrl = x.url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveFragment).toString(QUrl::FullyEncoded).toUtf8();
    curl_easy_setopt(e, CURLOPT_URL, x.curlUrl.constData());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(e, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!authorities_.isEmpty()) {
        // NOCOPY leaves curl reading authorities_ directly. That works because the session
        // destroys its exchanges before its own members.
        curl_blob blob{authorities_.data(), static_cast<size_t>(authorities_.size()), CURL_BLOB_NOCOPY};
        curl_easy_setopt(e, CURLOPT_CAINFO_BLOB, &blob);
    }
    curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, &Exchange::onTlsContext);
    curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, &x);
    // One connection per exchange: a request is never sent twice on a stale connection.
    curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);

    const QByteArray agent = userAgent();
    // A name with a colon and no value tells curl to drop the header it would add itself. Without
    // "Expect:" a larger POST could wait for a 100 answer first, and without "Content-Type:" it
    // would be labelled as form data.
    x.serverHeaders.add("Accept:");
    x.serverHeaders.add("Expect:");
    if (x.isPost && !hasHeader(x.headers, "Content-Type")) x.serverHeaders.add("Content-Type:");
    if (!agent.isEmpty()) x.serverHeaders.add("User-Agent: " + agent);
    // To send a header that really is empty, curl wants a semicolon: "X-Note;" goes out as
    // "X-Note:", while "X-Note:" would send nothing.
    for (const auto& [name, value] : x.headers) x.serverHeaders.add(value.isEmpty() ? name + ';' : name + ": " + value);
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, x.serverHeaders.list);

    curl_easy_setopt(e, CURLOPT_NOPROXY, ""); // the system's lookup has applied no_proxy already
    if (proxy.kind == ProxyChoice::Kind::http) {
        x.proxied = true;
        x.proxyAddress = proxy.address;
        x.proxyUser = proxy.user;
        x.proxyPassword = proxy.password;
        curl_easy_setopt(e, CURLOPT_PROXY, x.proxyAddress.constData());
        curl_easy_setopt(e, CURLOPT_PROXYTYPE, static_cast<long>(CURLPROXY_HTTP));
        // Makes curl open a tunnel with CONNECT, so TLS runs end to end with the server and the
        // proxy sees only host and port.
        curl_easy_setopt(e, CURLOPT_HTTPPROXYTUNNEL, 1L);
        if (!x.proxyUser.isEmpty()) {
            curl_easy_setopt(e, CURLOPT_PROXYUSERNAME, x.proxyUser.constData());
            curl_easy_setopt(e, CURLOPT_PROXYPASSWORD, x.proxyPassword.constData());
            curl_easy_setopt(e, CURLOPT_PROXYAUTH, static_cast<long>(CURLAUTH_BASIC));
        }
        x.proxyHeaders.add("Proxy-Connection:");
        if (!agent.isEmpty()) x.proxyHeaders.add("User-Agent: " + agent);
        // Keeps the two lists apart; otherwise the caller's headers, which may hold credentials,
        // would also go to the proxy in the CONNECT request.
        curl_easy_setopt(e, CURLOPT_HEADEROPT, static_cast<long>(CURLHEADER_SEPARATE));
        curl_easy_setopt(e, CURLOPT_PROXYHEADER, x.proxyHeaders.list);
        // Keeps the proxy's reply to CONNECT away from onHeader(), which would otherwise take its
        // 200 for the server's status.
        curl_easy_setopt(e, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    } else {
        curl_easy_setopt(e, CURLOPT_PROXY, ""); // and never curl's own reading of the environment
    }

    if (x.isPost) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(x.body.size()));
        // curl does not copy POSTFIELDS, hence the body kept in the exchange. The size is set
        // explicitly because the body may contain zero bytes.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, x.body.constData());
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Exchange::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &x);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Exchange::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &x);

    const auto& limits = x.limits;
    if (limits.idle.count() > 0) {
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.idle.count()));
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
        // Rounded up, since curl counts whole seconds and 0 would switch the check off: 1 ms gives
        // 1 s, 1500 ms gives 2 s and 10000 ms stays 10 s.
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>((limits.idle.count() + 999) / 1000));
    }
    if (limits.exchange.count() > 0)
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.exchange.count()));
    // Lets curl refuse a body as soon as its announced length is too large; onBody() covers those
    // that announce none.
    if (limits.maximumBytes > 0)
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maximumBytes));

    x.clock.start();
    x.attached = multi_->add(e);
    if (!x.attached) {
        auto exchange = std::move(found->second);
        running_.erase(found);
        conclude(std::move(exchange),
                 {std::nullopt, Failure::network, text(QT_TRANSLATE_NOOP("HttpSession", "The request failed."))});
    }
}

bool HttpSession::onHead(Exchange& x) {
    if (x.isPost) {
        // The status is all a POST needs; the body goes with the connection.
        x.stop = Exchange::Stop::answered;
        return false;
    }
    if (!x.receiver.status || !x.receiver.status(*x.status)) {
        // As in onBody(), a cancel() made inside the callback keeps its own mark.
        if (x.stop == Exchange::Stop::none) x.stop = Exchange::Stop::answered;
        return false;
    }
    return x.stop == Exchange::Stop::none;
}

void HttpSession::onDone(void* easy, int result) {
    const auto found =
        std::find_if(running_.begin(), running_.end(), [&](const auto& entry) { return entry.second->easy == easy; });
    if (found == running_.end()) return; // retired
    auto exchange = std::move(found->second);
    // Taken out before any callback runs, so a receiver that calls cancel() or runningCount() from
    // `end` finds this exchange already finished.
    running_.erase(found);
    multi_->remove(exchange->easy);
    exchange->attached = false;

    Exchange& x = *exchange;
    const auto code = static_cast<CURLcode>(result);
    Outcome outcome;
    // Checked first because curl reports success here. A GET answered with neither a length nor
    // chunks, whose connection drops without close_notify, may have been cut short and so counts
    // as failed.
    if (code == CURLE_OK && !x.isPost && !x.framed && !x.closeNotified) {
        outcome = {std::nullopt, Failure::network,
                   text(QT_TRANSLATE_NOOP("HttpSession", "The server closed the connection early."))};
    } else if (code == CURLE_OK || x.stop == Exchange::Stop::answered) {
        outcome.status = x.status;
        if (!outcome.status)
            outcome = {std::nullopt, Failure::network,
                       text(QT_TRANSLATE_NOOP("HttpSession", "The server's answer could not be read."))};
    } else if (x.stop == Exchange::Stop::tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        outcome = {std::nullopt, Failure::tooLarge,
                   text(QT_TRANSLATE_NOOP("HttpSession", "The server sent more than announced."))};
    } else if (x.stop == Exchange::Stop::unreadable) {
        outcome = {std::nullopt, Failure::network,
                   text(QT_TRANSLATE_NOOP("HttpSession", "The server's answer could not be read."))};
    } else {
        long connectCode = 0;
        // The proxy's own status: 0 when there was no reply to CONNECT. A 407 asks for
        // credentials, any other code outside 200 to 299 is a refusal, and after a 2xx the failure
        // lies beyond the proxy.
        curl_easy_getinfo(x.easy, CURLINFO_HTTP_CONNECTCODE, &connectCode);
        if (x.proxied && connectCode == 407) {
            outcome = {
                std::nullopt, Failure::proxyCredentials,
                text(QT_TRANSLATE_NOOP("HttpSession", "The proxy asks for a password; put it in the proxy setting."))};
        } else if (x.proxied && connectCode != 0 && (connectCode < 200 || connectCode > 299)) {
            outcome = {std::nullopt, Failure::proxyRefused,
                       text(QT_TRANSLATE_NOOP("HttpSession", "The proxy refused the connection."))};
        } else {
            const bool wholeLimitPassed =
                x.limits.exchange.count() > 0 && x.clock.elapsed() + 100 >= x.limits.exchange.count();
            outcome = {std::nullopt, Failure::network, describe(code, wholeLimitPassed, x.proxied && connectCode == 0)};
        }
    }
    conclude(std::move(exchange), outcome);
}

void HttpSession::conclude(std::unique_ptr<Exchange> exchange, const Outcome& outcome) {
    Exchange& x = *exchange;
    if (x.isPost) {
        deliverLater(std::move(x.done), outcome);
        return;
    }
    // The receiver is moved out so that the exchange and its curl handle are gone before the
    // caller's code runs. Nothing of the session is touched after the callback.
    auto receiver = std::move(x.receiver);
    exchange.reset();
    if (outcome.failure == Failure::tooLarge && receiver.overLimit) receiver.overLimit();
    else if (receiver.end) receiver.end(outcome.failure == Failure::none, outcome.description);
}

void HttpSession::cancel(ExchangeId id) {
    const auto found = running_.find(id);
    if (found == running_.end()) return;
    auto exchange = std::move(found->second);
    running_.erase(found);
    // Only a POST reports its cancellation; a GET's receiver is destroyed with the exchange and
    // hears nothing more.
    if (exchange->isPost) deliverLater(std::move(exchange->done), {std::nullopt, Failure::cancelled, {}});
    retire(std::move(exchange));
}

void HttpSession::retire(std::unique_ptr<Exchange> exchange) {
    // Makes onHeader() and onBody() refuse further data if curl is still in the middle of this
    // transfer.
    exchange->stop = Exchange::Stop::cancelled;
    // Inside curl's own calls the transfer cannot go yet; it ends at the next turn.
    if (multi_->busy()) {
        retired_.push_back(std::move(exchange));
        return;
    }
    if (exchange->attached) multi_->remove(exchange->easy);
}

void HttpSession::sweep() {
    // Moved to a local list, so the exchanges are destroyed on return, after their handles have
    // left multi_.
    auto retired = std::move(retired_);
    retired_.clear();
    for (auto& exchange : retired)
        if (exchange->attached) multi_->remove(exchange->easy);
}

void HttpSession::deliverLater(OutcomeHandler done, Outcome outcome) {
    // `this` is the context object: Qt drops the queued call if the session is destroyed first, so
    // no completion outlives it.
    QMetaObject::invokeMethod(
        this,
        [done = std::move(done), outcome = std::move(outcome)] {
            if (done) done(outcome);
        },
        Qt::QueuedConnection);
}

} // namespace quarno
