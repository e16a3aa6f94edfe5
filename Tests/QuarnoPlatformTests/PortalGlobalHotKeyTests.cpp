/*
 * Checks the global shortcut obtained from the desktop portal, and the move to another way when
 * the portal is absent or makes no session. A fake portal on a private bus answers over D-Bus and
 * records sessions, binds and closes, which the tests read directly, while the hot key under test
 * reports through Qt signals. Registering only starts an exchange of messages, so a test has to
 * wait in the event loop before it looks at either side. The fixture's tests run once for each way
 * a portal may register shortcuts; refusal, bus activation and fallback have tests of their own.
 */
#include "QuarnoPlatform/Linux/FallbackGlobalHotKey.h"
#include "QuarnoPlatform/Linux/PortalGlobalHotKey.h"
#include "QuarnoTestSupport/PrivateBus.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace quarno::test {
namespace {

// One entry in the portal's shortcut lists, the D-Bus structure (sa{sv}). The order of the fields
// is the order on the wire.
struct Shortcut {
    QString id;
    QVariantMap properties;
};
// The structure markers make the two fields one D-Bus value. Writing and reading must keep the
// same field order, or the lists no longer decode.
QDBusArgument& operator<<(QDBusArgument& a, const Shortcut& s) {
    a.beginStructure();
    a << s.id << s.properties;
    a.endStructure();
    return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, Shortcut& s) {
    a.beginStructure();
    a >> s.id >> s.properties;
    a.endStructure();
    return a;
}

} // namespace
} // namespace quarno::test

// The macro specialises a Qt template and has to stand outside any namespace, which is why the
// namespaces are closed above and opened again below.
Q_DECLARE_METATYPE(quarno::test::Shortcut)

namespace quarno::test {
namespace {

const QString portalName = QStringLiteral("org.freedesktop.portal.Desktop");
// Also the prefix of the request and session paths that the fake builds.
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

// The desktop portal's global shortcuts, recording what it is asked. It answers each
// request through its Request object, as the portal does, and hands the session
// handle back as text. As KDE Plasma 5.27's back end, it registers only the shortcuts
// a session is created with, and each bind opens the desktop's settings and answers
// with an empty list; as others, it registers what is bound.
class FakeShortcutPortal {
public:
    // Decides which call fills a session's shortcuts: the "shortcuts" option of CreateSession, or
    // the list given to BindShortcuts.
    enum class Registers { fromCreateSession, fromBind };

    // With `present` false everything is set up except the bus name, so a test can choose the
    // moment with appear().
    explicit FakeShortcutPortal(PrivateBus& bus, Registers registers = Registers::fromBind, bool present = true)
        : bus_(bus), connection_(bus.connect(QStringLiteral("portal"))), registers_(registers) {
        // QtDBus can put these into a message only once they are registered, and the list counts
        // as a type of its own beside its element.
        qDBusRegisterMetaType<Shortcut>();
        qDBusRegisterMetaType<QList<Shortcut>>();
        object_ = std::make_unique<ScriptedBusObject>(
            QString(), [this](const QDBusMessage& m, const QDBusConnection& c) { return handle(m, c); });
        // SubPath makes calls to the paths underneath arrive here too. Close needs that, since it
        // is sent to a session's own path.
        connection_.registerVirtualObject(portalPath, object_.get(), QDBusConnection::SubPath);
        if (present) appear();
    }
    // The name must match the one used in the constructor. This runs before the members are
    // destroyed, so the connection is dropped while the object that serves it still exists.
    ~FakeShortcutPortal() { bus_.disconnect(QStringLiteral("portal")); }

    void appear() { connection_.registerService(portalName); }
    // Gives up only the name; connection and object remain, so appear() can bring the portal back.
    // The sessions have to go as well: a client returning with the same token gets the same
    // session path, which CreateSession would otherwise refuse as still open.
    void vanish() {
        connection_.unregisterService(portalName);
        registered.clear();
    }

    // Does not look at `registered`, so a test can also announce a foreign session, an unknown id
    // or a session already closed.
    void activate(const QString& session, const QString& id) {
        auto signal = QDBusMessage::createSignal(portalPath, shortcutsInterface, QStringLiteral("Activated"));
        signal << QVariant::fromValue(QDBusObjectPath(session)) << id << qulonglong(1) << QVariantMap();
        connection_.send(signal);
    }

