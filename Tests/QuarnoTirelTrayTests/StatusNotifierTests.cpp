/*
 * Runs the whole app shell against a fake tray watcher on the session bus and reads the tray item
 * back as a panel would. The watcher is a separate process that writes each registration to a
 * file, and the name found there is the address for the later D-Bus calls. The helpers fetch
 * properties, icons and menu labels through ask(), which keeps the event loop running because the
 * item being asked lives in this same process. The test then compares those answers with the
 * delegate's own objects, clicks the icon, and restarts the watcher.
 */
#include "QuarnoShellTestSupport/SessionShellServices.h"
#include "QuarnoTestSupport/PrivateBus.h"
#include "QuarnoTirel/Shell/TirelStatusItem.h"

#include <QCursor>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <gtest/gtest.h>

namespace quarno {
namespace {

const QString itemInterface = QStringLiteral("org.kde.StatusNotifierItem");

// The panel's side of the tray protocol, in a process of its own as a panel is (Qt
// routes the calls this process serves through its main thread, which waits in the
// program's own blocking calls to the watcher). It records every item that registers.
class FakeWatcher {
public:
    // The temporary file has no name until it is opened, and appear() passes that name to the
    // script.
    FakeWatcher() { record_.open(); }
    ~FakeWatcher() { vanish(); }

