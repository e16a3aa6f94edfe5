#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include <chrono>

class QIODevice;
class QNetworkReply;

namespace quarno {

// One HTTPS GET of the update layer, capped in size: redirects are never followed (a 3xx
// is a failure), no cookies are sent or kept, no cache is used, and nothing but the URL
// goes out. The body streams into `sink`, or into memory when there is none.
class UpdateTransfer : public QObject {
    Q_OBJECT
public:
    enum class Outcome { completed, failed, tooLong, cancelled };

    struct Options {
        qint64 maximumBytes = 0;
        std::chrono::milliseconds idleTimeout{30'000};
        // Limit on the whole exchange; zero means none (long downloads are bounded by idleness).
        std::chrono::milliseconds totalTimeout{0};
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    };

    UpdateTransfer(QNetworkAccessManager& network, QUrl url, Options options, QIODevice* sink = nullptr,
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
    void onReadyRead();
    void onFinished();
    void end(Outcome outcome, const QString& description);
    bool statusAcceptable() const;

    QNetworkAccessManager& network_;
    QUrl url_;
    Options options_;
    QIODevice* sink_;
    QPointer<QNetworkReply> reply_;
    QTimer totalTimer_;
    QByteArray body_;
    qint64 received_ = 0;
    bool ended_ = false;
};

} // namespace quarno
