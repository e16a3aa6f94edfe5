/*
 * Checks the HTTP session against a local HTTPS server down to the bytes: which requests it
 * refuses to send, which headers go out, how answers are framed and when it gives up. Results come
 * through callbacks run from the event loop, so a test starts an exchange, spins the loop until
 * the result is in and only then compares. An exchange without a usable answer has an empty
 * status, which fetch reports as 0.
 */
#include "QuarnoPlatform/HttpSession.h"

#include "QuarnoTestSupport/ApplicationIdentity.h"
#include "QuarnoTestSupport/HttpsTestServer.h"
#include "Waiting.h"

#include <gtest/gtest.h>

#include <QtCore/qtestsupport_core.h>
#include <QFile>

#include <iostream>

namespace quarno {
namespace {

using test::HttpsTestServer;
using Response = HttpsTestServer::Response;
using Ending = Response::Ending;

using test::fetch;
using test::Fetched;

// Kilobytes from /proc/self/status ("VmRSS", "VmHWM").
qint64 memoryKiB(const QByteArray& field) {
    // Takes the first word after the name and colon, so a line "VmRSS: 1234 kB" gives 1234. The
    // result is -1 when the file cannot be opened or has no such field.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ':')) return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

TEST(HttpSessionTests, UnsafeRequestsNeverReachTheNetwork) {
    HttpsTestServer server;
    HttpSession session({}, HttpsTestServer::authorities());
    const QUrl url(server.url(QStringLiteral("/v1/events")));
    struct Case {
        const char* name;
        HttpSession::Request request;
    };
    // The valid request has to stay last, because the checks below expect a refusal for the others
    // and 200 for results.back(). The NUL case states its length of 10, as a QByteArray built from
    // the literal alone would end at the NUL and make a valid header.
    const Case cases[] = {
        {"CR LF in a value", {url, {{"Authorization", "Bearer k\r\nX-Injected: 1"}}, "{}"}},
        {"LF in a value", {url, {{"Authorization", "Bearer k\nX: 1"}}, "{}"}},
        {"NUL in a value", {url, {{"Authorization", QByteArray("Bearer k\0x", 10)}}, "{}"}},
        {"blank in a name", {url, {{"Bad Name", "v"}}, "{}"}},
        {"framing from the caller", {url, {{"Content-Length", "0"}}, "{}"}},
        {"another host", {url, {{"host", "example.org"}}, "{}"}},
        {"plain http", {QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(server.port())), {}, "{}"}},
        {"safe", {url, {{"Authorization", "Bearer k"}, {"Content-Type", "application/json"}}, "{}"}},
    };
    // Starts at -1, so an answer that never came is not taken for a refusal, which is an empty
    // status.
    std::vector<std::optional<int>> results(std::size(cases), -1);
    int answered = 0;
    // The index is captured by value, as the callbacks run after the loop has ended.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        session.post(cases[i].request, [&, i](std::optional<int> status) {
            results[i] = status;
            ++answered;
        });
    EXPECT_EQ(answered, 0) << "answers come from the event loop";
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered == static_cast<int>(std::size(cases)); }, 30'000));
    for (std::size_t i = 0; i + 1 < std::size(cases); ++i) EXPECT_EQ(results[i], std::nullopt) << cases[i].name;
    EXPECT_EQ(results.back(), 200);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].headerCount("X-Injected"), 0);
}

