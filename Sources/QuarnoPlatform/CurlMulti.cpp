/*
 * Connects curl's socket and timer callbacks to Qt: curl names what to wait for, watch and timer_
 * do the waiting, and act hands each event back to curl, then reports finished transfers.
 */
#include "QuarnoPlatform/CurlMulti.h"

#include <QSocketNotifier>

#include <utility>
#include <vector>

namespace quarno {

namespace {

// A notifier may be the one whose signal is running right now: it goes later.
void dispose(std::unique_ptr<QSocketNotifier>& notifier) {
    if (!notifier) return;
    notifier->setEnabled(false);
    notifier.release()->deleteLater();
}

} // namespace

CurlMulti::CurlMulti(std::function<void(CURL*, CURLcode)> done, std::function<void()> afterwards, QObject* parent)
    : QObject(parent), multi_(curl_multi_init()), done_(std::move(done)), afterwards_(std::move(afterwards)) {
    timer_.setSingleShot(true);
    // CURL_SOCKET_TIMEOUT tells curl that time has passed, not that a socket is ready.
    connect(&timer_, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
    curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &CurlMulti::onSocket);
    curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &CurlMulti::onTimer);
    curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
}

CurlMulti::~CurlMulti() {
    // Curl may still call onSocket during cleanup, so this runs while watches_ exists; the loop
    // then disposes of what remains.
    curl_multi_cleanup(multi_);
    for (auto& [socket, w] : watches_) {
        dispose(w.read);
        dispose(w.write);
    }
}

bool CurlMulti::add(CURL* easy) { return curl_multi_add_handle(multi_, easy) == CURLM_OK; }

void CurlMulti::remove(CURL* easy) {
    // Removal can call back into onSocket and onTimer, so busy() reports true meanwhile.
    ++depth_;
    curl_multi_remove_handle(multi_, easy);
    --depth_;
}

int CurlMulti::onSocket(CURL*, curl_socket_t socket, int what, void* self, void*) {
    static_cast<CurlMulti*>(self)->watch(socket, what);
    return 0;
}

int CurlMulti::onTimer(CURLM*, long milliseconds, void* self) {
    auto& timer = static_cast<CurlMulti*>(self)->timer_;
    // Curl passes -1 to drop its timer. Longer waits are capped at a day, 86400000 ms, which fits
    // an int.
    if (milliseconds < 0) timer.stop();
    else timer.start(static_cast<int>(std::min<long>(milliseconds, 24L * 3600 * 1000)));
    return 0;
}

void CurlMulti::watch(curl_socket_t socket, int what) {
    if (what == CURL_POLL_REMOVE) {
        const auto found = watches_.find(socket);
        if (found == watches_.end()) return;
        dispose(found->second.read);
        dispose(found->second.write);
        watches_.erase(found);
        return;
    }
    Watch& w = watches_[socket];
    const auto arm = [&](std::unique_ptr<QSocketNotifier>& notifier, QSocketNotifier::Type type, int events,
                         bool wanted) {
        if (!wanted) {
            dispose(notifier);
            return;
        }
        // Going from CURL_POLL_IN to CURL_POLL_INOUT keeps the read notifier and adds only the
        // write one.
        if (notifier) return;
        notifier = std::make_unique<QSocketNotifier>(socket, type);
        connect(notifier.get(), &QSocketNotifier::activated, this, [this, socket, events] { act(socket, events); });
    };
    arm(w.read, QSocketNotifier::Read, CURL_CSELECT_IN, what == CURL_POLL_IN || what == CURL_POLL_INOUT);
    arm(w.write, QSocketNotifier::Write, CURL_CSELECT_OUT, what == CURL_POLL_OUT || what == CURL_POLL_INOUT);
}

void CurlMulti::act(curl_socket_t socket, int events) {
    int running = 0;
    ++depth_;
    curl_multi_socket_action(multi_, socket, events, &running);
    --depth_;
    // Results are copied out before any callback runs, because done_ may remove transfers and a
    // message does not outlive its handle's removal. By then depth_ is back down, so busy() does
    // not block that removal.
    std::vector<std::pair<CURL*, CURLcode>> finished;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left))
        if (message->msg == CURLMSG_DONE) finished.emplace_back(message->easy_handle, message->data.result);
    for (const auto& [easy, result] : finished) done_(easy, result);
    afterwards_();
}

} // namespace quarno
