/*
 * Exercises QuarnoSignals together with a real SettingsStore and a NorbelClient that talks to a
 * test server. Settings decide whether anything is sent, starting and switching write the session
 * marker and installation id to the store, and tracked events end up as requests on the server.
 * Several QuarnoSignals objects built over one store stand for successive launches. Tests compare
 * two sides: the keys left in the store and the events that arrived, which are read back in
 * segments separated by a marker event.
 */
#include "QuarnoTelemetry/QuarnoSignals.h"

#include "QuarnoFoundation/Uuid.h"
#include "QuarnoPlatform/BundleInfo.h"
#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoTestSupport/HttpsTestServer.h"

#include <gtest/gtest.h>

#include <QtCore/qtestsupport_core.h>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaMethod>
#include <QTemporaryDir>
#include <algorithm>

namespace quarno {
namespace {

using test::HttpsTestServer;
using Response = HttpsTestServer::Response;

// Milliseconds, an upper bound for waits that normally end much sooner.
constexpr int patience = 30'000;
// The 64-bit type matters: 24 of these are 25,769,803,776, which does not fit in 32 bits.
constexpr std::uint64_t gib = 1ull << 30;

// The parts of a received event that the tests compare. The defaulted equality lets whole vectors
// be checked at once, covering order and count together.
struct Sent {
    QString name;
    QString installation;
    bool location;
    friend bool operator==(const Sent&, const Sent&) = default;
};

class QuarnoSignalsTests : public ::testing::Test {
protected:
    // Without the endpoint and key entries the bundle describes an app with no service, which is
    // how tests get an unconfigured QuarnoSignals.
    BundleInfo bundle(bool configured = true) const {
        QJsonObject keys{{BundleInfo::identifierKey, "org.quarno.tirel"},
                         {BundleInfo::shortVersionKey, "1.4"},
                         {BundleInfo::versionKey, "212"}};
        if (configured) {
            keys.insert(BundleInfo::norbelEndpointKey, server.url(QStringLiteral("/usage")));
            keys.insert(BundleInfo::norbelKeyKey, "key-1");
        }
        return BundleInfo::fromJson(keys, QStringLiteral("/opt/quarno"));
    }

    // Client and front are built from the same bundle and machine facts, and each call makes a new
    // client and session, so only the store carries state from one object to the next.
    std::unique_ptr<QuarnoSignals> makeSignals(const BundleInfo& info) {
        auto client = std::make_shared<NorbelClient>(QuarnoSignals::configurationFor(info),
                                                     QuarnoSignals::contextFor(info, machine),
                                                     HttpSession::create({}, HttpsTestServer::authorities()));
        return std::make_unique<QuarnoSignals>(info, store, client, machine);
    }

    // Tracks a marker event and waits for it: what the server saw since the previous
    // marker is all that was sent in between, since events leave in the order issued.
    std::vector<Sent> sentThrough(QuarnoSignals& front) {
        const auto markers = [&] {
            const auto all = sent();
            return std::count_if(all.begin(), all.end(), [](const Sent& s) { return s.name == "app.menu"; });
        };
        // Markers from earlier calls, including those of previous launches in the same test, stay
        // in the server's list, so the wait is for one more than before. Statistics must be on, or
        // the marker does not leave and the wait runs to its limit.
        const auto before = markers();
        front.track(QuarnoEvent::appMenu);
        EXPECT_TRUE(QTest::qWaitFor([&] { return markers() == before + 1; }, patience));
        std::vector<Sent> segment, finished;
        // Each marker closes a segment and replaces the previous result. For A, M, B, C, M with M
        // as the marker, the first M yields {A} and the second {B, C}, which is returned. The
        // exchange also empties the segment for the next run.
        for (const Sent& s : sent()) {
            if (s.name == "app.menu") finished = std::exchange(segment, {});
            else segment.push_back(s);
        }
        return finished;
    }

    std::vector<Sent> sent() const {
        std::vector<Sent> all;
        for (const auto& request : server.requests()) {
            const QJsonObject body = QJsonDocument::fromJson(request.body).object();
            const QJsonObject metadata = body[u"metadata"].toObject();
            all.push_back({body[u"name"].toString(), metadata[u"installation_id"].toString(),
                           metadata[u"location_opt_in"].toBool()});
        }
        return all;
    }

    // Asks for `operations()` anew on each poll, so work issued during the wait is taken into
    // account too.
    void settle(const QuarnoSignals& front) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return front.operations().isFinished(); }, patience));
    }

    // Reads the store rather than the front object, and gives an empty string when no id is kept.
    QString storedInstallation() const { return store.storedValue(QuarnoSignals::installationKey).toString(); }

    HttpsTestServer server;
    // Declared before the store, which takes its file path from this folder and must not outlive
    // it.
    QTemporaryDir folder;
    SettingsStore store{folder.filePath(QStringLiteral("settings.json"))};
    MachineFacts machine{QStringLiteral("Debian GNU/Linux"), QStringLiteral("12.0.0"), QStringLiteral("x86_64"),
                         24 * gib};
    const QString marker = QStringLiteral("quarno.session.active.v1.org.quarno.tirel");
    const QString update = QStringLiteral("quarno.update.pending.v1.org.quarno.tirel");
};

