#include "QuarnoPlatform/SoftwareUpdate/UpdateTransfer.h"

#include <QIODevice>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace quarno {

UpdateTransfer::UpdateTransfer(QNetworkAccessManager& network, QUrl url, Options options, QIODevice* sink,
                               QObject* parent)
    : QObject(parent), network_(network), url_(std::move(url)), options_(std::move(options)), sink_(sink) {
    totalTimer_.setSingleShot(true);
    connect(&totalTimer_, &QTimer::timeout, this, [this] {
        end(Outcome::failed, QStringLiteral("The server took too long to answer."));
    });
}

UpdateTransfer::~UpdateTransfer() {
    ended_ = true;
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
}

void UpdateTransfer::start() {
    if (url_.scheme() != u"https") {
        // Reported on the next turn, like every other outcome.
        QTimer::singleShot(0, this, [this] { end(Outcome::failed, QStringLiteral("Updates are fetched over HTTPS only.")); });
        return;
    }
    QNetworkRequest request(url_);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setTransferTimeout(static_cast<int>(options_.idleTimeout.count()));
    request.setSslConfiguration(options_.tls);
    reply_ = network_.get(request);
    connect(reply_, &QNetworkReply::readyRead, this, &UpdateTransfer::onReadyRead);
    connect(reply_, &QNetworkReply::finished, this, &UpdateTransfer::onFinished);
    if (options_.totalTimeout.count() > 0) totalTimer_.start(options_.totalTimeout);
}

void UpdateTransfer::cancel() { end(Outcome::cancelled, QStringLiteral("The transfer was cancelled.")); }

bool UpdateTransfer::statusAcceptable() const {
    return reply_ && reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
}

void UpdateTransfer::onReadyRead() {
    if (ended_ || !reply_) return;
    if (!statusAcceptable()) {
        // Another status never counts, and its body is not worth keeping (nor letting pile up).
        const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        end(Outcome::failed, QStringLiteral("The server answered with status %1.").arg(status));
        return;
    }
    const QByteArray chunk = reply_->readAll();
    received_ += chunk.size();
    if (received_ > options_.maximumBytes) {
        end(Outcome::tooLong, QStringLiteral("The server sent more than announced."));
        return;
    }
    if (sink_) {
        if (sink_->write(chunk) != chunk.size()) {
            end(Outcome::failed, QStringLiteral("Could not write the download: %1").arg(sink_->errorString()));
            return;
        }
    } else {
        body_ += chunk;
    }
    emit progress(received_);
}

void UpdateTransfer::onFinished() {
    if (ended_ || !reply_) return;
    const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply_->error() != QNetworkReply::NoError && status == 0) {
        end(Outcome::failed, reply_->errorString());
    } else if (status != 200) {
        end(Outcome::failed, QStringLiteral("The server answered with status %1.").arg(status));
    } else {
        onReadyRead();
        if (ended_) return;
        if (reply_->error() != QNetworkReply::NoError) end(Outcome::failed, reply_->errorString());
        else end(Outcome::completed, {});
    }
}

void UpdateTransfer::end(Outcome outcome, const QString& description) {
    if (ended_) return;
    ended_ = true;
    totalTimer_.stop();
    if (reply_) {
        QNetworkReply* reply = reply_;
        reply_ = nullptr;
        reply->disconnect(this);
        reply->abort(); // may emit finished() right here; we are disconnected already
        reply->deleteLater();
    }
    emit finished(outcome, description);
}

} // namespace quarno
