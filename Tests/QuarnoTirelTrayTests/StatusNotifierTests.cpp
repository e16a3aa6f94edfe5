#include "QuarnoShellTestSupport/SessionShellServices.h"
#include "QuarnoTestSupport/PrivateBus.h"
#include "QuarnoTirel/Shell/TirelStatusItem.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QMutex>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

namespace quarno {
namespace {

const QString watcherName = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString itemInterface = QStringLiteral("org.kde.StatusNotifierItem");

const QString watcherIntrospection = QStringLiteral(R"(<interface name="org.kde.StatusNotifierWatcher">
  <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
  <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
  <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
  <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
  <property name="ProtocolVersion" type="i" access="read"/>
  <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
  <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
  <signal name="StatusNotifierHostRegistered"/>
</interface>)");

// The panel's side of the tray protocol, in a thread of its own so that the program's
// blocking calls to it are answered. It records every item that registers.
class FakeWatcher : public QObject {
public:
    FakeWatcher() {
        moveToThread(&thread_);
        thread_.start();
    }
    ~FakeWatcher() override {
        QMetaObject::invokeMethod(
            this, [this] { stopHere(); }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }

    void appear() {
        QMetaObject::invokeMethod(
            this, [this] { appearHere(); }, Qt::BlockingQueuedConnection);
    }
    void vanish() {
        QMetaObject::invokeMethod(
            this, [this] { stopHere(); }, Qt::BlockingQueuedConnection);
    }
    QStringList registrations() {
        QMutexLocker lock(&mutex_);
        return registrations_;
    }

private:
    void appearHere() {
        connection_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-watcher")));
        object_ = std::make_unique<test::ScriptedBusObject>(
            QStringLiteral("<node>%1</node>").arg(watcherIntrospection),
            [this](const QDBusMessage& m, const QDBusConnection& c) { return handle(m, c); });
        connection_->registerVirtualObject(watcherPath, object_.get());
        connection_->registerService(watcherName);
    }
    void stopHere() {
        if (!connection_) return;
        connection_->unregisterService(watcherName);
        connection_->unregisterObject(watcherPath);
        connection_.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-watcher"));
        object_.reset();
        QMutexLocker lock(&mutex_);
        current_.clear();
    }
    bool handle(const QDBusMessage& m, const QDBusConnection& c) {
        if (m.member() == QLatin1String("RegisterStatusNotifierItem")) {
            // A bare path means the caller's own name.
            QString service = m.arguments().value(0).toString();
            if (service.startsWith(QLatin1Char('/'))) service = m.service();
            {
                QMutexLocker lock(&mutex_);
                registrations_ << service;
                current_ << service;
            }
            c.send(m.createReply());
            return true;
        }
        if (m.member() == QLatin1String("RegisterStatusNotifierHost")) {
            c.send(m.createReply());
            return true;
        }
        if (m.interface() == QLatin1String("org.freedesktop.DBus.Properties") && m.member() == QLatin1String("Get")) {
            const QString name = m.arguments().value(1).toString();
            QVariant value;
            if (name == QLatin1String("IsStatusNotifierHostRegistered")) value = true;
            else if (name == QLatin1String("ProtocolVersion")) value = 0;
            else if (name == QLatin1String("RegisteredStatusNotifierItems")) {
                QMutexLocker lock(&mutex_);
                value = current_;
            }
            c.send(m.createReply(QVariant::fromValue(QDBusVariant(value))));
            return true;
        }
        return false;
    }

    QThread thread_;
    QMutex mutex_;
    QStringList registrations_;
    QStringList current_;
    std::unique_ptr<QDBusConnection> connection_;
    std::unique_ptr<test::ScriptedBusObject> object_;
};

// Waits for an answer while the program's own objects keep being served.
QDBusMessage ask(const QDBusMessage& call) {
    QDBusPendingCall pending = QDBusConnection::sessionBus().asyncCall(call);
    if (!QTest::qWaitFor([&] { return pending.isFinished(); }, 10000)) return {};
    return pending.reply();
}

QVariant property(const QString& service, const QString& name) {
    auto call =
        QDBusMessage::createMethodCall(service, QStringLiteral("/StatusNotifierItem"),
                                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << itemInterface << name;
    const QDBusMessage reply = ask(call);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

struct Pixmap {
    int width = 0;
    int height = 0;
    QByteArray bytes;
};

std::vector<Pixmap> pixmaps(const QDBusArgument& argument) {
    std::vector<Pixmap> result;
    argument.beginArray();
    while (!argument.atEnd()) {
        Pixmap p;
        argument.beginStructure();
        argument >> p.width >> p.height >> p.bytes;
        argument.endStructure();
        result.push_back(p);
    }
    argument.endArray();
    return result;
}

// The labels of the menu's top level, in order.
QStringList menuLabels(const QString& service, const QString& path) {
    auto call = QDBusMessage::createMethodCall(service, path, QStringLiteral("com.canonical.dbusmenu"),
                                               QStringLiteral("GetLayout"));
    call << 0 << -1 << QStringList{QStringLiteral("label")};
    const QDBusMessage reply = ask(call);
    QStringList labels;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2) return labels;
    const auto layout = reply.arguments().at(1).value<QDBusArgument>();
    int id = 0;
    QVariantMap properties;
    layout.beginStructure();
    layout >> id >> properties;
    layout.beginArray();
    while (!layout.atEnd()) {
        QDBusVariant child;
        layout >> child;
        const auto entry = child.variant().value<QDBusArgument>();
        int childId = 0;
        QVariantMap childProperties;
        entry.beginStructure();
        entry >> childId >> childProperties;
        entry.endStructure();
        labels << childProperties.value(QStringLiteral("label")).toString().remove(QLatin1Char('_'));
    }
    layout.endArray();
    layout.endStructure();
    return labels;
}

TEST(StatusNotifierTray, RegistersShowsTheFigureAndMenuAndFollowsARestartedWatcher) {
    FakeWatcher watcher;
    watcher.appear();
    QTemporaryDir folder;
    SettingsStore settings(folder.filePath(QStringLiteral("settings.json")));
    test::SessionShell shell;
    TirelDelegate delegate(shell.services(settings));
    delegate.applicationDidFinishLaunching();

    ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.registrations().size() == 1; }, 10000));
    const QString item = watcher.registrations().constFirst();
    EXPECT_TRUE(QSystemTrayIcon::isSystemTrayAvailable());

