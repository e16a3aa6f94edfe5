/*
 * Parses an HTTP/1.1 response incrementally with a state machine. `feed` adds bytes to `pending_`
 * and loops through the states until it needs more input, finishes or fails; `readHead` picks the
 * body framing that the later states follow. Input may be split at any byte, as incomplete pieces
 * stay in `pending_` for the next call. `endOfStream` settles the case where only the closing
 * connection marks the end.
 */
#include "QuarnoPlatform/HttpResponseReader.h"

#include "QuarnoFoundation/HexDigit.h"

#include <algorithm>
#include <limits>

namespace quarno {

namespace {

constexpr qsizetype maximumChunkLine = 1024;

bool isToken(QByteArrayView name) {
    static constexpr std::string_view separators = "()<>@,;:\\\"/[]?={} \t";
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u < 0x7F && separators.find(c) == std::string_view::npos;
    });
}

bool isDigits(QByteArrayView text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Eighteen digits at most, leading zeros included, so the value stays below 10^18 and cannot
// overflow a qint64. Signs and blanks are refused.
std::optional<qint64> decimal(QByteArrayView text) {
    if (!isDigits(text) || text.size() > 18) return std::nullopt;
    qint64 value = 0;
    for (char c : text) value = value * 10 + (c - '0');
    return value;
}

// Fifteen digits give at most 2^60 - 1, which fits a qint64.
std::optional<qint64> hexadecimal(QByteArrayView text) {
    if (text.isEmpty() || text.size() > 15) return std::nullopt;
    qint64 value = 0;
    for (char c : text) {
        const int digit = hexDigitValue(c);
        if (digit < 0) return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

QByteArrayView trimmedBlanks(QByteArrayView text) {
    while (!text.isEmpty() && (text.front() == ' ' || text.front() == '\t')) text = text.sliced(1);
    while (!text.isEmpty() && (text.back() == ' ' || text.back() == '\t')) text.chop(1);
    return text;
}

} // namespace

bool HttpResponseReader::fail() {
    state_ = State::failed;
    pending_.clear();
    return false;
}

// False means either that the line is still incomplete or that it broke the limit; callers tell
// the two apart by `state_`. The limit leaves out the CRLF, which is removed but not returned.
bool HttpResponseReader::takeLine(QByteArray& line, qsizetype limit) {
    const qsizetype end = pending_.indexOf("\r\n");
    if (end < 0) {
        if (pending_.size() > limit) fail();
        return false;
    }
    if (end > limit) {
        fail();
        return false;
    }
    line = pending_.left(end);
    pending_.remove(0, end + 2);
    return true;
}

bool HttpResponseReader::takeBody(QByteArray& body) {
    const qsizetype take = static_cast<qsizetype>(std::min<qint64>(remaining_, pending_.size()));
    body.append(pending_.first(take));
    pending_.remove(0, take);
    remaining_ -= take;
    return remaining_ == 0;
}

// For a chunked body "5;x\r\nhello\r\n0\r\n\r\n", the size line is cut at ";" and gives 5, "hello"
// goes to `body`, its CRLF is dropped, size 0 leads to the trailers, and the empty line there ends
// the response.
bool HttpResponseReader::feed(QByteArrayView bytes, QByteArray& body) {
    if (state_ == State::failed) return false;
    if (state_ == State::done) return true; // anything after the response is ignored
    pending_.append(bytes);
    for (;;) {
        switch (state_) {
        case State::head:
            if (!readHead()) return state_ != State::failed;
            break;
        case State::fixedBody:
            if (!takeBody(body)) return true;
            state_ = State::done;
            pending_.clear();
            return true;
        case State::chunkSize: {
            QByteArray line;
            if (!takeLine(line, maximumChunkLine)) return state_ != State::failed;
            const qsizetype extension = line.indexOf(';');
            const auto size =
                hexadecimal(trimmedBlanks(QByteArrayView(line).first(extension < 0 ? line.size() : extension)));
            if (!size) return fail();
            remaining_ = *size;
            state_ = *size == 0 ? State::trailers : State::chunkData;
            break;
        }
        case State::chunkData:
            if (!takeBody(body)) return true;
            state_ = State::chunkDataEnd;
            break;
        case State::chunkDataEnd:
            // A CRLF split between two reads has to wait for its second byte before it can be
            // judged.
            if (pending_.size() < 2) return true;
            if (!pending_.startsWith("\r\n")) return fail();
            pending_.remove(0, 2);
            state_ = State::chunkSize;
            break;
        case State::trailers: {
            QByteArray line;
            if (!takeLine(line, maximumHeadBytes)) return state_ != State::failed;
            // Adds up all trailer lines with their CRLFs, so that many short ones cannot pass the
            // bound that one long line would break.
            trailerBytes_ += line.size() + 2;
            if (trailerBytes_ > maximumHeadBytes) return fail();
            if (line.isEmpty()) {
                state_ = State::done;
                pending_.clear();
                return true;
            }
            break;
        }
        case State::bodyUntilClose:
            body.append(pending_);
            pending_.clear();
            return true;
        case State::done:
        case State::failed:
            return state_ == State::done;
        }
    }
}

bool HttpResponseReader::readHead() {
    // The search resumes three bytes back because the terminator may straddle two reads: with 20
    // bytes scanned and "\r\n\r" at 17 to 19, starting at 17 finds it once "\n" arrives.
    const qsizetype end = pending_.indexOf("\r\n\r\n", std::max<qsizetype>(0, scanned_ - 3));
    if (end < 0) {
        scanned_ = pending_.size();
        if (pending_.size() > maximumHeadBytes) fail();
        return false;
    }
    if (end + 4 > maximumHeadBytes) return fail();
    const QByteArray block = pending_.left(end);
    pending_.remove(0, end + 4);
    scanned_ = 0;

    const QList<QByteArray> lines = block.split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (!lines[i].endsWith('\r')) return fail(); // a bare LF inside the head
    auto lineAt = [&](qsizetype i) { return i + 1 < lines.size() ? lines[i].chopped(1) : lines[i]; };

    // "HTTP/1.x SSS reason"
    const QByteArray statusLine = lineAt(0);
    // In "HTTP/1.1 200 OK" the status fills bytes 9 to 11, between blanks at 8 and 12. The line
    // may also end right after the status.
    if (statusLine.size() < 12 || !statusLine.startsWith("HTTP/1.") || statusLine[8] != ' ' ||
        (statusLine.size() > 12 && statusLine[12] != ' '))
        return fail();
    const auto status = decimal(QByteArrayView(statusLine).sliced(9, 3));
    if (!status || *status < 100 || *status > 599) return fail();

    Head head{static_cast<int>(*status), {}};
    std::optional<qint64> length;
    bool chunked = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lineAt(i);
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0 || !isToken(QByteArrayView(line).first(colon))) return fail(); // also folded lines
        const QByteArray name = line.left(colon);
        const QByteArray value = trimmedBlanks(QByteArrayView(line).sliced(colon + 1)).toByteArray();
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
            const auto n = decimal(value);
            // A repeated Content-Length is accepted only if it states the same number; two
            // different ones would leave the body's end ambiguous.
            if (!n || (length && *length != *n)) return fail();
            length = n;
        } else if (name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0) {
            // Nothing but plain chunks was asked for.
            if (value.compare("chunked", Qt::CaseInsensitive) != 0 || chunked) return fail();
            chunked = true;
        }
        head.headers.append({name, value});
    }

    // `state_` is still `head` here, so the loop in `feed` parses the next head from what remains.
    // 101 fails because the connection would then switch to another protocol.
    if (head.status < 200) {
        if (head.status == 101) return fail();
        return true; // an interim answer: the real one follows
    }
    head_ = std::move(head);
    // The order matters: 204 and 304 have no body whatever their headers say, and chunks take
    // precedence over a Content-Length.
    if (head_->status == 204 || head_->status == 304) {
        state_ = State::done;
    } else if (chunked) {
        state_ = State::chunkSize;
    } else if (length) {
        remaining_ = *length;
        state_ = *length == 0 ? State::done : State::fixedBody;
    } else {
        state_ = State::bodyUntilClose;
    }
    if (state_ == State::done) pending_.clear();
    return true;
}

// A stated length or chunked body that is cut short fails here; calling this again after a
// completed response still gives true.
bool HttpResponseReader::endOfStream() {
    if (state_ == State::bodyUntilClose) state_ = State::done;
    if (state_ != State::done) state_ = State::failed;
    return state_ == State::done;
}

} // namespace quarno
