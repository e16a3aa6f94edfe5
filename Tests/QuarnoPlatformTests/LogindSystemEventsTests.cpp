/*
 * Checks what LogindSystemEvents reports about the login session's lock, console and sleep state,
 * mostly against a scripted login manager on a private system bus and once against the real one. A
 * test changes the fake, which speaks over the bus, and then waits in QTest::qWaitFor, which runs
 * the event loop, until the object under test shows the change. The bus is created first, then the
 * fake, then the events object, so they are destroyed in the opposite order. Steps within a test
 * build on the state the earlier ones left, so they cannot be reordered freely.
 */
#include "QuarnoPlatform/Linux/LogindSystemEvents.h"
#include "QuarnoTestSupport/FakeLogind.h"

#include <QDBusVariant>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>
#include <functional>

namespace quarno {
namespace {

using test::FakeLogind;
using test::PrivateBus;

// In milliseconds. qWaitFor returns as soon as its condition holds, so the full time is spent only
// when a check is about to fail.
constexpr int wait = 5000;

struct LookupCase {
    const char* name;
    FakeLogind::Lookup lookup;
};

// One body for the different ways a session can be found: whichever lookup the fake answers, the
// same real path and the same changes must come out.
class LogindSessionLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(LogindSessionLookup, FollowsLockAndConsoleOnTheRealSession) {
    PrivateBus bus(QStringLiteral("system"));
    ASSERT_TRUE(bus.isRunning());
    FakeLogind logind(bus, GetParam().lookup);
    ASSERT_TRUE(logind.isRunning());
    LogindSystemEvents events(bus.connect(QStringLiteral("app")));
    // Both spies are connected before the event loop first runs, so a signal that arrives through
    // the loop is counted.
    QSignalSpy resigned(&events, &SystemEvents::sessionResigned);
    QSignalSpy returned(&events, &SystemEvents::sessionBecameActive);

    // session() stays empty until the search over the bus has found something. This is an ASSERT
    // because the lines below dereference it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.session().has_value(); }, wait));
    EXPECT_EQ(events.sessionPath(), FakeLogind::realPath);
    EXPECT_FALSE(events.session()->locked);

    logind.setLocked(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return events.session() && events.session()->locked; }, wait));
    logind.setActive(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return resigned.count() == 1; }, wait));
    logind.setActive(true);
    logind.setLocked(false);
    // Two separate messages bring these changes, so the condition waits until both have taken
    // effect. It also needs exactly one return to the console.
    EXPECT_TRUE(QTest::qWaitFor([&] { return returned.count() == 1 && !events.session()->locked; }, wait));
}

// The generator's text becomes part of the test name, where gtest allows only letters, digits and
// underscores; keep the names in that form.
INSTANTIATE_TEST_SUITE_P(Lookups, LogindSessionLookup,
                         ::testing::Values(LookupCase{"ByPid", FakeLogind::Lookup::byPid},
                                           LookupCase{"ThroughAuto", FakeLogind::Lookup::throughAuto},
                                           LookupCase{"UserDisplay", FakeLogind::Lookup::displayOnly}),
                         [](const auto& each) { return std::string(each.param.name); });

// A screen saver on the session bus, under the name and path each desktop uses.
class FakeScreenSaver {
public:
    // The interface string has three uses: it names the connection, it is the service name to own,
    // and it is the interface the signal is sent under.
    FakeScreenSaver(PrivateBus& bus, QString interface, QString path)
        : connection_(bus.connect(interface)), interface_(std::move(interface)), path_(std::move(path)) {
        object_ = std::make_unique<test::ScriptedBusObject>(
            QString(), [this](const QDBusMessage& message, const QDBusConnection& connection) {
                // Answers with the state at the time of the call, so a client that connects late
                // still learns that the saver is already active.
                if (message.member() != QLatin1String("GetActive")) return false;
                connection.send(message.createReply(active_));
                return true;
            });
        // The object goes up before the name is claimed, so a client that reacts to the name finds
        // something there to ask.
        connection_.registerVirtualObject(path_, object_.get());
        connection_.registerService(interface_);
    }
    void setActive(bool active) {
        // Stored before the signal goes out, so a GetActive that follows the signal agrees with
        // it.
        active_ = active;
        auto signal = QDBusMessage::createSignal(path_, interface_, QStringLiteral("ActiveChanged"));
        signal << active;
        connection_.send(signal);
    }

private:
    // Members are initialised in this order. The connection comes first because its initialiser
    // still reads the parameter that interface_ then moves from.
    QDBusConnection connection_;
    QString interface_;
    QString path_;
    bool active_ = false;
    std::unique_ptr<test::ScriptedBusObject> object_;
};

