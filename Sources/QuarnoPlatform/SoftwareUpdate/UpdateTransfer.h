#pragma once

#include "QuarnoPlatform/HttpSession.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <chrono>
#include <optional>

class QIODevice;

namespace quarno {

// One HTTPS GET of the update layer, capped in size, on the app's HTTP session: a status
// other than 200 (a redirect too) is a failure. The body streams into `sink`, or into
// memory when there is none.
class UpdateTransfer : public QObject {
    Q_OBJECT
public:
    enum class Outcome { completed, failed, tooLong, cancelled };

    struct Options {
        qint64 maximumBytes = 0;
        std::chrono::milliseconds idleTimeout{30'000};
        // Limit on the whole exchange, so that a server trickling bytes cannot hold it
        // for ever; zero means none.
        std::chrono::milliseconds totalTimeout{0};
    };

    UpdateTransfer(HttpSession& network, QUrl url, Options options, QIODevice* sink = nullptr,
                   QObject* parent = nullptr);
    ~UpdateTransfer() override;

    void start();
    // Ends the transfer with `cancelled`; nothing is reported when it already ended.
    void cancel();

    QByteArray body() const { return body_; }
    qint64 received() const { return received_; }

signals:
    void progress(qint64 received);
    void finished(quarno::UpdateTransfer::Outcome outcome, const QString& description);

private:
    bool onData(const QByteArray& chunk);
    void end(Outcome outcome, const QString& description);

    QPointer<HttpSession> network_; // may go first when this transfer is deleted later
    QUrl url_;
    Options options_;
    QIODevice* sink_;
    std::optional<HttpSession::ExchangeId> exchange_;
    QByteArray body_;
    qint64 received_ = 0;
    bool ended_ = false;
};

} // namespace quarno
