/*
 * Runs the telemetry client and the HTTP session against a local HTTPS server with a local CONNECT
 * proxy in between, both of which log what they receive. A case sets the proxy variables for its
 * own scope, sends, waits on the event loop and compares the logs with what should have arrived.
 * The server, and in the last test the proxy too, outlive the single case, so their counts are
 * noted before sending and compared as differences.
 */
#include "QuarnoPlatform/HttpSession.h"
#include "QuarnoTelemetry/NorbelClient.h"

#include "QuarnoTestSupport/ApplicationIdentity.h"
#include "QuarnoTestSupport/ConnectProxy.h"
#include "QuarnoTestSupport/HttpsTestServer.h"
#include "Waiting.h"

#include <gtest/gtest.h>

#include <QtCore/qtestsupport_core.h>

#include <map>

namespace quarno {
namespace {

using test::ConnectProxy;
using test::HttpsTestServer;

using test::fetch;
using test::Fetched;
using test::patience;
using test::resultOf;
using test::settle;

// Proxy variables for one test; the lookup reads them for every request. Whatever the
// machine set is put back afterwards.
class ProxyEnvironment {
public:
    // Clears both spellings of the variables first, so nothing the machine has set can steer a
    // request, then sets the test's own. A variable that was set but empty is saved too, which
    // keeps it apart from an unset one.
    explicit ProxyEnvironment(const std::map<const char*, QByteArray>& values) {
        for (const char* name : {"https_proxy", "HTTPS_PROXY", "http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY",
                                 "no_proxy", "NO_PROXY"}) {
            if (qEnvironmentVariableIsSet(name)) saved_[name] = qgetenv(name);
            qunsetenv(name);
        }
        for (const auto& [name, value] : values) qputenv(name, value);
    }
    ~ProxyEnvironment() {
        // Has to run before the restore, or a saved https_proxy would be wiped again. The tests
        // set just these two names; a test that sets another has to add it here.
        for (const char* name : {"https_proxy", "no_proxy"}) qunsetenv(name);
        for (const auto& [name, value] : saved_) qputenv(name.c_str(), value);
    }
    ProxyEnvironment(const ProxyEnvironment&) = delete;
    ProxyEnvironment& operator=(const ProxyEnvironment&) = delete;

private:
    std::map<std::string, QByteArray> saved_;
};

class HttpProxyTests : public ::testing::Test {
protected:
    std::unique_ptr<NorbelClient> client() {
        return std::make_unique<NorbelClient>(
            NorbelConfiguration::make(server.url(QStringLiteral("/")), QStringLiteral("key-1")), context, session);
    }