    // Response codes to give, read when the call arrives, so set them before the key is
    // registered. Zero accepts. bindAnswer matters only with Registers::fromBind.
    uint createAnswer = 0;
    uint bindAnswer = 0;
    // Counts accepted sessions only; refused requests return before it is raised.
    int sessionsCreated = 0;
    // Raised by each BindShortcuts under Registers::fromCreateSession, where a bind would put a
    // settings window before the user.
    int settingsOpened = 0;
    QStringList sessionTokens;
    QStringList closed;
    // Each open session's shortcuts: id and trigger.
    QMap<QString, QList<QPair<QString, QString>>> registered;
    // id and preferred trigger of each bind.
    QList<QPair<QString, QString>> binds;

private:
    // A missing list gives an empty result, so a session created without the "shortcuts" option
    // registers nothing. An entry without a preferred trigger is kept with an empty one.
    static QList<QPair<QString, QString>> triggers(const QVariant& list) {
        QList<QPair<QString, QString>> result;
        for (const auto& s : qdbus_cast<QList<Shortcut>>(list))
            result << qMakePair(s.id, s.properties.value(QStringLiteral("preferred_trigger")).toString());
        return result;
    }
    // The trigger goes back under another key than it came in: asked for as preferred_trigger,
    // reported as trigger_description.
    static QVariant described(const QList<QPair<QString, QString>>& shortcuts) {
        QList<Shortcut> list;
        for (const auto& [id, trigger] : shortcuts)
            list << Shortcut{id, {{QStringLiteral("trigger_description"), trigger}}};
        return QVariant::fromValue(list);
    }

    // Returns true when the call has been answered here and false for any member it does not know.
    bool handle(const QDBusMessage& message, const QDBusConnection& connection) {
        const auto arguments = message.arguments();
        // Turns the caller's unique bus name into a path element: ":1.42" loses its colon and
        // becomes "1_42".
        QString sender = message.service().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
        // Sends two messages: the method reply with the path of the Request object, then at once
        // the Response signal from that path with the code and results. The path consists of the
        // caller's name and its own handle_token, so the caller can work it out beforehand and
        // listen before the reply comes.
        auto answer = [&](const QVariantMap& options, uint code, const QVariantMap& results) {
            const QString request =
                portalPath +
                QStringLiteral("/request/%1/%2").arg(sender, options.value(QStringLiteral("handle_token")).toString());
            connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
            auto response = QDBusMessage::createSignal(request, QStringLiteral("org.freedesktop.portal.Request"),
                                                       QStringLiteral("Response"));
            response << code << results;
            connection.send(response);
            return true;
        };
        const QString member = message.member();
        if (member == QLatin1String("CreateSession")) {
            const auto options = qdbus_cast<QVariantMap>(arguments.value(0));
            if (createAnswer != 0) return answer(options, createAnswer, {});
            const QString token = options.value(QStringLiteral("session_handle_token")).toString();
            // The same client with the same token always gets the same path, so a client that
            // reuses its token must have closed the old session first.
            const QString session = portalPath + QStringLiteral("/session/%1/%2").arg(sender, token);
            // The portal refuses a second session under a path that is still open.
            if (registered.contains(session)) return answer(options, 2, {});
            ++sessionsCreated;
            sessionTokens << token;
            // The key is entered even with an empty list, because being in `registered` is what
            // makes a session count as open.
            registered[session] = registers_ == Registers::fromCreateSession
                                      ? triggers(options.value(QStringLiteral("shortcuts")))
                                      : QList<QPair<QString, QString>>();
            return answer(options, 0, {{QStringLiteral("session_handle"), session}});
        }
        // Lets a client see what a session already holds without a bind, which under
        // Registers::fromCreateSession would open the settings.
        if (member == QLatin1String("ListShortcuts")) {
            const QString session = arguments.value(0).value<QDBusObjectPath>().path();
            if (!registered.contains(session)) return answer(qdbus_cast<QVariantMap>(arguments.value(1)), 2, {});
            return answer(qdbus_cast<QVariantMap>(arguments.value(1)), 0,
                          {{QStringLiteral("shortcuts"), described(registered.value(session))}});
        }
        if (member == QLatin1String("BindShortcuts")) {
            const QString session = arguments.value(0).value<QDBusObjectPath>().path();
            const auto asked = triggers(arguments.value(1));
            // Recorded before the mode or the answer is considered, so binds that register nothing
            // are listed too.
            binds << asked;
            // The position of the options differs by call: fourth argument here, first for
            // CreateSession, second for ListShortcuts.
            const auto options = qdbus_cast<QVariantMap>(arguments.value(3));
            if (registers_ == Registers::fromCreateSession) {
                ++settingsOpened;
                return answer(options, 0, {{QStringLiteral("shortcuts"), described({})}});
            }
            // A refused bind leaves its session open and empty, so closing it is up to the client.
            // The answer lists the shortcuts asked for even then; only the code tells success from
            // refusal.
            if (bindAnswer == 0) registered[session] = asked;
            return answer(options, bindAnswer, {{QStringLiteral("shortcuts"), described(asked)}});
        }
        // The interface is compared too, since the portal's Request objects also have a Close.
        // This call gets a plain reply, without a Request of its own.
        if (member == QLatin1String("Close") &&
            message.interface() == QLatin1String("org.freedesktop.portal.Session")) {
            closed << message.path();
            registered.remove(message.path());
            connection.send(message.createReply());
            return true;
        }
        return false;
    }

