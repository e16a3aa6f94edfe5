/*
 * Drives NorbelClient against an in-process HTTPS server and checks what reaches the wire: request
 * shape, consent rules, queue order and failure results. The fixture builds clients that share one
 * HttpSession, and the test server records requests that the tests read back by index. Events pass
 * through a queue that sends one at a time, so holding the first answer keeps later events queued
 * while a test changes consent or counts them. Feedback goes out directly and reports a bool,
 * which also makes it useful as a closing exchange after which the request count can be checked
 * exactly.
 */
#include "QuarnoTelemetry/NorbelClient.h"

#include "QuarnoTestSupport/ApplicationIdentity.h"
#include "QuarnoTestSupport/HttpsTestServer.h"
#include "Waiting.h"

#include <gtest/gtest.h>

#include <QtCore/qtestsupport_core.h>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>

namespace quarno {
namespace {

using test::HttpsTestServer;
using Response = HttpsTestServer::Response;

using test::patience;
using test::resultOf;
using test::settle;

// A parse error is recorded as a non-fatal failure and an empty object comes back, so the caller's
// own checks on keys and values still run and fail visibly.
QJsonObject json(const QByteArray& body) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << body.toStdString();
    return document.object();
}

// Tests compare this list for equality with a literal one in alphabetical order, so an unexpected
// extra key fails just as a missing one does.
QStringList sortedKeys(const QJsonObject& object) {
    QStringList keys = object.keys();
    keys.sort();
    return keys;
}

// GoogleTest builds a new fixture for each test, so the request list starts empty and indexes such
// as `requests()[0]` count from the start of that test.
class NorbelClientTests : public ::testing::Test {
protected:
    // A null `through` falls back to the fixture's session. Tests pass their own session to change
    // time limits or the accepted certificate authorities.
    std::unique_ptr<NorbelClient> client(const QString& endpoint, std::shared_ptr<HttpSession> through = nullptr) {
        return std::make_unique<NorbelClient>(NorbelConfiguration::make(endpoint, QStringLiteral("key-1")), context,
                                              through ? through : session);
    }
    std::unique_ptr<NorbelClient> client() { return client(server.url(QStringLiteral("/base"))); }

    static std::shared_ptr<HttpSession> sessionWith(HttpSession::Limits limits) {
        return HttpSession::create(limits, HttpsTestServer::authorities());
    }

    // Makes the first request wait until `server.releaseHeld`, then answers 200.
    void holdFirstRequest() {
        // The comparison with 1 relies on the server recording a request before it calls the
        // handler: the first request sees size 1 and is held, the second sees 2 and gets the
        // default answer.
        server.setHandler([this](const HttpsTestServer::Request&) {
            return server.requests().size() == 1 ? Response::hold() : Response{};
        });
    }

    // Gives an empty string when the body has no installation id, since a missing JSON value
    // converts to one.
    static QString installationOf(const HttpsTestServer::Request& request) {
        return json(request.body)[u"metadata"][u"installation_id"].toString();
    }

