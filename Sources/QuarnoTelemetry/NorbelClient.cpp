/*
 * Carries client calls across two threads. Consent, event, count and feedback calls are posted to
 * the actor's serial executor, which owns the consent state, the queue and the worker without
 * locks. A send hops on to the session's thread through a queued Qt call, and its answer is posted
 * back to the executor. Consent with an identifier has to arrive before an event, or the event is
 * dropped while its future still completes. A generation number, raised by each withdrawal, lets
 * late answers see that their worker is obsolete.
 */
#include "QuarnoTelemetry/NorbelClient.h"

#include "QuarnoFoundation/SerialExecutor.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QPromise>

#include <deque>

namespace quarno {

namespace {

// One exchange as the session's thread sees it; touched only there.
struct Ticket {
    bool cancelled = false;
    // Empty until the request has been handed to the session.
    std::optional<HttpSession::ExchangeId> exchange;
};

// The running drain loop.
struct Worker {
    explicit Worker(qint64 workerGeneration) : generation(workerGeneration) {}
    // The actor's generation when the worker started; a difference later means that consent was
    // withdrawn in between.
    const qint64 generation;
    bool cancelled = false;
    // Set by send and taken by setConsent, which needs it to cancel the request.
    std::shared_ptr<Ticket> inFlight;
};

const QString eventsPath = QStringLiteral("v1/events");
const QString feedbackPath = QStringLiteral("v1/feedback");

// Calls posted to the session hold it weakly: Qt drops them when the session goes, and a
// posted call must never be what keeps it (and its network threads) alive at exit.
void cancelTicket(HttpSession* session, std::shared_ptr<Ticket> ticket) {
    if (!ticket) return;
    // Queued calls to one object run in posting order, so this comes after the send closure the
    // executor posted earlier and finds the exchange id stored there.
    QMetaObject::invokeMethod(
        session,
        [session, ticket] {
            ticket->cancelled = true;
            if (ticket->exchange) session->cancel(*ticket->exchange);
        },
        Qt::QueuedConnection);
}

} // namespace

// Shared ownership exists for send, whose answers hold the actor weakly and are dropped once it is
// gone.
class NorbelClient::Actor : public std::enable_shared_from_this<Actor> {
public:
    Actor(std::optional<NorbelConfiguration> actorConfiguration, AppSignalContext actorContext,
          std::shared_ptr<HttpSession> actorSession)
        : configuration(std::move(actorConfiguration)), context(std::move(actorContext)),
          session(std::move(actorSession)) {}

    ~Actor() {
        // Withdrawing cancels the event request in flight. On the executor itself it must run
        // directly, since waiting there for a submitted task would block forever.
        auto withdraw = [this] { setConsent(false, std::nullopt, false); };
        if (executor.isCurrent()) withdraw();
        else executor.submit(withdraw).wait();
    }

    // Everything below runs on `executor`.

    void setConsent(bool given, std::optional<QString> installationID, bool location) {
        consent = given;
        locationConsent = given && location;
        // Renewed consent leaves generation, queue and worker alone, so it can be repeated before
        // every event. Bodies already queued keep the identifier they were built with.
        if (given) {
            installation = std::move(installationID);
            return;
        }
        // Forget the worker and the queue before the request is cancelled: the cancelled
        // exchange reports back later and must find nothing left to send.
        installation.reset();
        // A cancelled send still answers. If generation 0 is withdrawn and a new event starts a
        // worker of generation 1, the old answer sees 0 against 1 and neither requeues its body
        // nor resets the new worker.
        ++generation;
        queue.clear();
        if (worker) {
            worker->cancelled = true;
            auto ticket = std::move(worker->inFlight);
            worker.reset();
            cancelTicket(session.get(), std::move(ticket));
        }
    }