    void appear() {
        process_.setProgram(QStringLiteral("/usr/bin/python3"));
        process_.setArguments({QStringLiteral(QUARNO_FAKE_WATCHER), record_.fileName()});
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        // A start that fails is not reported here; it shows later as a registration that never
        // comes.
        process_.waitForStarted(5000);
        // "ready" once it owns the name.
        if (QTest::qWaitFor([&] { return process_.canReadLine() || process_.state() == QProcess::NotRunning; }, 10000))
            process_.readAll();
    }
    // Does nothing when the process is not running, so the destructor may call it after a test
    // already has. A process that ignores terminate() for five seconds is killed.
    void vanish() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(1000);
        }
    }
    // Reads the file afresh on each call, one item per line. The same file serves each start of
    // the watcher, so the list grows across a restart.
    QStringList registrations() {
        QFile file(record_.fileName());
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QTemporaryFile record_;
    QProcess process_;
};

// Waits for an answer while the program's own objects keep being served.
QDBusMessage ask(const QDBusMessage& call) {
    // A blocking call would stop this thread from serving the very object it asks. On a timeout
    // the empty message returned is not of type ReplyMessage, which is what callers test for.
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
    // An error, a timeout or an empty reply becomes an invalid QVariant.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    // Get wraps the value in a D-Bus variant, which has to be taken off before the caller can
    // convert it.
    return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

struct Pixmap {
    int width = 0;
    int height = 0;
    QByteArray bytes;
};

// Reads an array of (width, height, bytes) and leaves the argument's read position just after it,
// so a caller can go on with the next field of an enclosing structure.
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
    // Asks for the layout from the root entry 0, with no limit on depth (-1), and for the label
    // property alone.
    call << 0 << -1 << QStringList{QStringLiteral("label")};
    const QDBusMessage reply = ask(call);
    QStringList labels;
    // A good reply carries a revision number and then the layout; a failed call gives an empty
    // list.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2) return labels;
    const auto layout = reply.arguments().at(1).value<QDBusArgument>();
    int id = 0;
    QVariantMap properties;
    layout.beginStructure();
    layout >> id >> properties;
    layout.beginArray();
    // Each child is a structure inside a variant. Its id and properties come first, and its own
    // children are left unread because only the top level is wanted.
    while (!layout.atEnd()) {
        QDBusVariant child;
        layout >> child;
        const auto entry = child.variant().value<QDBusArgument>();
        int childId = 0;
        QVariantMap childProperties;
        entry.beginStructure();
        entry >> childId >> childProperties;
        entry.endStructure();
        // Underscores mark keyboard mnemonics and are removed so that the plain text can be
        // compared. An entry without a label adds an empty string.
        labels << childProperties.value(QStringLiteral("label")).toString().remove(QLatin1Char('_'));
    }
    layout.endArray();
    layout.endStructure();
    return labels;
}

TEST(StatusNotifierTray, RegistersShowsTheFigureAndMenuAndFollowsARestartedWatcher) {
    FakeWatcher watcher;
    // The watcher is up before the app starts, so this first registration covers the ordinary
    // start and the second one, at the end, the restart.
    watcher.appear();
    QTemporaryDir folder;
    SettingsStore settings(folder.filePath(QStringLiteral("settings.json")));
    test::SessionShell shell;
    TirelDelegate delegate(shell.services(settings));
    delegate.applicationDidFinishLaunching();

    ASSERT_TRUE(QTest::qWaitFor([&] { return watcher.registrations().size() == 1; }, 10000));
    const QString item = watcher.registrations().constFirst();
    EXPECT_TRUE(QSystemTrayIcon::isSystemTrayAvailable());

    // The fields of a D-Bus structure can only be read in order: icon name, icon images, title,
    // text.
    const auto toolTip = property(item, QStringLiteral("ToolTip")).value<QDBusArgument>();
    QString iconName, title, text;
    toolTip.beginStructure();
    toolTip >> iconName;
    // Called only to move past the images; the result is not needed.
    pixmaps(toolTip);
    toolTip >> title >> text;
    toolTip.endStructure();
    EXPECT_EQ(title, QStringLiteral("Quarno Tirel"));

    // The figure is drawn into the icon: what the panel reads is what the item drew.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return delegate.statusItem()->titleText() == QStringLiteral("CPU 43%"); }, 10000));
    // The wait above ends as soon as the text matches; this lets pending events run before the
    // icon is read over the bus.
    QTest::qWait(200);
    const auto icons = pixmaps(property(item, QStringLiteral("IconPixmap")).value<QDBusArgument>());
    ASSERT_FALSE(icons.empty());
    const Pixmap& sent = icons.front();
    // The icon is rendered at the size that was sent, so the two images can be compared byte for
    // byte.
    const QImage drawn = delegate.statusItem()
                             ->trayIcon()
                             ->icon()
                             .pixmap(QSize(sent.width, sent.height))
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(drawn.width(), sent.width);
    // ARGB32 keeps each pixel as a native 32-bit number, so on a little-endian machine 0xFF102030
    // lies in memory as 30 20 10 FF. Reversing each group of four gives FF 10 20 30. Rows need no
    // padding at four bytes a pixel.
    QByteArray expected(reinterpret_cast<const char*>(drawn.constBits()), drawn.sizeInBytes());
    // The protocol sends ARGB in network byte order.
    for (qsizetype i = 0; i + 3 < expected.size(); i += 4)
        std::swap(expected[i], expected[i + 3]), std::swap(expected[i + 1], expected[i + 2]);
    // Comparing the arrays also compares their lengths, and so the height, which is not checked on
    // its own.
    EXPECT_EQ(sent.bytes, expected);

    const QString menu = property(item, QStringLiteral("Menu")).value<QDBusObjectPath>().path();
    ASSERT_FALSE(menu.isEmpty());
    EXPECT_EQ(menuLabels(item, menu),
              (QStringList{"Check for Updates…", "Update Settings…", "Send feedback…", "Report a bug…",
                           "Show Dashboard", "Disk Map…", "Toggle Overlay", "Settings…", "Quit Quarno Tirel"}));

    // A left click on the panel's icon: the menu opens where the panel says the icon is,
    // however far the pointer Qt last saw is from it.
    QCursor::setPos(1500, 900);
    QMenu* trayMenu = delegate.statusItem()->trayIcon()->contextMenu();
    ASSERT_TRUE(trayMenu);
    auto click = QDBusMessage::createMethodCall(item, QStringLiteral("/StatusNotifierItem"), itemInterface,
                                                QStringLiteral("Activate"));
    // The panel passes the position of its icon; the menu's top left corner must land on exactly
    // this point and not near the pointer at (1500, 900).
    click << 300 << 30;
    EXPECT_EQ(ask(click).type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(QTest::qWaitFor([&] { return trayMenu->isVisible(); }, 10000));
    EXPECT_EQ(trayMenu->geometry().topLeft(), QPoint(300, 30));
    trayMenu->hide();

    watcher.vanish();
    // Gives the app time to notice that the watcher is gone before a new one takes the name.
    QTest::qWait(300);
    watcher.appear();
    EXPECT_TRUE(QTest::qWaitFor([&] { return watcher.registrations().size() == 2; }, 10000))
        << "a restarted watcher gets the item again";
    delegate.applicationWillTerminate();
}

} // namespace
} // namespace quarno
