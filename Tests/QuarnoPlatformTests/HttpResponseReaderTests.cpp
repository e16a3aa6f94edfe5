/*
 * Checks the incremental HTTP response parser against complete, unfinished and malformed answers.
 * The helper feeds the bytes in pieces, reports the end of the connection where a case asks for
 * it, and gathers the result in an Outcome. Each case runs with several piece sizes and must give
 * the same result, so no decision may depend on where the network splits the data.
 */
#include "QuarnoPlatform/HttpResponseReader.h"

#include <gtest/gtest.h>

using quarno::HttpResponseReader;

namespace {

struct Outcome {
    // An unfinished answer is not malformed: with half a head received, ok is true while complete
    // is false.
    bool ok = false;       // nothing malformed
    bool complete = false; // the response has ended (after the close, when `closed`)
    int status = 0;
    QByteArray body;
};

Outcome read(const QByteArray& wire, bool closed, qsizetype step) {
    HttpResponseReader reader;
    Outcome outcome;
    outcome.ok = true;
    // Stops at the first refused piece, so the body keeps what was decoded up to then. std::min
    // shortens the last piece: 10 bytes in steps of 7 give pieces of 7 and 3.
    for (qsizetype at = 0; at < wire.size() && outcome.ok; at += step)
        outcome.ok = reader.feed(QByteArrayView(wire).sliced(at, std::min(step, wire.size() - at)), outcome.body);
    // The close matters only for an answer that is not complete yet. It properly ends a body
    // without a stated length, but is an error when promised bytes are missing.
    if (outcome.ok && closed && !reader.complete()) outcome.ok = reader.endOfStream();
    outcome.complete = reader.complete();
    // Status 0 means that no final head has been accepted, either because it is still incomplete
    // or because it was refused.
    outcome.status = reader.head() ? reader.head()->status : 0;
    return outcome;
}

TEST(HttpResponseReader, FramesBodiesAndRefusesMalformedAnswers) {
    struct Case {
        const char* name;
        QByteArray wire;
        bool closed; // the server closes the connection after the bytes
        Outcome expected;
    };
    // The header value alone is as long as the limit, so the status line and the field name push
    // the head over it.
    const QByteArray longHead =
        "HTTP/1.1 200 OK\r\nX: " + QByteArray(HttpResponseReader::maximumHeadBytes, 'a') + "\r\n\r\n";
    // Faults in the head leave status 0, while faults in the body come after the head was accepted
    // and keep 200 with the bytes decoded so far. Chunk sizes are hexadecimal: B announces 11
    // bytes, the space and ten digits. Bytes beyond a complete body, like EXTRA, are ignored
    // without an error. An interim 100 is skipped in favour of the answer behind it, but 101 is
    // refused.
    const Case cases[] = {
        {"length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhelloEXTRA", false, {true, true, 200, "hello"}},
        {"chunks, extension, trailer",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;x=y\r\nhello\r\nB\r\n 0123456789\r\n0\r\nT: v\r\n\r\n",
         false,
         {true, true, 200, "hello 0123456789"}},
        {"until close", "HTTP/1.0 200 OK\r\n\r\nall of it", true, {true, true, 200, "all of it"}},
        {"no content", "HTTP/1.1 204 No Content\r\n\r\n", false, {true, true, 204, ""}},
        {"interim answer first",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 404 Not Found\r\nContent-Length: 2\r\n\r\nno",
         false,
         {true, true, 404, "no"}},
        {"head still coming", "HTTP/1.1 200 OK\r\nContent-Len", false, {true, false, 0, ""}},
        {"cut short by the close",
         "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nhalf",
         true,
         {false, false, 200, "half"}},
        {"chunks cut short",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhel",
         true,
         {false, false, 200, "hel"}},
        {"bare line feed", "HTTP/1.1 200 OK\nContent-Length: 0\r\n\r\n", false, {false, false, 0, ""}},
        {"not HTTP", "SSH-2.0-OpenSSH\r\n\r\n", false, {false, false, 0, ""}},
        {"status out of range", "HTTP/1.1 999 Odd\r\n\r\n", false, {false, false, 0, ""}},
        {"two lengths",
         "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab",
         false,
         {false, false, 0, ""}},
        {"negative length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false, {false, false, 0, ""}},
        {"an encoding never asked for",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\n",
         false,
         {false, false, 0, ""}},
        {"folded header", "HTTP/1.1 200 OK\r\nX: a\r\n b\r\n\r\n", false, {false, false, 0, ""}},
        {"chunk size not hex",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n",
         false,
         {false, false, 200, ""}},
        {"chunk without its line end",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nab\r\n",
         false,
         {false, false, 200, "a"}},
        {"switching protocols", "HTTP/1.1 101 Switching Protocols\r\n\r\n", false, {false, false, 0, ""}},
        {"head too long", longHead, false, {false, false, 0, ""}},
    };
    for (const auto& c : cases)
        for (qsizetype step : {qsizetype(1), qsizetype(7), c.wire.size()}) {
            // A step of 1 splits every line ending and chunk size, 7 cuts at uneven places, and
            // the full size delivers everything in one call.
            const Outcome got = read(c.wire, c.closed, step);
            EXPECT_EQ(got.ok, c.expected.ok) << c.name << " in steps of " << step;
            EXPECT_EQ(got.complete, c.expected.complete) << c.name << " in steps of " << step;
            EXPECT_EQ(got.status, c.expected.status) << c.name << " in steps of " << step;
            EXPECT_EQ(got.body, c.expected.body) << c.name << " in steps of " << step;
        }
}

} // namespace