    // Used again in the destructor, so the bus must outlive the fake.
    PrivateBus& bus_;
    QDBusConnection connection_;
    Registers registers_;
    std::unique_ptr<ScriptedBusObject> object_;
};

constexpr int wait = 5000;
using Registers = FakeShortcutPortal::Registers;

struct PortalCase {
    const char* name;
    Registers registers;
};

// Both kinds of portal: what the app sees must not depend on which way it registers.
struct PortalFixture : ::testing::TestWithParam<PortalCase> {
    // The order of these members matters: the bus has to exist before the portal, the portal holds
    // its name before the hot key connects, and the spies are in place before a test body
    // registers a key.
    PrivateBus bus;
    FakeShortcutPortal portal{bus, GetParam().registers};
    PortalGlobalHotKey hotKey{bus.connect(QStringLiteral("app"))};
    QSignalSpy presses{&hotKey, &GlobalHotKey::pressed};
    QSignalSpy failures{&hotKey, &GlobalHotKey::registrationFailed};
    QSignalSpy losses{&hotKey, &GlobalHotKey::handlerLost};
    QSignalSpy restored{&hotKey, &GlobalHotKey::registrationRestored};

    bool bound() {
        return QTest::qWaitFor([&] { return hotKey.isBound(); }, wait);
    }
    // value() gives an empty list for a session the portal does not know, without adding an entry
    // that would make it look open.
    QList<QPair<QString, QString>> shortcuts() { return portal.registered.value(hotKey.sessionPath()); }
};

TEST_P(PortalFixture, RegistersInOneSessionWithoutOpeningSettingsAndDeliversItsOwnActivations) {
    ASSERT_TRUE(bus.isRunning());
    EXPECT_TRUE(hotKey.handlerInstalled());
    // Zero says only that the request was taken on. Whether the portal agreed shows later, in
    // bound().
    EXPECT_EQ(hotKey.registerKey(GlobalHotKey::Key::p), 0);
    ASSERT_TRUE(bound());
    EXPECT_EQ(shortcuts(), (QList<QPair<QString, QString>>{
                               qMakePair(QStringLiteral("toggle-overlay"), QStringLiteral("CTRL+ALT+LOGO+p"))}));
    EXPECT_EQ(portal.sessionsCreated, 1);
    EXPECT_EQ(portal.settingsOpened, 0) << "no settings window the user did not ask for";
    EXPECT_EQ(portal.sessionTokens, QStringList{PortalGlobalHotKey::sessionToken});
    // The two activations that are not the app's go out first on the same connection, and D-Bus
    // keeps that order. Once the third has been delivered, the others have had their chance to be
    // counted.
    portal.activate(hotKey.sessionPath(), QStringLiteral("other"));
    portal.activate(portalPath + QStringLiteral("/session/someone/else"), QStringLiteral("toggle-overlay"));
    portal.activate(hotKey.sessionPath(), QStringLiteral("toggle-overlay"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return presses.count() == 1; }, wait));
    // The wait above ends at the first press; this pause lets a surplus one come in before the
    // count is checked again.
    QTest::qWait(50);
    EXPECT_EQ(presses.count(), 1);
    EXPECT_EQ(failures.count(), 0);
}

TEST_P(PortalFixture, AnotherKeyReplacesTheSessionUnderTheSameTokenAndOffClosesIt) {
    hotKey.registerKey(GlobalHotKey::Key::p);
    // Changed again while the portal is still thinking: one session at a time, the last
    // key wins.
    hotKey.unregisterKey();
    hotKey.registerKey(GlobalHotKey::Key::m);
    hotKey.unregisterKey();
    hotKey.registerKey(GlobalHotKey::Key::space);
    ASSERT_TRUE(bound());
    EXPECT_EQ(shortcuts().value(0).second, QStringLiteral("CTRL+ALT+LOGO+space"));
    EXPECT_EQ(portal.registered.size(), 1);
    // Compares with a list of equal length filled with the one token, so it holds however many
    // sessions the quick changes led to.
    EXPECT_EQ(portal.sessionTokens, QStringList(portal.sessionTokens.size(), PortalGlobalHotKey::sessionToken))
        << "the desktop files the shortcut under the same name every time";
    // Kept from before the key is given up, as the checks below still need the closed session's
    // path.
    const QString session = hotKey.sessionPath();

    hotKey.unregisterKey();
    EXPECT_TRUE(QTest::qWaitFor([&] { return portal.registered.isEmpty(); }, wait));
    EXPECT_EQ(portal.closed.constLast(), session);
    // An activation that comes after the close must not count as a press.
    portal.activate(session, QStringLiteral("toggle-overlay"));
    QTest::qWait(50);
    EXPECT_EQ(presses.count(), 0);
    EXPECT_EQ(portal.settingsOpened, 0);
}

TEST_P(PortalFixture, AVanishedPortalIsReportedAndBoundAgainWhenItReturns) {
    hotKey.registerKey(GlobalHotKey::Key::p);
    ASSERT_TRUE(bound());
    portal.vanish();
    ASSERT_TRUE(QTest::qWaitFor([&] { return losses.count() == 1; }, wait));
    EXPECT_TRUE(hotKey.sessionPath().isEmpty());
    portal.appear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return restored.count() == 1; }, wait));
    // One session from before and one from after; the test did not call registerKey a second time,
    // so the hot key bound again by itself.
    EXPECT_EQ(portal.sessionsCreated, 2);
    portal.activate(hotKey.sessionPath(), QStringLiteral("toggle-overlay"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return presses.count() == 1; }, wait));
}