// False also when there is no session at all, so a wait for "unlocked" must test session() itself,
// as the one below does.
bool locked(const LogindSystemEvents& events) { return events.session() && events.session()->locked; }

// Lockers that never set logind's flag: the session's Lock signal, or a screen saver
// saying it is active, keeps the session locked until it is undone.
TEST(LogindSession, LockSignalsAndScreenSaversCountAsLocked) {
    PrivateBus system(QStringLiteral("system"));
    PrivateBus session;
    ASSERT_TRUE(system.isRunning() && session.isRunning());
    FakeLogind logind(system, FakeLogind::Lookup::byPid);
    FakeScreenSaver kde(session, QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/ScreenSaver"));
    FakeScreenSaver gnome(session, QStringLiteral("org.gnome.ScreenSaver"), QStringLiteral("/org/gnome/ScreenSaver"));
    // Set before the object under test exists, so the saver's state has to be asked for with
    // GetActive; the ActiveChanged signal has already gone by.
    gnome.setActive(true);
    LogindSystemEvents events(system.connect(QStringLiteral("app")), session.connect(QStringLiteral("app-session")),
                              ::getpid(), ::getuid());
    ASSERT_TRUE(QTest::qWaitFor([&] { return locked(events); }, wait)) << "a saver active at the start counts";
    gnome.setActive(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.session() && !events.session()->locked; }, wait));

    // `locked` is the state expected after `act`, given everything the earlier steps left in
    // force.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool locked;
    };
    // The sources add up. With both savers on, ending kde's leaves gnome's, so the session stays
    // locked until that ends too. The logind flag also undoes an earlier Lock signal: after "Lock
    // again" and the flag being set, clearing the flag alone unlocks.
    const std::vector<Step> steps = {
        {"Lock", [&] { logind.requestLock(true); }, true},
        {"Unlock", [&] { logind.requestLock(false); }, false},
        {"Lock again", [&] { logind.requestLock(true); }, true},
        {"the locker sets the flag", [&] { logind.setLocked(true); }, true},
        {"and clears it when it ends", [&] { logind.setLocked(false); }, false},
        {"a saver starts", [&] { kde.setActive(true); }, true},
        {"a second one", [&] { gnome.setActive(true); }, true},
        {"one of two ends", [&] { kde.setActive(false); }, true},
        {"both have ended", [&] { gnome.setActive(false); }, false},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_TRUE(QTest::qWaitFor([&] { return events.session() && events.session()->locked == step.locked; }, wait))
            << step.what;
    }
}

