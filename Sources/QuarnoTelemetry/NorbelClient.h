#pragma once

#include "QuarnoPlatform/HttpSession.h"
#include "QuarnoTelemetry/AppSignalContext.h"
#include "QuarnoTelemetry/NorbelConfiguration.h"
#include "QuarnoTelemetry/QuarnoEvent.h"

#include <QFuture>
#include <QString>

#include <memory>
#include <optional>

namespace quarno {

// The usage-service client: keeps the consent state, queues usage events in memory
// (at most 64, oldest dropped first) and sends them one at a time, never retrying a
// failed one (one the proxy turned away waits for the next event), and posts feedback
// reports. Its state lives on its own serial executor;
// the HTTP exchanges run on the session's thread (the main thread). Every call may come
// from any thread; its future completes once the client has handled it.
class NorbelClient {
public:
    static constexpr int queueLimit = 64;
    static constexpr int feedbackLimit = 2000; // UTF-16 code units, after trimming

    // Without a configuration nothing is ever sent. Without a session the client makes
    // its own ephemeral one (10 s idle, 15 s per exchange) on the calling thread.
    NorbelClient(std::optional<NorbelConfiguration> configuration, AppSignalContext context,
                 std::shared_ptr<HttpSession> session = nullptr);
    virtual ~NorbelClient();

    NorbelClient(const NorbelClient&) = delete;
    NorbelClient& operator=(const NorbelClient&) = delete;

    // Withdrawing consent forgets the installation identifier and drops every queued
    // event, including the one being sent (its request is cancelled).
    virtual QFuture<void> setConsent(bool given, std::optional<QString> installationID, bool location);
    // Queues one event when consent, a configuration and an installation identifier exist.
    virtual QFuture<void> event(QuarnoEvent event);
    virtual QFuture<int> pendingCount();
    // True only when the service confirmed the report. Needs no consent.
    virtual QFuture<bool> feedback(const QString& message, bool bug);

    const std::optional<NorbelConfiguration>& configuration() const;
    const AppSignalContext& context() const;

private:
    class Actor;
    std::shared_ptr<Actor> actor_;
};

} // namespace quarno