    HttpsTestServer server;
    std::shared_ptr<HttpSession> session = sessionWith({});
    AppSignalContext context{QStringLiteral("org.quarno.tirel"), QStringLiteral("1.2+34"), QStringLiteral("12.0.0"),
                             QStringLiteral("x86_64"), QStringLiteral("up_to_32GB")};
};

TEST_F(NorbelClientTests, AnEventGoesOutAsOneExactJsonPost) {
    auto norbel = client();
    // One second of slack on both sides tolerates the rounding of the timestamp, which carries no
    // fraction.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    settle(norbel->setConsent(true, QStringLiteral("6F1C0B4E-1D2A-4E5B-9C3D-7A8B9C0D1E2F"), true));
    settle(norbel->event(QuarnoEvent::tirelCPU));
    ASSERT_TRUE(server.waitForRequests(1));
    const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(1);

    const auto& request = server.requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/base/v1/events");
    EXPECT_EQ(request.header("Authorization"), "Bearer key-1");
    EXPECT_EQ(request.headerCount("Authorization"), 1);
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_TRUE(request.header("Cookie").isNull());

    const QJsonObject body = json(request.body);
    EXPECT_EQ(sortedKeys(body), QStringList({"metadata", "name", "properties", "release", "source", "timestamp"}));
    EXPECT_EQ(body[u"source"], QJsonValue("org.quarno.tirel"));
    EXPECT_EQ(body[u"release"], QJsonValue("1.2+34"));
    EXPECT_EQ(body[u"name"], QJsonValue("tirel.cpu"));
    // An empty object must be present. A missing key would read as undefined and compare unequal.
    EXPECT_EQ(body[u"properties"], QJsonValue(QJsonObject()));
    const QString timestamp = body[u"timestamp"].toString();
    // The anchored pattern has to match the whole string, so a fraction of a second or an offset
    // such as +00:00 in place of Z fails.
    EXPECT_TRUE(QRegularExpression(
                    QRegularExpression::anchoredPattern(QStringLiteral("\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}Z")))
                    .match(timestamp)
                    .hasMatch())
        << timestamp.toStdString();
    const QDateTime stamped = QDateTime::fromString(timestamp, Qt::ISODate);
    // The lower bound is cut to a whole second because the stamp is. With the event at
    // 10:00:05.700, `before` is 10:00:04.700 and is lowered to 10:00:04.000, so a stamp of
    // 10:00:05 lies inside the range.
    EXPECT_TRUE(stamped >= before.addMSecs(-before.time().msec()) && stamped <= after) << timestamp.toStdString();

    const QJsonObject metadata = body[u"metadata"].toObject();
    EXPECT_EQ(sortedKeys(metadata),
              QStringList({"architecture", "installation_id", "location_opt_in", "memory_class", "os"}));
    EXPECT_EQ(metadata[u"os"], QJsonValue("12.0.0"));
    EXPECT_EQ(metadata[u"architecture"], QJsonValue("x86_64"));
    EXPECT_EQ(metadata[u"memory_class"], QJsonValue("up_to_32GB"));
    EXPECT_EQ(metadata[u"installation_id"], QJsonValue("6F1C0B4E-1D2A-4E5B-9C3D-7A8B9C0D1E2F"));
    EXPECT_EQ(metadata[u"location_opt_in"], QJsonValue(true));
}

TEST_F(NorbelClientTests, EventsAndFeedbackCarryOnlyTheHeadersTheyNeed) {
    // When the environment asks for German, the run must really be using that locale. Otherwise
    // the header check below would pass without having covered it.
    if (qEnvironmentVariable("LANG").startsWith(u"de_DE")) {
        ASSERT_EQ(test::systemLocaleName(), "de_DE");
    }
    const test::ApplicationIdentity identity(QStringLiteral("Quarno Tirel"), QStringLiteral("1.2"));
    auto norbel = client();
    settle(norbel->setConsent(true, QStringLiteral("6F1C0B4E-1D2A-4E5B-9C3D-7A8B9C0D1E2F"), true));
    settle(norbel->event(QuarnoEvent::tirelCPU));
    ASSERT_TRUE(server.waitForRequests(1));
    // The result depends on the server's answer, so once it is true the second request has been
    // recorded and the count can be read without another wait.
    EXPECT_TRUE(resultOf(norbel->feedback(QStringLiteral("It froze"), true)));
    ASSERT_EQ(server.requests().size(), 2);
    for (const auto& request : server.requests()) {
        // The complete list is compared, so a header added by the network layer, such as
        // accept-language or accept-encoding, would fail here.
        EXPECT_EQ(request.headerNames(),
                  (QList<QByteArray>{"authorization", "content-length", "content-type", "host", "user-agent"}))
            << request.target.toStdString();
        // The name and version come from the application identity, with the space removed: "Quarno
        // Tirel" and "1.2" give "QuarnoTirel/1.2". The release in the signal context, "1.2+34",
        // plays no part.
        EXPECT_EQ(request.header("User-Agent"), "QuarnoTirel/1.2");
        EXPECT_EQ(request.header("Host"), "127.0.0.1:" + QByteArray::number(server.port()));
        EXPECT_EQ(request.header("Content-Length"), QByteArray::number(request.body.size()));
    }
}

TEST_F(NorbelClientTests, EventsCarryTheCityChoiceOfTheMomentTheyWereQueued) {
    holdFirstRequest();
    auto norbel = client();
    settle(norbel->setConsent(true, QStringLiteral("id"), false));
    settle(norbel->event(QuarnoEvent::tirelDashboard));
    ASSERT_TRUE(server.waitForRequests(1));
    // This event waits behind the held one and was queued while the choice was still false. The
    // consent change that follows keeps consent on, so it neither drops the event nor rewrites its
    // flag.
    settle(norbel->event(QuarnoEvent::tirelCPU));
    settle(norbel->setConsent(true, QStringLiteral("id"), true));
    settle(norbel->event(QuarnoEvent::tirelGPU));
    server.releaseHeld(Response{});
    ASSERT_TRUE(server.waitForRequests(3));
    // In order: the event in flight and the queued one, both from before the change, then the one
    // issued after it.
    const bool expected[] = {false, false, true};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(json(server.requests()[i].body)[u"metadata"][u"location_opt_in"], QJsonValue(expected[i])) << i;
}

// No call to setConsent is made here, yet both kinds of feedback must arrive. Their metadata has
// to lack the installation id and the location choice that events carry.
TEST_F(NorbelClientTests, FeedbackIsSentWithoutConsentAndCarriesNoInstallationData) {
    auto norbel = client(server.url(QStringLiteral("/")));
    const std::pair<bool, const char*> kinds[] = {{true, "bug"}, {false, "feedback"}};
    for (const auto& [bug, category] : kinds) {
        // Trimming must cover Unicode white space too: U+2028 is a line separator outside ASCII,
        // and it has to disappear together with the spaces, tabs and line ends.
        EXPECT_TRUE(resultOf(norbel->feedback(QStringLiteral(" \n\tIt froze\u2028 \r\n"), bug)));
        const auto& request = server.requests().last();
        EXPECT_EQ(request.target, "/v1/feedback");
        EXPECT_EQ(request.header("Authorization"), "Bearer key-1");
        const QJsonObject body = json(request.body);
        EXPECT_EQ(sortedKeys(body), QStringList({"category", "message", "metadata", "release", "source", "timestamp"}));
        EXPECT_EQ(body[u"message"], QJsonValue("It froze"));
        EXPECT_EQ(body[u"category"], QJsonValue(QString::fromLatin1(category)));
        EXPECT_EQ(sortedKeys(body[u"metadata"].toObject()), QStringList({"architecture", "memory_class", "os"}));
    }
    EXPECT_EQ(server.requests().size(), 2);
}

TEST_F(NorbelClientTests, FeedbackLengthCountsUtf16UnitsAfterTrimming) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    // The limit is 2000 units, measured after trimming. The padded message has 2004 units but
    // trims to 2000 and passes, while 2001 letters fail. The emoji lies outside the basic plane
    // and takes two units, so 1000 of them fill the limit exactly and 2000 make 4000 units, which
    // is refused although it is only 2000 characters.
    const std::pair<QString, bool> cases[] = {
        {QStringLiteral("  \n\t\r\n "), false},
        {QString(), false},
        {QStringLiteral("  ") + QString(2000, u'a') + QStringLiteral("\n\n"), true},
        {QString(2001, u'a'), false},
        {emoji.repeated(1000), true},
        {emoji.repeated(2000), false},
    };
    auto norbel = client();
    qsizetype sent = 0;
    for (const auto& [message, accepted] : cases) {
        EXPECT_EQ(resultOf(norbel->feedback(message, false)), accepted) << message.size();
        if (accepted) {
            ++sent;
            EXPECT_EQ(json(server.requests().last().body)[u"message"], QJsonValue(message.trimmed()));
        }
        // Checked after each case, so a refused message is shown to cause no request, not merely a
        // false result.
        EXPECT_EQ(server.requests().size(), sent);
    }
}