    HttpsTestServer server;
    ConnectProxy proxy;
    // Shared with the clients that client() makes. The proxy is looked up for every request, so
    // one session can serve cases with different proxies.
    std::shared_ptr<HttpSession> session = HttpSession::create({}, HttpsTestServer::authorities());
    AppSignalContext context{QStringLiteral("org.quarno.tirel"), QStringLiteral("1.2+34"), QStringLiteral("12.0.0"),
                             QStringLiteral("x86_64"), QStringLiteral("up_to_32GB")};
};

// The proxy sees one CONNECT per exchange (events, feedback, a feed) with Host and our
// User-Agent (and the credentials of the proxy address, when it has some), then TLS; the
// service sees the same headers as without a proxy.
TEST_F(HttpProxyTests, RequestsTunnelThroughTheDesktopsProxyWithOnlyOurUserAgent) {
    const test::ApplicationIdentity identity(QStringLiteral("Quarno Tirel"), QStringLiteral("1.2"));
    struct Case {
        const char* name;
        QString userInfo;
        QByteArray required;
        QList<QByteArray> connectHeaders;
    };
    // The address carries the password percent-encoded, since a bare @ or : has a meaning in a
    // URL: p%40ss%3Aword must reach the proxy as p@ss:word. The expected header names are complete
    // lists, in lower case and alphabetical order, so an extra header fails as well.
    const Case cases[] = {
        {"open proxy", {}, {}, {"host", "user-agent"}},
        {"proxy with a password",
         QStringLiteral("tirel:p%40ss%3Aword"),
         "tirel:p@ss:word",
         {"host", "proxy-authorization", "user-agent"}},
    };
    const QByteArray authority = "127.0.0.1:" + QByteArray::number(server.port());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectProxy through;
        if (!c.required.isEmpty()) through.requireCredentials(c.required);
        const ProxyEnvironment environment({{"https_proxy", through.url(c.userInfo).toUtf8()}});
        const qsizetype before = server.requests().size();
        auto norbel = client();
        // Consent alone sends no request: the event makes the first one after the noted count, the
        // feedback the second.
        settle(norbel->setConsent(true, QStringLiteral("6F1C0B4E-1D2A-4E5B-9C3D-7A8B9C0D1E2F"), true));
        settle(norbel->event(QuarnoEvent::tirelCPU));
        ASSERT_TRUE(server.waitForRequests(before + 1));
        EXPECT_TRUE(resultOf(norbel->feedback(QStringLiteral("It froze"), true)));
        ASSERT_EQ(server.requests().size(), before + 2);
        // The feed needs a body to check. The handler is put back right after it, so that the next
        // case's event and feedback get the default answer again.
        server.setHandler([](const HttpsTestServer::Request&) { return HttpsTestServer::Response{200, {}, "feed"}; });
        const Fetched feed = fetch(*session, QUrl(server.url(QStringLiteral("/feed.json"))));
        server.setHandler([](const HttpsTestServer::Request&) { return HttpsTestServer::Response{}; });
        EXPECT_TRUE(feed.complete) << feed.description.toStdString();
        EXPECT_EQ(feed.body, "feed");
        // Event, feedback and feed open a tunnel each, so no connection is reused. The proxy is
        // new in each case and counts from zero.
        ASSERT_EQ(through.connects().size(), 3);
        for (const auto& logged : through.connects()) {
            EXPECT_EQ(logged.requestLine, "CONNECT " + authority + " HTTP/1.1");
            EXPECT_EQ(logged.headerNames(), c.connectHeaders);
            EXPECT_EQ(logged.header("Host"), authority);
            // The blank in the application name is dropped: Quarno Tirel with version 1.2 becomes
            // QuarnoTirel/1.2.
            EXPECT_EQ(logged.header("User-Agent"), "QuarnoTirel/1.2");
            ASSERT_FALSE(logged.tunnelStart.isEmpty());
            EXPECT_EQ(logged.tunnelStart.at(0), '\x16') << "a TLS handshake record comes first";
        }
        // Covers the event and the feedback, not the feed, which is a GET. There is no
        // proxy-authorization in the list, so the proxy's password must not travel on to the
        // server.
        for (qsizetype i = before; i < before + 2; ++i)
            EXPECT_EQ(server.requests()[i].headerNames(),
                      (QList<QByteArray>{"authorization", "content-length", "content-type", "host", "user-agent"}));
    }
}

// A proxy that refuses the tunnel or asks for a password gives its own message, and the
// usage events it turned away wait for the next event instead of being lost.
TEST_F(HttpProxyTests, AProxyThatRefusesOrAsksForAPasswordKeepsTheEvents) {
    struct Case {
        const char* name;
        ConnectProxy::Mode mode;
        const char* message;
    };
    const Case cases[] = {
        {"refused", ConnectProxy::Mode::refuse, "The proxy refused the connection."},
        {"password wanted", ConnectProxy::Mode::askCredentials,
         "The proxy asks for a password; put it in the proxy setting."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectProxy through;
        through.setMode(c.mode);
        const ProxyEnvironment environment({{"https_proxy", through.url().toUtf8()}});
        const qsizetype before = server.requests().size();

        // This fetch makes the first CONNECT and the event below the second, which is what the
        // wait for 2 relies on.
        const Fetched fetched = fetch(*session, QUrl(server.url(QStringLiteral("/feed.json"))));
        EXPECT_FALSE(fetched.complete);
        EXPECT_EQ(fetched.description, QString::fromLatin1(c.message));

        auto norbel = client();
        settle(norbel->setConsent(true, QStringLiteral("kept"), true));
        settle(norbel->event(QuarnoEvent::tirelDisk));
        ASSERT_TRUE(through.waitForConnects(2));
        // The proxy can log the CONNECT before the client has dealt with the refusal, so the count
        // is polled until the event is back in the queue.
        EXPECT_TRUE(QTest::qWaitFor([&] { return resultOf(norbel->pendingCount()) == 1; }, patience));
        EXPECT_FALSE(resultOf(norbel->feedback(QStringLiteral("hello"), false)));

        through.setMode(ConnectProxy::Mode::tunnel);
        // The new event sets off the sending of the kept one as well, so two requests arrive.
        settle(norbel->event(QuarnoEvent::tirelGPU));
        ASSERT_TRUE(server.waitForRequests(before + 2));
        EXPECT_TRUE(server.requests()[before].body.contains("tirel.disk")) << "the kept event goes first";
        EXPECT_TRUE(server.requests()[before + 1].body.contains("tirel.gpu"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return resultOf(norbel->pendingCount()) == 0; }, patience));
    }
}

// no_proxy sends the listed hosts direct; a proxy of another kind is never bypassed.
TEST_F(HttpProxyTests, NoProxyGoesDirectAndOtherKindsOfProxyAreRefused) {
    using Failure = HttpSession::Failure;
    const QByteArray unreachable = "http://127.0.0.1:" + QByteArray::number(HttpsTestServer::closedPort());
    struct Case {
        const char* name;
        std::map<const char*, QByteArray> environment;
        bool viaProxy;
        Failure failure; // none: the server answered
        QString description;
    };
    const Case cases[] = {
        {"no_proxy names the host",
         {{"https_proxy", proxy.url().toUtf8()}, {"no_proxy", "example.org,127.0.0.1"}},
         false,
         Failure::none,
         {}},
        {"no_proxy names another host",
         {{"https_proxy", proxy.url().toUtf8()}, {"no_proxy", "example.org"}},
         true,
         Failure::none,
         {}},
        {"a SOCKS proxy",
         {{"https_proxy", "socks5://127.0.0.1:1"}},
         false,
         Failure::proxyUnsupported,
         QStringLiteral("The desktop names a proxy that is not an HTTP proxy; only HTTP proxies are supported.")},
        {"a proxy that is not there",
         {{"https_proxy", unreachable}},
         false,
         Failure::network,
         QStringLiteral("The proxy could not be reached.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProxyEnvironment environment(c.environment);
        const qsizetype requests = server.requests().size();
        const qsizetype connects = proxy.connects().size();
        std::optional<HttpSession::Outcome> outcome;
        session->send({QUrl(server.url(QStringLiteral("/v1/feedback"))), {}, "{}"},
                      [&](const HttpSession::Outcome& o) { outcome = o; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, patience));
        // An outcome without failure must carry status 200 and add one request at the server; a
        // failure carries no status and adds none. The unchanged count shows that an unsupported
        // or absent proxy does not make the session go direct.
        const bool answered = c.failure == Failure::none;
        EXPECT_EQ(server.requests().size(), requests + (answered ? 1 : 0));
        EXPECT_EQ(proxy.connects().size(), connects + (c.viaProxy ? 1 : 0));
        EXPECT_EQ(outcome->status, answered ? std::optional(200) : std::nullopt);
        EXPECT_EQ(outcome->failure, c.failure);
        EXPECT_EQ(outcome->description, c.description);
    }
}

} // namespace
} // namespace quarno
