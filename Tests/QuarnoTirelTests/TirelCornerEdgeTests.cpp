// Corners where the desktop watches the screen edge for us (KWin on Wayland), against a
// scripted KWin on a private session bus that runs the script's callback itself.

#include "QuarnoPlatform/Linux/KWinScreenEdgeReservation.h"
#include "QuarnoTestSupport/PrivateBus.h"
#include "QuarnoTirel/Shell/TirelHotCorners.h"

#include "ShellFakes.h"

#include <QCoreApplication>
#include <QDBusPendingCall>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace quarno {
namespace {

using namespace quarno::test;

// KWin's scripting interface: keeps the loaded script's text and, when asked to push the
// corner, makes the call the script names.
class FakeKWin {
public:
    explicit FakeKWin(PrivateBus& bus, const QString& name) : connection_(bus.connect(name)) {
        object_ =
            std::make_unique<ScriptedBusObject>(QString(), [this](const QDBusMessage& m, const QDBusConnection& c) {
                const QString member = m.member();
                if (member == QLatin1String("loadScript")) {
                    // The script arrives as a file path and is read at once, so the tests can look
                    // at its text later. A file that can't be opened leaves the text empty, and
                    // the start that follows then leaves running false.
                    QFile file(m.arguments().value(0).toString());
                    script = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
                    ++loads;
                    c.send(m.createReply(0));
                    return true;
                }
                if (member == QLatin1String("start")) {
                    running = !script.isEmpty();
                    c.send(m.createReply());
                    return true;
                }
                if (member == QLatin1String("unloadScript")) {
                    // Counted even when nothing is loaded, so the totals of 1 and 2 that the first
                    // test expects also rule out a stray unload.
                    ++unloads;
                    running = false;
                    script.clear();
                    c.send(m.createReply(true));
                    return true;
                }
                return false;
            });
        // The object is in place before the name is taken, so a client that waits for org.kde.KWin
        // to appear finds it answering.
        connection_.registerVirtualObject(QStringLiteral("/Scripting"), object_.get());
        connection_.registerService(QStringLiteral("org.kde.KWin"));
    }

    // What the script's edge callback does when the pointer pushes into the corner.
    void push() { push(connection_); }
    void push(QDBusConnection& from) {
        // Captures service, path, interface and method, in the order createMethodCall takes them.
        // The bracket must close right after the fourth string: a script that passes further
        // arguments no longer matches, and pushes then do nothing.
        static const QRegularExpression call(
            QStringLiteral(R"re(callDBus\("([^"]+)", "([^"]+)", "([^"]+)", "([^"]+)"\))re"));
        const auto match = call.match(script);
        // A push without a running script is dropped silently, so a test that expects no
        // activation must first see running turn true, or it would pass for the wrong reason.
        if (!running || !match.hasMatch()) return;
        // Sent without waiting for the answer, because the receiver lives in this same thread and
        // needs the event loop to turn before it can reply.
        from.asyncCall(
            QDBusMessage::createMethodCall(match.captured(1), match.captured(2), match.captured(3), match.captured(4)));
    }

    QString script;
    bool running = false;
    int loads = 0;
    int unloads = 0;

private:
    QDBusConnection connection_;
    std::unique_ptr<ScriptedBusObject> object_;
};

// Member order matters: the bus comes first and goes last, the fake desktop is up before the
// reservation connects, and the corners, which keep a pointer to the reservation, are destroyed
// before it.
struct EdgeFixture : ::testing::Test, CornerSurroundings {
    PrivateBus bus;
    QTemporaryDir scripts;
    FakeKWin kwin{bus, QStringLiteral("kwin")};
    KWinScreenEdgeReservation edges{bus.connect(QStringLiteral("app")), scripts.path()};
    TirelHotCorners corners{settings.store, desktop, system, pointer, clock};
    int activations = 0;