TEST_F(NorbelClientTests, OnlyA2xxStatusCountsAsSuccess) {
    const std::pair<int, bool> cases[] = {{200, true},  {204, true},  {299, true},  {301, false}, {302, false},
                                          {307, false}, {400, false}, {401, false}, {500, false}};
    auto norbel = client();
    for (const auto& [status, success] : cases) {
        // The handler stays installed in the server after this statement, so it keeps its own copy
        // of the status.
        server.setHandler([status = status](const HttpsTestServer::Request&) {
            Response response{status, {}, "ignored"};
            // The challenge gives an HTTP stack with authentication support a reason to try again
            // with credentials. The result must still be a plain false.
            if (status == 401)
                response.headers.append(std::pair<QByteArray, QByteArray>("WWW-Authenticate", "Basic realm=\"x\""));
            return response;
        });
        EXPECT_EQ(resultOf(norbel->feedback(QStringLiteral("hello"), false)), success) << status;
    }
}

TEST_F(NorbelClientTests, RedirectsAreNeverFollowedSoTheKeyStaysHome) {
    HttpsTestServer elsewhere;
    auto norbel = client();
    // 307 and 308 ask a client to repeat the same method and body at the new address, so following
    // one would hand the message to the other server.
    for (int status : {301, 307, 308}) {
        server.setHandler([&, status](const HttpsTestServer::Request&) {
            return Response{status, {{"Location", elsewhere.url(QStringLiteral("/v1/feedback")).toUtf8()}}, {}};
        });
        EXPECT_FALSE(resultOf(norbel->feedback(QStringLiteral("hello"), false))) << status;
    }
    // Events are covered as well: the handler from the last round is still in place, so this one
    // is answered with 308. It is the fourth request after the three feedback messages.
    settle(norbel->setConsent(true, QStringLiteral("id"), true));
    settle(norbel->event(QuarnoEvent::appOpened));
    ASSERT_TRUE(server.waitForRequests(4));
    // A last exchange with the other server proves that nothing reached it before.
    auto direct = client(elsewhere.url());
    EXPECT_TRUE(resultOf(direct->feedback(QStringLiteral("fence"), false)));
    ASSERT_EQ(elsewhere.requests().size(), 1);
    EXPECT_EQ(json(elsewhere.requests()[0].body)[u"message"], QJsonValue("fence"));
}

