#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>
#include <utility>

namespace quarno {

// Reads one HTTP/1.1 response as it arrives: the status line and headers, then a body
// framed by Content-Length, by chunks, or by the end of the connection. Interim (1xx)
// answers are skipped. Anything malformed or beyond its bounds fails the response.
class HttpResponseReader {
public:
    using Headers = QList<std::pair<QByteArray, QByteArray>>;
    struct Head {
        int status = 0;
        Headers headers;
    };

    static constexpr qsizetype maximumHeadBytes = 64 * 1024;

    // Takes the next bytes; body bytes are appended to `body`. False once the response is
    // malformed (and from then on).
    bool feed(QByteArrayView bytes, QByteArray& body);
    // The connection has closed: true when that properly ends the response.
    bool endOfStream();

    const std::optional<Head>& head() const { return head_; }
    bool complete() const { return state_ == State::done; }
    bool failed() const { return state_ == State::failed; }

private:
    enum class State { head, fixedBody, chunkSize, chunkData, chunkDataEnd, trailers, bodyUntilClose, done, failed };

    bool readHead();
    bool takeLine(QByteArray& line, qsizetype limit);
    // Moves up to `remaining_` pending bytes into `body`; true once none remain.
    bool takeBody(QByteArray& body);
    bool fail();

    State state_ = State::head;
    QByteArray pending_;
    qsizetype scanned_ = 0;
    std::optional<Head> head_;
    qint64 remaining_ = 0;
    qsizetype trailerBytes_ = 0;
};

} // namespace quarno
