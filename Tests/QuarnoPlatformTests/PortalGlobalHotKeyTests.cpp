#include "QuarnoPlatform/Linux/FallbackGlobalHotKey.h"
#include "QuarnoPlatform/Linux/PortalGlobalHotKey.h"
#include "QuarnoTestSupport/PrivateBus.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace quarno::test {
namespace {

struct Shortcut {
    QString id;
    QVariantMap properties;
};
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

Q_DECLARE_METATYPE(quarno::test::Shortcut)

namespace quarno::test {
namespace {

const QString portalName = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

// The desktop portal's global shortcuts, recording what it is asked. It answers each
// request through its Request object, as the portal does, and hands the session
// handle back as text.
class FakeShortcutPortal {
public:
    explicit FakeShortcutPortal(PrivateBus& bus) : bus_(bus), connection_(bus.connect(QStringLiteral("portal"))) {
        qDBusRegisterMetaType<Shortcut>();
        qDBusRegisterMetaType<QList<Shortcut>>();
        object_ = std::make_unique<ScriptedBusObject>(
            QString(), [this](const QDBusMessage& m, const QDBusConnection& c) { return handle(m, c); });
        connection_.registerVirtualObject(portalPath, object_.get(), QDBusConnection::SubPath);
        appear();
    }
    ~FakeShortcutPortal() { bus_.disconnect(QStringLiteral("portal")); }

    void appear() { connection_.registerService(portalName); }
    void vanish() {
        connection_.unregisterService(portalName);
        openSessions.clear();
    }

    void activate(const QString& session, const QString& id) {
        auto signal = QDBusMessage::createSignal(portalPath, shortcutsInterface, QStringLiteral("Activated"));
        signal << QVariant::fromValue(QDBusObjectPath(session)) << id << qulonglong(1) << QVariantMap();
        connection_.send(signal);
    }

    uint bindAnswer = 0;
    int sessionsCreated = 0;
    QStringList openSessions;
    QStringList closed;
    // id and preferred trigger of each bind.
    QList<QPair<QString, QString>> binds;

private:
    bool handle(const QDBusMessage& message, const QDBusConnection& connection) {
        const auto arguments = message.arguments();
        QString sender = message.service().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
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
        if (message.member() == QLatin1String("CreateSession")) {
            const auto options = qdbus_cast<QVariantMap>(arguments.value(0));
            const QString session =
                portalPath + QStringLiteral("/session/%1/%2")
                                 .arg(sender, options.value(QStringLiteral("session_handle_token")).toString());
            ++sessionsCreated;
            openSessions << session;
            return answer(options, 0, {{QStringLiteral("session_handle"), session}});
        }
        if (message.member() == QLatin1String("BindShortcuts")) {
            const auto shortcuts = qdbus_cast<QList<Shortcut>>(arguments.value(1));
            for (const auto& s : shortcuts)
                binds << qMakePair(s.id, s.properties.value(QStringLiteral("preferred_trigger")).toString());
            QList<Shortcut> bound;
            for (const auto& s : shortcuts)
                bound << Shortcut{s.id, {{QStringLiteral("trigger_description"), QStringLiteral("Ctrl+Alt+Super+P")}}};
            return answer(qdbus_cast<QVariantMap>(arguments.value(3)), bindAnswer,
                          {{QStringLiteral("shortcuts"), QVariant::fromValue(bound)}});
        }
        if (message.member() == QLatin1String("Close") &&
            message.interface() == QLatin1String("org.freedesktop.portal.Session")) {
            closed << message.path();
            openSessions.removeAll(message.path());
            connection.send(message.createReply());
            return true;
        }
        return false;
    }

    PrivateBus& bus_;
    QDBusConnection connection_;
    std::unique_ptr<ScriptedBusObject> object_;
};

constexpr int wait = 5000;

struct PortalFixture : ::testing::Test {
    PrivateBus bus;
    FakeShortcutPortal portal{bus};
    PortalGlobalHotKey hotKey{bus.connect(QStringLiteral("app"))};
    QSignalSpy presses{&hotKey, &GlobalHotKey::pressed};
    QSignalSpy failures{&hotKey, &GlobalHotKey::registrationFailed};
    QSignalSpy losses{&hotKey, &GlobalHotKey::handlerLost};
    QSignalSpy restored{&hotKey, &GlobalHotKey::registrationRestored};