INSTANTIATE_TEST_SUITE_P(Portals, PortalFixture,
                         ::testing::Values(PortalCase{"RegisteringFromCreateSession", Registers::fromCreateSession},
                                           PortalCase{"RegisteringFromBind", Registers::fromBind}),
                         [](const auto& each) { return std::string(each.param.name); });

TEST(PortalRefusal, ARefusedBindIsAFailureWithTheResponseCodeAndLeavesNoSession) {
    PrivateBus bus;
    FakeShortcutPortal portal(bus);
    // Takes effect because the fake registers from binds by default; the session is created
    // normally and only the bind is turned down.
    portal.bindAnswer = 1;
    PortalGlobalHotKey hotKey(bus.connect(QStringLiteral("app")));
    QSignalSpy failures(&hotKey, &GlobalHotKey::registrationFailed);
    EXPECT_EQ(hotKey.registerKey(GlobalHotKey::Key::m), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return failures.count() == 1; }, wait));
    // The signal's first argument is the code from the portal's Response, passed on unchanged.
    EXPECT_EQ(failures.at(0).at(0).toInt(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return portal.registered.isEmpty() && hotKey.sessionPath().isEmpty(); }, wait))
        << "the refused session is closed";
    EXPECT_EQ(portal.sessionsCreated, 1) << "a refusal is not asked again by itself";
}

// The first call starts the portal, as the session bus does for a portal installed but
// not running: its name appears while that call waits.
TEST(PortalActivation, APortalThatTheFirstCallStartsGetsOneSession) {
    // The process id in the name keeps test programs running side by side from sharing the file.
    const QString started =
        QDir::temp().filePath(QStringLiteral("quarno-portal-%1").arg(QCoreApplication::applicationPid()));
    // The command the bus starts for the portal's name only notes its process id and waits; it
    // never claims the name. `exec` puts sleep in the shell's place under the same id, so the
    // noted number is still the process to end.
    PrivateBus bus(QStringLiteral("session"),
                   {{portalName, QStringLiteral("/bin/sh -c \"echo $$ > %1; exec sleep 120\"").arg(started)}});
    ASSERT_TRUE(bus.isRunning());
    FakeShortcutPortal portal(bus, Registers::fromCreateSession, false);
    PortalGlobalHotKey hotKey(bus.connect(QStringLiteral("app")));
    hotKey.registerKey(GlobalHotKey::Key::p);
    QFile pidFile(started);
    // Waits for content, not just for the file, because the shell creates it before echo has
    // written the id.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pidFile.size() > 0; }, wait)) << "the bus started no portal";
    // The fake now takes the name the started command was meant to claim, and the waiting call can
    // go through.
    portal.appear();
    EXPECT_TRUE(QTest::qWaitFor([&] { return hotKey.isBound(); }, wait));
    // Time for a second session to show up, in case both the waiting call and the name's
    // appearance led to one.
    QTest::qWait(100);
    EXPECT_EQ(portal.sessionsCreated, 1);
    EXPECT_EQ(portal.registered.size(), 1);
    pidFile.open(QIODevice::ReadOnly);
    // An unreadable id converts to 0, and kill() with 0 would signal this whole process group,
    // hence the check.
    if (const qint64 pid = pidFile.readAll().trimmed().toLongLong(); pid > 0) ::kill(static_cast<pid_t>(pid), SIGTERM);
    pidFile.remove();
}

