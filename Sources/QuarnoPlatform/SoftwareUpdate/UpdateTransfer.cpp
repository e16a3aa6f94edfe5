/*
 * Drives one GET on the HTTP session and turns its callbacks into progress signals and at most one
 * finished signal. Every outcome goes through end, which lets the first one pass and ignores later
 * ones. The callbacks hold the transfer by QPointer, so one that arrives after its deletion does
 * nothing.
 */
#include "QuarnoPlatform/SoftwareUpdate/UpdateTransfer.h"

#include <QIODevice>
#include <QPointer>
#include <QTimer>

namespace quarno {

UpdateTransfer::UpdateTransfer(HttpSession& network, QUrl url, Options options, QIODevice* sink, QObject* parent)
    : QObject(parent), network_(&network), url_(std::move(url)), options_(std::move(options)), sink_(sink) {}

UpdateTransfer::~UpdateTransfer() {
    // The QPointer in the callbacks is still set during this destructor, so the flag keeps a
    // callback run by the cancel below from emitting finished.
    ended_ = true;
    if (exchange_ && network_) network_->cancel(*exchange_);
}

void UpdateTransfer::start() {
    if (url_.scheme() != u"https") {
        // Reported on the next turn, like every other outcome.
        QTimer::singleShot(0, this,
                           [this] { end(Outcome::failed, QStringLiteral("Updates are fetched over HTTPS only.")); });
        return;
    }
    QPointer<UpdateTransfer> self(this);
    HttpSession::Receiver receiver;
    receiver.status = [self](int status) {
        if (!self || self->ended_) return false;
        if (status == 200) return true;
        // Another status never counts, and its body is not worth reading.
        self->end(Outcome::failed, QStringLiteral("The server answered with status %1.").arg(status));
        return false;
    };
    receiver.data = [self](const QByteArray& chunk) { return self && self->onData(chunk); };
    receiver.end = [self](bool complete, const QString& description) {
        if (!self) return;
        // The exchange is over, so its id is dropped first; otherwise end would try to cancel it.
        self->exchange_.reset();
        if (complete) self->end(Outcome::completed, {});
        else self->end(Outcome::failed, description);
    };
    receiver.overLimit = [self] {
        if (!self) return;
        self->exchange_.reset();
        self->end(Outcome::tooLong, QStringLiteral("The server sent more than announced."));
    };
    if (!network_) return;
    exchange_ =
        network_->get(url_, {options_.idleTimeout, options_.totalTimeout, options_.maximumBytes}, std::move(receiver));
}

void UpdateTransfer::cancel() { end(Outcome::cancelled, QStringLiteral("The transfer was cancelled.")); }

bool UpdateTransfer::onData(const QByteArray& chunk) {
    if (ended_) return false;
    received_ += chunk.size();
    // With a limit of 100, chunks of 60 and 40 pass, while 60 and 41 end the transfer before the
    // second chunk is stored.
    if (received_ > options_.maximumBytes) {
        end(Outcome::tooLong, QStringLiteral("The server sent more than announced."));
        return false;
    }
    if (sink_) {
        // A short write counts as a failure too, since the stored body would lack bytes.
        if (sink_->write(chunk) != chunk.size()) {
            end(Outcome::failed, QStringLiteral("Could not write the download: %1").arg(sink_->errorString()));
            return false;
        }
    } else {
        body_ += chunk;
    }
    emit progress(received_);
    // A slot connected to progress may have cancelled the transfer, so the flag is read again.
    return !ended_;
}

void UpdateTransfer::end(Outcome outcome, const QString& description) {
    if (ended_) return;
    ended_ = true;
    // The flag is set and the id taken out before the cancel, so a callback run from it stops at
    // the check above.
    if (const auto exchange = std::exchange(exchange_, std::nullopt); exchange && network_) network_->cancel(*exchange);
    emit finished(outcome, description);
}

} // namespace quarno