// With an empty store both choices default to on. The id is an upper-case UUID, created by the
// first `start`. The second `start` must add nothing, so app.opened appears only once.
TEST_F(QuarnoSignalsTests, AFirstLaunchStartsTheSessionAndReportsWithOneNewIdentifier) {
    auto front = makeSignals(bundle());
    EXPECT_TRUE(front->enabled());
    EXPECT_TRUE(front->locationEnabled());
    front->start();
    EXPECT_EQ(store.storedValue(marker), QVariant(true));
    const QString id = storedInstallation();
    ASSERT_TRUE(Uuid::parse(id.toStdString())) << id.toStdString();
    EXPECT_EQ(id, id.toUpper());
    front->track(QuarnoEvent::tirelDashboard);
    front->start();
    EXPECT_EQ(sentThrough(*front), (std::vector<Sent>{{"app.opened", id, true}, {"tirel.dashboard", id, true}}));
    EXPECT_EQ(server.requests()[0].target, "/usage/v1/events");
}

TEST_F(QuarnoSignalsTests, LaunchEventsComeInTheirOrder) {
    // A marker still set at launch means the previous run did not end normally and yields
    // app.uncleanexit. The pending build "212" equals the running build, so the update counts as
    // installed and its key is used up.
    store.setValue(marker, true);
    store.setValue(update, QStringLiteral("212"));
    auto front = makeSignals(bundle());
    front->start();
    const QString id = storedInstallation();
    EXPECT_EQ(
        sentThrough(*front),
        (std::vector<Sent>{{"app.opened", id, true}, {"app.uncleanexit", id, true}, {"update.installed", id, true}}));
    EXPECT_FALSE(store.contains(update));
}

TEST_F(QuarnoSignalsTests, AnInstalledUpdateIsReportedByTheNextLaunchOnly) {
    {
        auto before = makeSignals(bundle());
        before->start();
        before->recordUpdateInstallation(QStringLiteral("212"));
        // Qt makes this signal private to QCoreApplication, so it cannot be emitted from here and
        // is invoked through the meta-object instead. The application object has to exist.
        QMetaMethod::fromSignal(&QCoreApplication::aboutToQuit).invoke(QCoreApplication::instance());
        EXPECT_FALSE(store.contains(marker)) << "a normal quit ends the session";
        // Its result is not needed. The call makes sure the events of this run have reached the
        // server and closes their segment, so they do not appear in the next launch's list.
        sentThrough(*before);
    }
    for (int launch = 0; launch < 2; ++launch) {
        auto front = makeSignals(bundle());
        front->start();
        std::vector<QString> names;
        for (const Sent& s : sentThrough(*front)) names.push_back(s.name);
        // The normal quit cleared the session marker, so neither launch reports an unclean exit.
        // The first launch consumes the pending update and the second finds none.
        const std::vector<QString> expected =
            launch == 0 ? std::vector<QString>{"app.opened", "update.installed"} : std::vector<QString>{"app.opened"};
        EXPECT_EQ(names, expected);
        // Each test launch leaves its session open, like a killed run; clear it.
        front->telemetrySession().finish();
    }
}