    EdgeFixture() {
        // With no global pointer to poll, the corners can be available only through the screen
        // edges, which are therefore handed over before start.
        pointer.global = false;
        corners.onActivate = [this] { ++activations; };
        corners.setScreenEdges(&edges);
        corners.start();
    }
    void set(const QString& key, const QVariant& value) {
        settings.store.setValue(key, value);
        QCoreApplication::processEvents();
    }
    // Runs the event loop until the condition holds and returns false after five seconds. Both
    // ends of the bus are served from this loop, so a plain sleep would never see progress.
    bool settle(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 5000); }
};

TEST_F(EdgeFixture, TheChosenCornerIsReservedWhileOnAndEachPushOpens) {
    EXPECT_TRUE(corners.available());
    EXPECT_EQ(corners.status(), QString()) << "no unavailability with the desktop watching the edge";
    // Gives an unwanted load time to cross the bus before the count is read.
    QTest::qWait(100);
    EXPECT_EQ(kwin.loads, 0) << "nothing is reserved while the feature is off";

    set(TirelHotCorners::enabledKey, true);
    ASSERT_TRUE(settle([&] { return kwin.running; }));
    EXPECT_TRUE(kwin.script.contains(QStringLiteral("KWin.ElectricTopRight")));
    kwin.push();
    ASSERT_TRUE(settle([&] { return activations == 1; }));

    set(TirelHotCorners::cornerKey, QStringLiteral("bl"));
    // Right after the change the old script may still be running, so running alone would be true
    // too early; the new corner's name has to be in the text as well.
    ASSERT_TRUE(settle([&] { return kwin.running && kwin.script.contains(QStringLiteral("ElectricBottomLeft")); }));
    EXPECT_EQ(kwin.unloads, 1);

    set(TirelHotCorners::enabledKey, false);
    ASSERT_TRUE(settle([&] { return kwin.unloads == 2 && !kwin.running; }));
}

TEST_F(EdgeFixture, PushesWhileLockedOrFromAnotherProgramNeverOpen) {
    set(TirelHotCorners::enabledKey, true);
    ASSERT_TRUE(settle([&] { return kwin.running; }));
    system.setSession(SystemEvents::Session{true, true});
    kwin.push();
    // An activation that must not happen can't be waited for, so this lets a fixed time pass in
    // which it would have arrived.
    QTest::qWait(200);
    EXPECT_EQ(activations, 0);

    system.setSession(SystemEvents::Session{false, true});
    // Makes exactly the call the script names, so the sender's bus name is the only thing that
    // tells it from KWin.
    QDBusConnection stranger = bus.connect(QStringLiteral("stranger"));
    kwin.push(stranger);
    QTest::qWait(200);
    EXPECT_EQ(activations, 0) << "only KWin reports the corner";

    // The reading changes without a refresh, so the conflict has to be noticed when the push comes
    // in.
    desktop.reading = DesktopCornerSettings::CornerAction{2, 0};
    kwin.push();
    ASSERT_TRUE(settle([&] { return corners.status() == TirelHotCorners::pausedText(); }));
    EXPECT_EQ(activations, 0);
}

TEST(KWinCornerScript, NamesTheEdgeAndOnlyAUniqueBusName) {
    const QString script = KWinScreenEdgeReservation::script(QStringLiteral("tl"), QStringLiteral(":1.42"));
    EXPECT_TRUE(script.contains(QStringLiteral("registerScreenEdge(KWin.ElectricTopLeft")));
    EXPECT_TRUE(script.contains(QStringLiteral("callDBus(\":1.42\"")));
    // An unknown corner gives an empty script instead of falling back to a default. The bus name
    // is written between quotes in the script text, so anything but a unique name such as :1.42 is
    // refused in the same way.
    EXPECT_EQ(KWinScreenEdgeReservation::script(QStringLiteral("xx"), QStringLiteral(":1.42")), QString());
    EXPECT_EQ(KWinScreenEdgeReservation::script(QStringLiteral("tl"), QStringLiteral("\"); evil(); (\"")), QString());
}

} // namespace
} // namespace quarno