// The other way in, scripted.
struct RecordingHotKey final : GlobalHotKey {
    // What handlerInstalled() answers. False plays a system where this way does not work either.
    bool installed = true;
    // Holds each key passed to registerKey, in order; unregisterKey leaves it alone.
    std::vector<Key> keys;
    bool handlerInstalled() const override { return installed; }
    int registerKey(Key key) override {
        keys.push_back(key);
        return 0;
    }
    void unregisterKey() override {}
    void removeHandler() override {}
};

TEST(PortalFallback, WithoutThePortalTheKeyMovesToTheOtherWay) {
    PrivateBus bus;
    auto fallback = std::make_unique<RecordingHotKey>();
    // Ownership moves to the hot key two lines on; this pointer stays valid only as long as that
    // object lives.
    RecordingHotKey* other = fallback.get();
    FallbackGlobalHotKey hotKey(std::make_unique<PortalGlobalHotKey>(bus.connect(QStringLiteral("app"))),
                                std::move(fallback));
    // Still zero although no portal is there, because its absence is found out only later, when
    // the key moves over.
    EXPECT_EQ(hotKey.registerKey(GlobalHotKey::Key::m), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hotKey.usesPortal(); }, wait));
    EXPECT_EQ(other->keys, std::vector<GlobalHotKey::Key>{GlobalHotKey::Key::m});
    EXPECT_EQ(hotKey.reach(), GlobalHotKey::Reach::focusedWindows);
}

// KDE's back end under GNOME, both installed: the portal runs but makes no session.
TEST(PortalFallback, APortalRefusingSessionsCountsAsNone) {
    PrivateBus bus;
    FakeShortcutPortal portal(bus);
    // The name is on the bus but CreateSession is refused, so the absence of a portal cannot be
    // what triggers the move.
    portal.createAnswer = 2;
    auto fallback = std::make_unique<RecordingHotKey>();
    RecordingHotKey* other = fallback.get();
    FallbackGlobalHotKey hotKey(std::make_unique<PortalGlobalHotKey>(bus.connect(QStringLiteral("app"))),
                                std::move(fallback));
    QSignalSpy failures(&hotKey, &GlobalHotKey::registrationFailed);
    // Before a key is registered the portal has refused nothing yet, so the wider reach is still
    // reported.
    EXPECT_EQ(hotKey.reach(), GlobalHotKey::Reach::everywhere);
    hotKey.registerKey(GlobalHotKey::Key::p);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hotKey.usesPortal(); }, wait));
    EXPECT_EQ(other->keys, std::vector<GlobalHotKey::Key>{GlobalHotKey::Key::p});
    EXPECT_EQ(hotKey.reach(), GlobalHotKey::Reach::focusedWindows);
    // The refusal is not passed on as a failure, because the other way has taken the key.
    EXPECT_EQ(failures.count(), 0);
}

TEST(PortalFallback, WithNeitherWayTheReasonIsGiven) {
    PrivateBus bus;
    auto fallback = std::make_unique<RecordingHotKey>();
    // Set while the test still owns the object, so the hot key finds it unavailable from the
    // start.
    fallback->installed = false;
    FallbackGlobalHotKey hotKey(std::make_unique<PortalGlobalHotKey>(bus.connect(QStringLiteral("app"))),
                                std::move(fallback));
    QSignalSpy losses(&hotKey, &GlobalHotKey::handlerLost);
    hotKey.registerKey(GlobalHotKey::Key::p);
    ASSERT_TRUE(QTest::qWaitFor([&] { return losses.count() == 1; }, wait));
    EXPECT_FALSE(hotKey.handlerInstalled());
    EXPECT_EQ(hotKey.reach(), GlobalHotKey::Reach::nowhere);
}

} // namespace
} // namespace quarno::test
