/*
 * Checks how the Linux corner settings learn whether the desktop already uses a screen corner. On
 * GNOME the switch is fetched in the background, from the settings portal or else from a
 * command-line tool, so early reads answer nullopt until a value has arrived. A private bus with a
 * fake portal, or a small shell script, supplies that value. Turning the event loop is what lets
 * the answers in, hence the waits between reads.
 */
#include "QuarnoPlatform/Linux/LinuxDesktopCornerSettings.h"
#include "QuarnoTestSupport/PrivateBus.h"

#include <QDBusVariant>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace quarno::test {
namespace {

const QString portalName = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");

// The settings portal with one value, GNOME's hot-corner switch.
struct FakeSettingsPortal {
    explicit FakeSettingsPortal(PrivateBus& bus) : connection(bus.connect(QStringLiteral("portal"))) {
        object =
            std::make_unique<ScriptedBusObject>(QString(), [this](const QDBusMessage& m, const QDBusConnection& c) {
                // Returning false leaves any other call unhandled. Only Read is answered and
                // counted.
                if (m.member() != QLatin1String("Read")) return false;
                ++reads;
                // The value is wrapped in two variants, so the client has to unwrap both. The
                // change signal below wraps it only once.
                c.send(m.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(hotCorners))))));
                return true;
            });
        // The object is registered before the name is claimed, so that whoever sees the name can
        // already reach the object.
        connection.registerVirtualObject(portalPath, object.get());
        connection.registerService(portalName);
    }
    void change(bool value) {
        // The stored value changes before the signal is sent, so a client that reads again on the
        // signal gets the new one.
        hotCorners = value;
        auto signal = QDBusMessage::createSignal(portalPath, settingsInterface, QStringLiteral("SettingChanged"));
        signal << QStringLiteral("org.gnome.desktop.interface") << QStringLiteral("enable-hot-corners")
               << QVariant::fromValue(QDBusVariant(value));
        connection.send(signal);
    }
    QDBusConnection connection;
    std::unique_ptr<ScriptedBusObject> object;
    bool hotCorners = true;
    int reads = 0;
};

using Action = DesktopCornerSettings::CornerAction;
// Both helpers are false for nullopt, which keeps "not known yet" apart from "no action".
bool taken(const std::optional<Action>& a) { return a && a->action == 2 && a->modifiers == 0u; }
bool isFree(const std::optional<Action>& a) { return a && a->action == 0; }

TEST(GnomeCornerSettings, PortalValueIsReadInTheBackgroundAndFollowed) {
    PrivateBus bus;
    FakeSettingsPortal portal(bus);
    // The desktop name is a colon-separated list that only has to contain GNOME. The tool path
    // does not exist, so the value can only come from the portal.
    LinuxDesktopCornerSettings settings(QStringLiteral("ubuntu:GNOME"), bus.connect(QStringLiteral("app")),
                                        QStringLiteral("/nonexistent/gsettings"));
    int changes = 0;
    settings.onChange = [&] { ++changes; };
    EXPECT_EQ(settings.read(QStringLiteral("tl")), std::nullopt) << "unknown until the portal answers";
    ASSERT_TRUE(QTest::qWaitFor([&] { return taken(settings.read(QStringLiteral("tl"))); }, 5000));
    EXPECT_TRUE(isFree(settings.read(QStringLiteral("br")))) << "GNOME has only the top left corner";
    portal.change(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return isFree(settings.read(QStringLiteral("tl"))); }, 5000));
    // One change is the first answer replacing the unknown state, the other is the switch being
    // turned off.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(portal.reads, 1) << "reads answer from the kept value";
}

TEST(GnomeCornerSettings, WithoutThePortalTheToolRunsInTheBackground) {
    QTemporaryDir folder;
    const QString tool = folder.filePath(QStringLiteral("gsettings"));
    QFile script(tool);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The pause makes sure that the first read happens while the tool is still running.
    script.write("#!/bin/sh\nsleep 0.3\necho true\n");
    // The script must be closed before it is run, since Linux refuses to execute a file that is
    // open for writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::ExeOwner);

    // No portal is registered on this bus, so the request for the value fails and the tool takes
    // over.
    PrivateBus bus;
    LinuxDesktopCornerSettings settings(QStringLiteral("GNOME"), bus.connect(QStringLiteral("app")), tool);
    EXPECT_EQ(settings.read(QStringLiteral("tl")), std::nullopt) << "a read never waits for the tool";
    EXPECT_TRUE(QTest::qWaitFor([&] { return taken(settings.read(QStringLiteral("tl"))); }, 5000));

    LinuxDesktopCornerSettings missing(QStringLiteral("GNOME"), QDBusConnection(QString()),
                                       folder.filePath(QStringLiteral("absent")));
    // Gives the failed start of the tool time to be noticed. The answer must stay unknown and not
    // turn into "free".
    QTest::qWait(200);
    EXPECT_EQ(missing.read(QStringLiteral("tl")), std::nullopt) << "no way to read it: cannot be verified";
}

TEST(DesktopCornerSettings, OtherDesktopsReportNoAction) {
    // No bus and no tool are needed: on such a desktop the very first read already gives a
    // definite answer.
    LinuxDesktopCornerSettings settings(QStringLiteral("XFCE"), QDBusConnection(QString()));
    for (const char* corner : {"tl", "tr", "bl", "br"}) EXPECT_TRUE(isFree(settings.read(QString::fromLatin1(corner))));
}

} // namespace
} // namespace quarno::test
