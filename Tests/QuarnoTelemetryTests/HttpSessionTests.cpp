#include "QuarnoPlatform/HttpSession.h"

#include "QuarnoTestSupport/ApplicationIdentity.h"
#include "QuarnoTestSupport/HttpsTestServer.h"

#include <gtest/gtest.h>

#include <QtCore/qtestsupport_core.h>

namespace quarno {
namespace {

using test::HttpsTestServer;

TEST(HttpSessionTests, UnsafeRequestsNeverReachTheNetwork) {
    HttpsTestServer server;
    HttpSession session({}, HttpsTestServer::authorities());
    const QUrl url(server.url(QStringLiteral("/v1/events")));
    struct Case {
        const char* name;
        HttpSession::Request request;
    };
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
    std::vector<std::optional<int>> results(std::size(cases), -1);
    int answered = 0;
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
    server.setHandler([](const HttpsTestServer::Request&) { return HttpsTestServer::Response::hold(); });
    HttpSession session({}, HttpsTestServer::authorities());
    std::vector<std::optional<int>> results;
    const auto id = session.post({QUrl(server.url()), {}, "{}"}, [&](std::optional<int> s) { results.push_back(s); });
    ASSERT_TRUE(server.waitForRequests(1));
    session.cancel(id);
    session.cancel(id);
    EXPECT_TRUE(results.empty()) << "never inside cancel()";
    EXPECT_EQ(session.runningCount(), 0);
    server.releaseHeld({});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !results.empty(); }, 30'000));
    QTest::qWait(50);
    EXPECT_EQ(results, (std::vector<std::optional<int>>{std::nullopt}));
}

} // namespace
} // namespace quarno
