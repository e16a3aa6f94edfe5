#pragma once

#include <QObject>
#include <QTimer>

#include <curl/curl.h>

#include <functional>
#include <map>
#include <memory>

class QSocketNotifier;

namespace quarno {

// libcurl's multi interface driven by the Qt event loop: socket notifiers for the sockets
// curl names and one timer for the time-outs it asks for. Transfers progress only from
// the event loop, so nothing here ever blocks the thread it lives on.
class CurlMulti : public QObject {
    Q_OBJECT
public:
    // `done` runs for each finished transfer, outside curl's own calls (it may add and
    // remove transfers); `afterwards` once after each turn of curl's work.
    CurlMulti(std::function<void(CURL* easy, CURLcode result)> done, std::function<void()> afterwards,
              QObject* parent = nullptr);
    ~CurlMulti() override;

    bool add(CURL* easy);
    void remove(CURL* easy);
    // Inside one of curl's calls: a transfer must not be removed right now.
    bool busy() const { return depth_ > 0; }

private:
    struct Watch {
        std::unique_ptr<QSocketNotifier> read;
        std::unique_ptr<QSocketNotifier> write;
    };

    static int onSocket(CURL* easy, curl_socket_t socket, int what, void* self, void* socketData);
    static int onTimer(CURLM* multi, long milliseconds, void* self);
    void watch(curl_socket_t socket, int what);
    void act(curl_socket_t socket, int events);

    CURLM* multi_;
    QTimer timer_;
    std::map<curl_socket_t, Watch> watches_;
    std::function<void(CURL*, CURLcode)> done_;
    std::function<void()> afterwards_;
    int depth_ = 0;
};

} // namespace quarno