    const auto toolTip = property(item, QStringLiteral("ToolTip")).value<QDBusArgument>();
    QString iconName, title, text;
    toolTip.beginStructure();
    toolTip >> iconName;
    pixmaps(toolTip);
    toolTip >> title >> text;
    toolTip.endStructure();
    EXPECT_EQ(title, QStringLiteral("Quarno Tirel"));

    // The figure is drawn into the icon: what the panel reads is what the item drew.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return delegate.statusItem()->titleText() == QStringLiteral("CPU 43%"); }, 10000));
    QTest::qWait(200);
    const auto icons = pixmaps(property(item, QStringLiteral("IconPixmap")).value<QDBusArgument>());
    ASSERT_FALSE(icons.empty());
    const Pixmap& sent = icons.front();
    const QImage drawn = delegate.statusItem()
                             ->trayIcon()
                             ->icon()
                             .pixmap(QSize(sent.width, sent.height))
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(drawn.width(), sent.width);
    QByteArray expected(reinterpret_cast<const char*>(drawn.constBits()), drawn.sizeInBytes());
    // The protocol sends ARGB in network byte order.
    for (qsizetype i = 0; i + 3 < expected.size(); i += 4)
        std::swap(expected[i], expected[i + 3]), std::swap(expected[i + 1], expected[i + 2]);
    EXPECT_EQ(sent.bytes, expected);

    const QString menu = property(item, QStringLiteral("Menu")).value<QDBusObjectPath>().path();
    ASSERT_FALSE(menu.isEmpty());
    EXPECT_EQ(menuLabels(item, menu),
              (QStringList{"Check for Updates…", "Update Settings…", "Send feedback…", "Report a bug…",
                           "Show Dashboard", "Disk Map…", "Toggle Overlay", "Settings…", "Quit Quarno Tirel"}));

    watcher.vanish();
    QTest::qWait(300);
    watcher.appear();
    EXPECT_TRUE(QTest::qWaitFor([&] { return watcher.registrations().size() == 2; }, 10000))
        << "a restarted watcher gets the item again";
    delegate.applicationWillTerminate();
}

} // namespace
} // namespace quarno
