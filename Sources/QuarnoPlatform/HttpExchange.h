#pragma once

#include "QuarnoPlatform/HttpResponseReader.h"

#include <QByteArray>
#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>

class QSslSocket;

namespace quarno {

// One request on a TLS connection of its own, written exactly as given (Qt's own HTTP
// client would add headers of its own to it), and its response read as it arrives. The
// connection is closed when the response ends. Events come from the event loop only.
class HttpExchange : public QObject {
    Q_OBJECT
public:
    struct Events {
        // The final status and headers; false ends the exchange here as complete.
        std::function<bool(const HttpResponseReader::Head&)> head;
        // Body bytes; false ends the exchange here as complete.
        std::function<bool(const QByteArray&)> data;
        // The end: complete, or failed with a description. Runs once.
        std::function<void(bool complete, const QString& description)> end;
    };

    HttpExchange(QString host, quint16 port, QByteArray wire, const QSslConfiguration& tls,
                 std::chrono::milliseconds idleLimit, std::chrono::milliseconds wholeLimit, QObject* parent = nullptr);
    ~HttpExchange() override;

    void setEvents(Events events) { events_ = std::move(events); }
    void start();
    // Closes the connection without any further event.
    void abandon();

private:
    void onReadable();
    void finish(bool complete, const QString& description);

    QString host_;
    quint16 port_;
    QByteArray wire_;
    QSslSocket* socket_;
    QTimer idle_;
    QTimer whole_;
    std::chrono::milliseconds idleLimit_;
    std::chrono::milliseconds wholeLimit_;
    HttpResponseReader reader_;
    Events events_;
    bool headSeen_ = false;
    bool ended_ = false;
};

} // namespace quarno