TEST_F(NorbelClientTests, CookiesAreNeitherKeptNorSent) {
    server.setHandler([](const HttpsTestServer::Request&) {
        return Response{200, {{"Set-Cookie", "sid=abc; Path=/"}}, {}};
    });
    auto norbel = client();
    // The first answer sets a cookie for the whole site. Both messages use the same session, so a
    // cookie store in it would show up in the second request.
    EXPECT_TRUE(resultOf(norbel->feedback(QStringLiteral("one"), false)));
    EXPECT_TRUE(resultOf(norbel->feedback(QStringLiteral("two"), false)));
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_TRUE(server.requests()[1].header("Cookie").isNull());
}

TEST_F(NorbelClientTests, TransportFailuresEndInFalse) {
    using namespace std::chrono_literals;
    struct Case {
        const char* name;
        QString endpoint;
        std::shared_ptr<HttpSession> session;
        HttpsTestServer::Handler handler;
    };
    const auto hold = [](const HttpsTestServer::Request&) { return Response::hold(); };
    const auto close = [](const HttpsTestServer::Request&) { return Response::close(); };
    // Each stalled case sets the other limit to 600 seconds, so only the limit it names can end
    // the request in reasonable time. The untrusted case uses a session created without the test
    // server's authorities.
    const Case cases[] = {
        {"closed port", QStringLiteral("https://127.0.0.1:%1/").arg(HttpsTestServer::closedPort()), session, {}},
        {"connection dropped", server.url(), session, close},
        {"untrusted certificate", server.url(), HttpSession::create(), {}},
        {"stalled past the idle limit", server.url(), sessionWith({200ms, 600s}), hold},
        {"stalled past the exchange limit", server.url(), sessionWith({600s, 500ms}), hold},
    };
    for (const auto& c : cases) {
        // Cases without a handler would get a normal 200 if they reached the server, so their
        // false result has to come from the transport and not from a status.
        server.setHandler(c.handler ? c.handler : [](const HttpsTestServer::Request&) { return Response{}; });
        auto norbel = client(c.endpoint, c.session);
        EXPECT_FALSE(resultOf(norbel->feedback(QStringLiteral("hello"), true))) << c.name;
    }
}