TEST_F(QuarnoSignalsTests, WithoutAServiceOrWithStatisticsOffNothingIsKept) {
    // The first pass has consent but no service, the second a service but no consent. Either one
    // missing must be enough.
    for (bool configured : {false, true}) {
        store.setValue(marker, true);
        store.setValue(update, QStringLiteral("212"));
        store.setValue(QStringLiteral("quarno.usageConsent.v1"), !configured);
        auto front = makeSignals(bundle(configured));
        EXPECT_EQ(front->configured(), configured);
        // Checked before `start`: constructing the object alone has to remove the marker and the
        // pending update left from earlier.
        EXPECT_FALSE(store.contains(marker));
        EXPECT_FALSE(store.contains(update));
        front->start();
        front->track(QuarnoEvent::tirelCPU);
        EXPECT_FALSE(store.contains(marker));
        EXPECT_FALSE(store.contains(QuarnoSignals::installationKey));
        EXPECT_TRUE(front->operations().isFinished()) << "no client call was issued";
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(QuarnoSignalsTests, SwitchingOffDropsWhatWasTrackedAndSwitchingOnStartsAfresh) {
    auto front = makeSignals(bundle());
    front->start();
    const QString first = storedInstallation();
    front->track(QuarnoEvent::tirelCPU);
    front->setEnabled(false);
    EXPECT_FALSE(store.contains(marker));
    EXPECT_FALSE(store.contains(QuarnoSignals::installationKey));
    EXPECT_EQ(store.storedValue(QStringLiteral("quarno.usageConsent.v1")), QVariant(false));
    front->track(QuarnoEvent::tirelMemory);
    front->setEnabled(true);
    EXPECT_EQ(store.storedValue(marker), QVariant(true));
    const QString second = storedInstallation();
    EXPECT_NE(second, first);
    const auto all = sentThrough(*front);
    // The launch event may have gone out before the switch; nothing tracked after it did.
    ASSERT_FALSE(all.empty());
    // Switching back on makes a new id and reports app.opened under it. The earlier tirel.cpu was
    // still dropped by the switch, and tirel.memory was tracked while statistics were off, so
    // neither may appear.
    EXPECT_EQ(all.back(), (Sent{"app.opened", second, true}));
    for (std::size_t i = 0; i + 1 < all.size(); ++i) EXPECT_EQ(all[i], (Sent{"app.opened", first, true}));
}

TEST_F(QuarnoSignalsTests, ChangingTheCityChoiceDropsEventsQueuedUnderTheOldOne) {
    // Holds app.opened in flight, which keeps the next two events in the queue until the choice
    // changes.
    server.setHandler([this](const HttpsTestServer::Request&) {
        return server.requests().size() == 1 ? Response::hold() : Response{};
    });
    auto front = makeSignals(bundle());
    front->start();
    ASSERT_TRUE(server.waitForRequests(1));
    front->track(QuarnoEvent::tirelCPU);
    front->track(QuarnoEvent::tirelMemory);
    front->setLocationEnabled(false);
    EXPECT_EQ(store.storedValue(QStringLiteral("quarno.cityConsent.v1")), QVariant(false));
    front->track(QuarnoEvent::tirelGPU);
    // The change must be fully handled while the first request is still held. Released earlier,
    // the queue could send tirel.cpu before it is dropped.
    settle(*front);
    server.releaseHeld(Response{});
    const QString id = storedInstallation();
    // app.opened is listed because the server had already received it under the old choice. A bare
    // NorbelClient keeps queued events when only the location choice changes, so dropping them is
    // the work of this layer.
    EXPECT_EQ(sentThrough(*front), (std::vector<Sent>{{"app.opened", id, true}, {"tirel.gpu", id, false}}));
}

TEST_F(QuarnoSignalsTests, TheContextDescribesBundleAndMachine) {
    struct Case {
        QJsonObject keys;
        const char* app;
        const char* release;
        const char* build;
    };
    // Missing keys, an empty identifier and numbers in place of strings all fall back the same
    // way: app "quarno" and release "0+0". The build stays empty in `currentBuild`, although the
    // release shows 0 for it.
    const Case cases[] = {
        {{{"CFBundleIdentifier", "org.quarno.tirel"},
          {"CFBundleShortVersionString", "1.4"},
          {"CFBundleVersion", "212"}},
         "org.quarno.tirel",
         "1.4+212",
         "212"},
        {{}, "quarno", "0+0", ""},
        {{{"CFBundleIdentifier", ""}, {"CFBundleShortVersionString", 1.4}, {"CFBundleVersion", 212}},
         "quarno",
         "0+0",
         ""},
    };
    for (const auto& c : cases) {
        const BundleInfo info = BundleInfo::fromJson(c.keys, QString());
        const AppSignalContext context = QuarnoSignals::contextFor(info, machine);
        EXPECT_EQ(context.app, QString::fromLatin1(c.app));
        EXPECT_EQ(context.release, QString::fromLatin1(c.release));
        // A null client is enough here, since only values derived from the bundle are read.
        QuarnoSignals front(info, store, nullptr, machine);
        EXPECT_EQ(front.currentBuild(), QString::fromLatin1(c.build));
        EXPECT_EQ(front.telemetrySession().markerKey(), "quarno.session.active.v1." + QString::fromLatin1(c.app));
    }
    const auto front = makeSignals(bundle());
    // The system line is labelled with the machine's own system name, and 24 GiB of memory falls
    // into the class up to 32 GB. The installation id is not part of this text.
    EXPECT_EQ(front->reviewedMetadata(), QStringLiteral("App: org.quarno.tirel\nRelease: 1.4+212\n"
                                                        "Debian GNU/Linux: 12.0.0\nArchitecture: x86_64\n"
                                                        "Memory class: up_to_32GB"));
}

TEST_F(QuarnoSignalsTests, ShowSupportSelectsTheReportTypeAndCallsTheWindow) {
    // Uses a bundle without a service: choosing the report type and opening the window do not
    // depend on one.
    auto front = makeSignals(bundle(false));
    std::vector<bool> shown;
    front->setSupportPresenter([&](bool bug) { shown.push_back(bug); });
    front->showSupport(true);
    EXPECT_TRUE(front->feedbackIsBug());
    front->showSupport(false);
    EXPECT_FALSE(front->feedbackIsBug());
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace quarno