    // The body is encoded here, so timestamp, identifier and location choice are those of the
    // event, not of the later sending.
    void event(QuarnoEvent event) {
        if (!consent || !configuration || !installation) return;
        QJsonObject metadata = context.metadata();
        metadata.insert(QStringLiteral("installation_id"), *installation);
        metadata.insert(QStringLiteral("location_opt_in"), locationConsent);
        QJsonObject body = envelope();
        // Replaces the plain metadata from envelope; feedback keeps that plain form, without the
        // identifier.
        body.insert(QStringLiteral("metadata"), metadata);
        body.insert(QStringLiteral("name"), rawValue(event));
        body.insert(QStringLiteral("properties"), QJsonObject());
        QByteArray encoded = QJsonDocument(body).toJson(QJsonDocument::Compact);
        if (encoded.isEmpty()) return;

        // A body in flight is outside the queue and can't be dropped here: with 64 waiting and one
        // being sent, the oldest waiting one goes.
        if (queue.size() >= static_cast<std::size_t>(queueLimit)) queue.pop_front();
        queue.push_back(std::move(encoded));
        // A running worker picks the new body up in a later turn; a second worker would break the
        // one-at-a-time order.
        if (!worker) {
            worker = std::make_shared<Worker>(generation);
            executor.post([this, w = worker] { drain(w); });
        }
    }

    // Leaves out the body in flight: one being sent and two waiting give 2.
    int pendingCount() const { return static_cast<int>(queue.size()); }

    void feedback(const QString& message, bool bug, std::function<void(bool)> done) {
        const QString trimmed = message.trimmed();
        // Exactly 2000 units pass; 2001 are refused without a request.
        if (trimmed.isEmpty() || trimmed.size() > feedbackLimit) return done(false);
        QJsonObject body = envelope();
        body.insert(QStringLiteral("message"), trimmed);
        body.insert(QStringLiteral("category"), bug ? QStringLiteral("bug") : QStringLiteral("feedback"));
        QByteArray encoded = QJsonDocument(body).toJson(QJsonDocument::Compact);
        if (encoded.isEmpty()) return done(false);
        // With no worker there is no ticket for setConsent to cancel, so a report keeps going when
        // consent is withdrawn, and it doesn't wait behind queued events.
        send(std::move(encoded), feedbackPath, nullptr,
             [done = std::move(done)](bool delivered, bool) { done(delivered); });
    }