// Takes away one condition at a time: first consent was not given, then the installation id is
// missing, then the configuration. The pending count leaves out an event already in flight, so the
// closing check that the server saw nothing is needed too.
TEST_F(NorbelClientTests, NothingIsQueuedWithoutConsentConfigurationAndInstallation) {
    auto norbel = client();
    settle(norbel->event(QuarnoEvent::appOpened));
    EXPECT_EQ(resultOf(norbel->pendingCount()), 0);
    settle(norbel->setConsent(true, std::nullopt, true));
    settle(norbel->event(QuarnoEvent::appOpened));
    EXPECT_EQ(resultOf(norbel->pendingCount()), 0);

    NorbelClient unconfigured(std::nullopt, context, session);
    settle(unconfigured.setConsent(true, QStringLiteral("id"), true));
    settle(unconfigured.event(QuarnoEvent::appOpened));
    EXPECT_EQ(resultOf(unconfigured.pendingCount()), 0);
    EXPECT_FALSE(resultOf(unconfigured.feedback(QStringLiteral("hello"), false)));
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(NorbelClientTests, AFailedEventIsNeverSentAgain) {
    server.setHandler([](const HttpsTestServer::Request&) { return Response{500, {}, {}}; });
    auto norbel = client();
    settle(norbel->setConsent(true, QStringLiteral("id"), true));
    settle(norbel->event(QuarnoEvent::tirelDisk));
    settle(norbel->event(QuarnoEvent::tirelGPU));
    ASSERT_TRUE(server.waitForRequests(2));
    // A later event leaves after anything still queued, so a retry would come before it.
    settle(norbel->event(QuarnoEvent::appMenu));
    ASSERT_TRUE(server.waitForRequests(3));
    ASSERT_EQ(server.requests().size(), 3);
    EXPECT_EQ(json(server.requests()[0].body)[u"name"], QJsonValue("tirel.disk"));
    EXPECT_EQ(json(server.requests()[1].body)[u"name"], QJsonValue("tirel.gpu"));
    EXPECT_EQ(json(server.requests()[2].body)[u"name"], QJsonValue("app.menu"));
    EXPECT_EQ(resultOf(norbel->pendingCount()), 0);
}

TEST_F(NorbelClientTests, TheQueueKeepsTheNewest64InOrder) {
    holdFirstRequest();
    auto norbel = client();
    settle(norbel->setConsent(true, QStringLiteral("first"), true));
    settle(norbel->event(QuarnoEvent::appOpened));
    ASSERT_TRUE(server.waitForRequests(1));
    // Issues 70 pairs without waiting in between. Calls take effect in the order made, so each
    // event carries the id set just before it, and changing the id while consent stays on leaves
    // the queue alone.
    for (int i = 1; i <= 70; ++i) {
        norbel->setConsent(true, QStringLiteral("id-%1").arg(i), true);
        norbel->event(QuarnoEvent::tirelOverlay);
    }
    EXPECT_EQ(resultOf(norbel->pendingCount()), 64);
    server.releaseHeld(Response{});
    ASSERT_TRUE(server.waitForRequests(65));
    EXPECT_EQ(installationOf(server.requests()[0]), QStringLiteral("first"));
    // The queue holds 64, so the six oldest of the 70 are gone. Request 1 carries id-7 and request
    // 64 carries id-70; request 0 was already in flight and does not count towards the limit.
    for (int i = 1; i < 65; ++i) EXPECT_EQ(installationOf(server.requests()[i]), QStringLiteral("id-%1").arg(i + 6));
    EXPECT_FALSE(resultOf(norbel->feedback(QString(), false)));
    EXPECT_EQ(resultOf(norbel->pendingCount()), 0);
}

TEST_F(NorbelClientTests, WithdrawingConsentDropsTheQueueAndTheRequestInFlight) {
    holdFirstRequest();
    auto norbel = client();
    settle(norbel->setConsent(true, QStringLiteral("before"), true));
    settle(norbel->event(QuarnoEvent::appOpened));
    ASSERT_TRUE(server.waitForRequests(1));
    for (int i = 0; i < 5; ++i) norbel->event(QuarnoEvent::tirelCPU);
    settle(norbel->setConsent(false, std::nullopt, false));
    EXPECT_EQ(resultOf(norbel->pendingCount()), 0);

    settle(norbel->setConsent(true, QStringLiteral("after"), true));
    // The held request is never released in this test. Since events go out one at a time, this one
    // can only leave if withdrawing consent also ended the exchange in flight.
    settle(norbel->event(QuarnoEvent::tirelMemory));
    ASSERT_TRUE(server.waitForRequests(2));
    // Exactly three requests must exist after this one: the held event, the new event and this
    // message. Any of the five dropped events would raise the count.
    EXPECT_TRUE(resultOf(norbel->feedback(QStringLiteral("fence"), false)));
    ASSERT_EQ(server.requests().size(), 3);
    EXPECT_EQ(installationOf(server.requests()[1]), QStringLiteral("after"));
    EXPECT_EQ(json(server.requests()[1].body)[u"name"], QJsonValue("tirel.memory"));
    // The abandoned exchange must have left the session as well, not just the client's queue.
    EXPECT_EQ(session->runningCount(), 0);
}

// Varies the moment of withdrawal over 20 rounds, each tagged by its own installation id, so that
// an event leaking into a later round can be traced to where it came from.
TEST_F(NorbelClientTests, RepeatedWithdrawalsNeverLetAnOldEventOut) {
    server.setHandler([](const HttpsTestServer::Request&) { return Response::hold(); });
    auto norbel = client();
    for (int round = 0; round < 20; ++round) {
        norbel->setConsent(true, QStringLiteral("round-%1").arg(round), true);
        for (int i = 0; i < 3; ++i) norbel->event(QuarnoEvent::tirelBattery);
        // Even rounds give the first event time to reach the server, while odd rounds withdraw at
        // once and may send nothing. The result is ignored because the later checks start from the
        // count actually reached.
        if (round % 2 == 0) server.waitForRequests(server.requests().size() + 1, 2'000);
        norbel->setConsent(false, std::nullopt, false);
        // Runs the event loop for 0, 1 or 2 milliseconds, so the next round begins at different
        // stages of the cancellation.
        QTest::qWait(round % 3);
    }
    settle(norbel->setConsent(true, QStringLiteral("last"), true));
    EXPECT_EQ(resultOf(norbel->pendingCount()), 0);
    server.setHandler([](const HttpsTestServer::Request&) { return Response{}; });
    // How many rounds got a request out depends on timing, so the position of the next request is
    // measured here instead of assumed.
    const qsizetype before = server.requests().size();
    settle(norbel->event(QuarnoEvent::tirelNetwork));
    ASSERT_TRUE(server.waitForRequests(before + 1));
    EXPECT_TRUE(resultOf(norbel->feedback(QStringLiteral("fence"), false)));
    ASSERT_EQ(server.requests().size(), before + 2);
    EXPECT_EQ(installationOf(server.requests()[before]), QStringLiteral("last"));
    // Each round sent at most its first event, and only while its consent stood.
    for (qsizetype i = 0; i < before; ++i)
        EXPECT_EQ(
            std::count_if(server.requests().begin(), server.requests().begin() + before,
                          [&](const auto& r) { return installationOf(r) == installationOf(server.requests()[i]); }),
            1);
}

} // namespace
} // namespace quarno