    bool bound() {
        return QTest::qWaitFor([&] { return !hotKey.sessionPath().isEmpty() && !portal.binds.isEmpty(); }, wait);
    }
};

TEST_F(PortalFixture, BindsAndDeliversActivationsOfItsOwnSessionOnly) {
    ASSERT_TRUE(bus.isRunning());
    EXPECT_TRUE(hotKey.handlerInstalled());
    EXPECT_EQ(hotKey.registerKey(GlobalHotKey::Key::p), 0);
    ASSERT_TRUE(bound());
    EXPECT_EQ(portal.binds.value(0), qMakePair(QStringLiteral("toggle-overlay"), QStringLiteral("CTRL+ALT+LOGO+p")));
    portal.activate(hotKey.sessionPath(), QStringLiteral("other"));
    portal.activate(portalPath + QStringLiteral("/session/someone/else"), QStringLiteral("toggle-overlay"));
    portal.activate(hotKey.sessionPath(), QStringLiteral("toggle-overlay"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return presses.count() == 1; }, wait));
    QTest::qWait(50);
    EXPECT_EQ(presses.count(), 1);
    EXPECT_EQ(failures.count(), 0);
}

TEST_F(PortalFixture, AnotherKeyBindsInANewSessionAndOffClosesIt) {
    hotKey.registerKey(GlobalHotKey::Key::p);
    ASSERT_TRUE(bound());
    const QString first = hotKey.sessionPath();
    hotKey.registerKey(GlobalHotKey::Key::space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return portal.binds.size() == 2 && !hotKey.sessionPath().isEmpty(); }, wait));
    EXPECT_EQ(portal.binds.value(1).second, QStringLiteral("CTRL+ALT+LOGO+space"));
    EXPECT_EQ(portal.closed, QStringList{first});
    const QString second = hotKey.sessionPath();
    EXPECT_NE(second, first);

    hotKey.unregisterKey();
    EXPECT_TRUE(QTest::qWaitFor([&] { return portal.closed.size() == 2; }, wait));
    EXPECT_EQ(portal.closed.value(1), second);
    EXPECT_TRUE(portal.openSessions.isEmpty());
    portal.activate(second, QStringLiteral("toggle-overlay"));
    QTest::qWait(50);
    EXPECT_EQ(presses.count(), 0);
}

TEST_F(PortalFixture, ARefusedBindIsAFailureWithTheResponseCode) {
    portal.bindAnswer = 1;
    EXPECT_EQ(hotKey.registerKey(GlobalHotKey::Key::m), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return failures.count() == 1; }, wait));
    EXPECT_EQ(failures.at(0).at(0).toInt(), 1);
    EXPECT_TRUE(hotKey.sessionPath().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return portal.openSessions.isEmpty(); }, wait))
        << "the refused session is closed";
}

TEST_F(PortalFixture, AVanishedPortalIsReportedAndBoundAgainWhenItReturns) {
    hotKey.registerKey(GlobalHotKey::Key::p);
    ASSERT_TRUE(bound());
    portal.vanish();
    ASSERT_TRUE(QTest::qWaitFor([&] { return losses.count() == 1; }, wait));
    EXPECT_TRUE(hotKey.sessionPath().isEmpty());
    portal.appear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return restored.count() == 1; }, wait));
    EXPECT_EQ(portal.sessionsCreated, 2);
    EXPECT_EQ(portal.binds.size(), 2);
    portal.activate(hotKey.sessionPath(), QStringLiteral("toggle-overlay"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return presses.count() == 1; }, wait));
}

// The other way in, scripted.
struct RecordingHotKey final : GlobalHotKey {
    bool installed = true;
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
    RecordingHotKey* other = fallback.get();
    FallbackGlobalHotKey hotKey(std::make_unique<PortalGlobalHotKey>(bus.connect(QStringLiteral("app"))),
                                std::move(fallback));
    EXPECT_EQ(hotKey.registerKey(GlobalHotKey::Key::m), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hotKey.usesPortal(); }, wait));
    EXPECT_EQ(other->keys, std::vector<GlobalHotKey::Key>{GlobalHotKey::Key::m});
    EXPECT_TRUE(hotKey.unavailableReason().isEmpty());
}

TEST(PortalFallback, WithNeitherWayTheReasonIsGiven) {
    PrivateBus bus;
    auto fallback = std::make_unique<RecordingHotKey>();
    fallback->installed = false;
    FallbackGlobalHotKey hotKey(std::make_unique<PortalGlobalHotKey>(bus.connect(QStringLiteral("app"))),
                                std::move(fallback));
    QSignalSpy losses(&hotKey, &GlobalHotKey::handlerLost);
    hotKey.registerKey(GlobalHotKey::Key::p);
    ASSERT_TRUE(QTest::qWaitFor([&] { return losses.count() == 1; }, wait));
    EXPECT_FALSE(hotKey.handlerInstalled());
    EXPECT_TRUE(hotKey.unavailableReason().contains(QStringLiteral("no global shortcuts")));
}

} // namespace
} // namespace quarno::test