// The real login manager, in a login session of its own (scripts/logind-container runs
// it so, in a container booted from this machine's systemd): the flag a locker sets,
// and the Lock signal of one that never sets it.
TEST(RealLogind, FollowsEachWayALockerSaysSo) {
    // Opt-in, because the test really locks and unlocks the session it runs in. The variable only
    // has to be set; its value is not looked at.
    if (!qEnvironmentVariableIsSet("QUARNO_REAL_LOGIND")) GTEST_SKIP() << "needs a login session of its own";
    QDBusConnection system = QDBusConnection::systemBus();
    LogindSystemEvents events(system);
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.session().has_value(); }, wait)) << "no session found";
    EXPECT_FALSE(events.session()->locked);
    EXPECT_TRUE(events.session()->active);
    // The path the object found is used for the direct calls below, so they act on the very
    // session it follows.
    const QString path = events.sessionPath();
    auto idCall =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.login1"), path,
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    idCall << QStringLiteral("org.freedesktop.login1.Session") << QStringLiteral("Id");
    // Properties.Get wraps its value in a variant, hence the extra unwrapping. Each stage yields
    // an empty value if the one before has nothing to give, so a failed call ends as an empty id,
    // which the next check catches.
    const QString id = system.call(idCall).arguments().value(0).value<QDBusVariant>().variant().toString();
    ASSERT_FALSE(id.isEmpty());

    // A tool that cannot be started, or does not finish within ten seconds, counts as failed, like
    // one with a non-zero exit code.
    auto loginctl = [&](const char* verb) {
        QProcess tool;
        tool.start(QStringLiteral("loginctl"), {QString::fromLatin1(verb), id});
        return tool.waitForFinished(10000) && tool.exitCode() == 0;
    };
    // A blocking call. An error reply has a different message type and so gives false.
    auto hint = [&](bool locked) {
        auto call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.login1"), path,
                                                   QStringLiteral("org.freedesktop.login1.Session"),
                                                   QStringLiteral("SetLockedHint"));
        call << locked;
        return system.call(call).type() == QDBusMessage::ReplyMessage;
    };
    struct Step {
        const char* what;
        std::function<bool()> act;
        bool locked;
    };
    const std::vector<Step> steps = {
        {"loginctl lock-session", [&] { return loginctl("lock-session"); }, true},
        {"loginctl unlock-session", [&] { return loginctl("unlock-session"); }, false},
        {"the locked flag set", [&] { return hint(true); }, true},
        {"the locked flag cleared", [&] { return hint(false); }, false},
    };
    for (const Step& step : steps) {
        // Fatal, unlike the state check after it: if the action itself failed, the states expected
        // from the later steps would mean nothing.
        ASSERT_TRUE(step.act()) << step.what;
        EXPECT_TRUE(QTest::qWaitFor([&] { return events.session() && events.session()->locked == step.locked; }, wait))
            << step.what;
    }
}

TEST(LogindSession, StaysUnknownWithoutASessionOrALoginManager) {
    PrivateBus bus(QStringLiteral("system"));
    ASSERT_TRUE(bus.isRunning());
    {
        // The inner block ends this fake before the second half, so that `nobody` searches a bus
        // without a login manager.
        FakeLogind logind(bus, FakeLogind::Lookup::none);
        LogindSystemEvents events(bus.connect(QStringLiteral("app")));
        // A slow lookup must not pass for a failed one: its end is waited for.
        ASSERT_TRUE(QTest::qWaitFor([&] { return events.searchEnded(); }, wait));
        EXPECT_FALSE(events.session().has_value());
        EXPECT_TRUE(events.sessionPath().isEmpty());
    }
    LogindSystemEvents nobody(bus.connect(QStringLiteral("app2")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return nobody.searchEnded(); }, wait));
    EXPECT_FALSE(nobody.session().has_value());
}

TEST(LogindSession, SleepAndWakeArriveFromTheManager) {
    PrivateBus bus(QStringLiteral("system"));
    FakeLogind logind(bus, FakeLogind::Lookup::byPid);
    LogindSystemEvents events(bus.connect(QStringLiteral("app")));
    QSignalSpy sleeps(&events, &SystemEvents::willSleep);
    QSignalSpy wakes(&events, &SystemEvents::didWake);
    // Waiting for the session first means the sleep signals are sent to an object that is past its
    // lookup.
    ASSERT_TRUE(QTest::qWaitFor([&] { return events.session().has_value(); }, wait));
    logind.sleep(true);
    logind.sleep(false);
    // Sent back to back, the pair must still arrive as one sleep and one wake, neither merged nor
    // doubled.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sleeps.count() == 1 && wakes.count() == 1; }, wait));
}

} // namespace
} // namespace quarno