TEST(HttpSessionTests, WithoutAnAppVersionNoUserAgentGoesOut) {
    // The agent is made from name and version, so with an empty version it is left out altogether.
    // The exact list below also shows that no Content-Type is added for the caller.
    const test::ApplicationIdentity identity(QStringLiteral("Quarno Tirel"), QString());
    HttpsTestServer server;
    HttpSession session({}, HttpsTestServer::authorities());
    std::optional<int> result;
    session.post({QUrl(server.url(QStringLiteral("/p?q=1"))), {}, "{}"}, [&](std::optional<int> s) { result = s; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 30'000));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].target, "/p?q=1");
    EXPECT_EQ(server.requests()[0].headerNames(), (QList<QByteArray>{"content-length", "host"}));
}

TEST(HttpSessionTests, CancelEndsAnExchangeOnceAndLaterAnswersAreIgnored) {
    HttpsTestServer server;
    // Holds the answer back, so the exchange is still running, with its request at the server,
    // when it is cancelled.
    server.setHandler([](const HttpsTestServer::Request&) { return HttpsTestServer::Response::hold(); });
    HttpSession session({}, HttpsTestServer::authorities());
    std::vector<std::optional<int>> results;
    const auto id = session.post({QUrl(server.url()), {}, "{}"}, [&](std::optional<int> s) { results.push_back(s); });
    ASSERT_TRUE(server.waitForRequests(1));
    session.cancel(id);
    // Repeating the cancel with the same id must not add a second result.
    session.cancel(id);
    EXPECT_TRUE(results.empty()) << "never inside cancel()";
    // The exchange leaves the running count at once, though its callback is still to come.
    EXPECT_EQ(session.runningCount(), 0);
    server.releaseHeld({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !results.empty(); }, 30'000));
    // Gives a second callback, from the repeated cancel or the late answer, time to show up before
    // the results are compared.
    QTest::qWait(50);
    EXPECT_EQ(results, (std::vector<std::optional<int>>{std::nullopt}));
}

TEST(HttpSessionTests, AnswersAreFramedAsSentAndMalformedOnesFail) {
    struct Case {
        const char* name;
        QByteArray wire;
        Ending ending;
        bool complete;
        int status;
        QByteArray body;
    };
    // 80 KiB of header is above the 64 KiB of heads at which an exchange stops, so this answer
    // fails though it is otherwise well formed.
    const QByteArray longHead =
        "HTTP/1.1 200 OK\r\nX: " + QByteArray(80 * 1024, 'a') + "\r\nContent-Length: 2\r\n\r\nok";
    // Once the head is accepted, the status stands and body bytes that came before an error are
    // still delivered, so chunks cut short give 200 and "hel"; a rejected head gives status 0 and
    // no body. Chunk sizes are hexadecimal: B is 11, a blank and ten digits. An answer without a
    // length ends with the connection, and only close_notify tells its end from a cut. Cases that
    // complete with keepOpen must end by their own framing, as no close arrives.
    const Case cases[] = {
        {"length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhelloEXTRA", Ending::keepOpen, true, 200, "hello"},
        {"chunks, extension, trailer",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;x=y\r\nhello\r\nB\r\n 0123456789\r\n0\r\nT: v\r\n\r\n",
         Ending::keepOpen, true, 200, "hello 0123456789"},
        {"until a proper close", "HTTP/1.0 200 OK\r\n\r\nall of it", Ending::closeNotify, true, 200, "all of it"},
        {"until a cut without close_notify", "HTTP/1.0 200 OK\r\n\r\nall of it?", Ending::cut, false, 200,
         "all of it?"},
        {"no content", "HTTP/1.1 204 No Content\r\n\r\n", Ending::keepOpen, true, 204, ""},
        {"interim answers first",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 102 Processing\r\n\r\nHTTP/1.1 404 Not Found\r\nContent-Length: "
         "2\r\n\r\nno",
         Ending::keepOpen, true, 404, "no"},
        {"bare line feeds", "HTTP/1.1 200 OK\nContent-Length: 2\n\nok", Ending::keepOpen, true, 200, "ok"},
        {"folded header", "HTTP/1.1 200 OK\r\nX: a\r\n b\r\nContent-Length: 2\r\n\r\nok", Ending::keepOpen, true, 200,
         "ok"},
        {"cut short by the close", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nhalf", Ending::closeNotify, false, 200,
         "half"},
        {"chunks cut short", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhel", Ending::closeNotify,
         false, 200, "hel"},
        {"not HTTP", "SSH-2.0-OpenSSH\r\n\r\n", Ending::closeNotify, false, 0, ""},
        {"status out of range", "HTTP/1.1 999 Odd\r\nContent-Length: 0\r\n\r\n", Ending::keepOpen, false, 0, ""},
        {"chunk size not hex", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", Ending::closeNotify,
         false, 200, ""},
        {"two lengths", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", Ending::keepOpen, false,
         0, ""},
        {"negative length", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", Ending::keepOpen, false, 0, ""},
        {"an encoding never asked for", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\nzz", Ending::closeNotify,
         false, 200, ""},
        {"chunk without its line end", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nab\r\n",
         Ending::closeNotify, false, 200, "a"},
        {"switching protocols", "HTTP/1.1 101 Switching Protocols\r\n\r\n", Ending::keepOpen, false, 0, ""},
        {"head too long", longHead, Ending::keepOpen, false, 0, ""},
    };
    HttpsTestServer server;
    HttpSession session({}, HttpsTestServer::authorities());
    for (const auto& c : cases) {
        server.setHandler([&](const HttpsTestServer::Request&) { return Response::raw(c.wire, c.ending); });
        const Fetched got = fetch(session, QUrl(server.url(QStringLiteral("/feed"))), {std::chrono::seconds(5), {}, 0});
        EXPECT_EQ(got.complete, c.complete) << c.name << ": " << got.description.toStdString();
        EXPECT_EQ(got.status, c.status) << c.name;
        EXPECT_EQ(got.body, c.body) << c.name;
    }
}

// A server answering "100 Continue" for ever is cut off at the head ceiling, for a POST as
// for a GET, without holding on to what it sent.
TEST(HttpSessionTests, AFloodOfInterimAnswersEndsAtTheHeadCeiling) {
    HttpsTestServer server;
    server.setHandler([](const HttpsTestServer::Request&) { return Response::flood("HTTP/1.1 100 Continue\r\n\r\n"); });
    HttpSession session({}, HttpsTestServer::authorities());
    const QUrl url(server.url(QStringLiteral("/v1/events")));
    const qint64 before = memoryKiB("VmRSS");
    QFile peak(QStringLiteral("/proc/self/clear_refs"));
    // If this cannot be written, VmHWM keeps the process's earlier peak, and the growth can only
    // come out larger.
    if (peak.open(QIODevice::WriteOnly)) peak.write("5"); // restarts VmHWM from the present size

    std::optional<HttpSession::Outcome> posted;
    session.send({url, {}, "{}"}, [&](const HttpSession::Outcome& outcome) { posted = outcome; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return posted.has_value(); }, 60'000));
    EXPECT_EQ(posted->status, std::nullopt);
    EXPECT_EQ(posted->failure, HttpSession::Failure::network);
    // The server's count runs on through the GET, so the POST's share has to be read now.
    const qint64 afterPost = server.floodedBytes();

    const Fetched fetched = fetch(session, url);
    EXPECT_FALSE(fetched.complete);
    EXPECT_EQ(fetched.status, 0);

    // The peak over both exchanges less the resident size before them. Without procfs both
    // readings are -1 and the growth is 0.
    const qint64 growth = memoryKiB("VmHWM") - before;
    std::cout << "interim flood: server wrote " << afterPost / 1024 << " KiB to the POST and "
              << (server.floodedBytes() - afterPost) / 1024 << " KiB to the GET; peak memory grew by " << growth
              << " KiB" << std::endl;
    // Each exchange stops after 64 KiB of heads; what the server wrote beyond that is
    // what sat in socket buffers when the connection closed.
    EXPECT_LT(server.floodedBytes(), 16 * 1024 * 1024);
    // Counted in KiB, so the limit is 64 MiB; the one above is in bytes and comes to 16 MiB.
    EXPECT_LT(growth, 64 * 1024);
}

} // namespace
} // namespace quarno