    QJsonObject envelope() const {
        return QJsonObject{
            {QStringLiteral("source"), context.app},
            {QStringLiteral("release"), context.release},
            {QStringLiteral("timestamp"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
            {QStringLiteral("metadata"), context.metadata()},
        };
    }

    // One turn of the worker's loop; the next turn runs when the send has answered. A body
    // the proxy turned away never reached the service: it goes back to the front and
    // waits for the next event to start a worker again.
    void drain(const std::shared_ptr<Worker>& w) {
        // Checked on every turn, because a withdrawal can run between the posting of a turn and
        // its start.
        if (consent && generation == w->generation && !w->cancelled && !queue.empty()) {
            QByteArray body = std::move(queue.front());
            queue.pop_front();
            send(body, eventsPath, w, [this, w, body](bool, bool proxyFailed) {
                // Delivered or failed, the body is finished with and the loop goes on; only a
                // proxy refusal ends it early.
                if (!proxyFailed) return drain(w);
                // Events may have filled the queue during the send. The returning body is the
                // oldest, so at 64 it is the one given up.
                if (consent && generation == w->generation && !w->cancelled &&
                    queue.size() < static_cast<std::size_t>(queueLimit))
                    queue.push_front(body);
                // While worker is set, event posts no drain, so it has to be cleared for a later
                // event to restart the loop.
                if (generation == w->generation) worker.reset();
            });
            return;
        }
        if (generation == w->generation) worker.reset();
    }

    // `done` runs on the executor with whether the service confirmed the body and whether
    // the proxy refused it.
    void send(QByteArray body, const QString& path, const std::shared_ptr<Worker>& w,
              std::function<void(bool delivered, bool proxyFailed)> done) {
        // Event bodies are queued only with a configuration, so a missing one concerns feedback,
        // which gets its false at once.
        if (!configuration || (w && w->cancelled)) return done(false, false);
        HttpSession::Request request{configuration->url(path),
                                     {{QByteArrayLiteral("Authorization"), "Bearer " + configuration->key().toUtf8()},
                                      {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")}},
                                     std::move(body)};
        auto ticket = std::make_shared<Ticket>();
        if (w) w->inFlight = ticket;

        // The callback uses the actor's bare pointer, hence the weak check first and the hop back
        // to the executor. If the actor is gone, a feedback promise is destroyed unfinished, and
        // Qt cancels its future.
        auto answer = [weak = weak_from_this(), done = std::move(done)](bool delivered, bool proxyFailed) {
            if (auto self = weak.lock())
                self->executor.post([done, delivered, proxyFailed] { done(delivered, proxyFailed); });
        };
        QMetaObject::invokeMethod(
            session.get(),
            [session = session.get(), ticket, request = std::move(request), answer = std::move(answer)] {
                if (ticket->cancelled) return answer(false, false);
                ticket->exchange = session->send(request, [answer](const HttpSession::Outcome& outcome) {
                    // A status of 204 counts as delivered; 302, 500 or no status at all does not.
                    answer(outcome.status && *outcome.status >= 200 && *outcome.status <= 299,
                           HttpSession::isProxyFailure(outcome.failure));
                });
            },
            Qt::QueuedConnection);
    }

    const std::optional<NorbelConfiguration> configuration;
    const AppSignalContext context;
    const std::shared_ptr<HttpSession> session;
    bool consent = false;
    bool locationConsent = false;
    std::optional<QString> installation;
    std::deque<QByteArray> queue;
    std::shared_ptr<Worker> worker;
    qint64 generation = 0;
    // Last, so that it stops (running what is queued) before the state above goes.
    SerialExecutor executor;
};

NorbelClient::NorbelClient(std::optional<NorbelConfiguration> configuration, AppSignalContext context,
                           std::shared_ptr<HttpSession> session)
    : actor_(std::make_shared<Actor>(std::move(configuration), std::move(context),
                                     session ? std::move(session) : HttpSession::create())) {}

NorbelClient::~NorbelClient() = default;

QFuture<void> NorbelClient::setConsent(bool given, std::optional<QString> installationID, bool location) {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    auto future = promise->future();
    // The bare pointer holds because the executor belongs to the actor and runs what is queued
    // before the actor's state goes. The calls below rely on the same.
    actor_->executor.post([a = actor_.get(), promise, given, id = std::move(installationID), location] {
        a->setConsent(given, id, location);
        promise->finish();
    });
    return future;
}

QFuture<void> NorbelClient::event(QuarnoEvent event) {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    auto future = promise->future();
    actor_->executor.post([a = actor_.get(), promise, event] {
        a->event(event);
        promise->finish();
    });
    return future;
}

QFuture<int> NorbelClient::pendingCount() {
    auto promise = std::make_shared<QPromise<int>>();
    promise->start();
    auto future = promise->future();
    actor_->executor.post([a = actor_.get(), promise] {
        promise->addResult(a->pendingCount());
        promise->finish();
    });
    return future;
}

QFuture<bool> NorbelClient::feedback(const QString& message, bool bug) {
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    auto future = promise->future();
    actor_->executor.post([a = actor_.get(), promise, message, bug] {
        // This future finishes only when send has answered, not when the report has been handed
        // over.
        a->feedback(message, bug, [promise](bool ok) {
            promise->addResult(ok);
            promise->finish();
        });
    });
    return future;
}

// Read on the caller's thread without the executor, which works because the member is const. The
// reference lasts as long as the client.
const std::optional<NorbelConfiguration>& NorbelClient::configuration() const { return actor_->configuration; }

const AppSignalContext& NorbelClient::context() const { return actor_->context; }

} // namespace quarno
