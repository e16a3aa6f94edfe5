/*
 * Gets told by KWin when the pointer is pushed into a screen corner. Reserving writes a script
 * file and asks KWin to load and start it; the script then calls an object that this process puts
 * on the bus. That call is answered at once and checked later against KWin's current bus name
 * before activated is emitted. A non-empty corner_ marks the reservation as active, and releasing
 * clears it, unloads the script and deletes the file. When KWin comes back after a restart, the
 * same corner is reserved again.
 */
#include "QuarnoPlatform/Linux/KWinScreenEdgeReservation.h"

#include "QuarnoPlatform/DesktopSession.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVirtualObject>
#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <unistd.h>

namespace quarno {

namespace {
const QString kwinService = QStringLiteral("org.kde.KWin");
const QString scriptingPath = QStringLiteral("/Scripting");
const QString scriptingInterface = QStringLiteral("org.kde.kwin.Scripting");
} // namespace

// The object the script calls: any call to it counts as one push into the corner.
class KWinScreenEdgeReservation::Callback final : public QDBusVirtualObject {
public:
    // The owner holds this object through callback_, so the reference stays valid for as long as
    // the object lives.
    explicit Callback(KWinScreenEdgeReservation& owner) : owner_(owner) {}
    QString introspect(const QString&) const override {
        return QStringLiteral("<interface name=\"%1\"><method name=\"Activated\"/></interface>").arg(callbackInterface);
    }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        // Returning false leaves the call unhandled, and Qt then answers it with an error.
        if (message.interface() != callbackInterface || message.member() != QLatin1String("Activated")) return false;
        connection.send(message.createReply());
        // Answered at once; the sender is checked on a later turn, with the owner's state.
        QMetaObject::invokeMethod(
            &owner_, [owner = &owner_, sender = message.service()] { owner->callbackFrom(sender); },
            Qt::QueuedConnection);
        return true;
    }

private:
    KWinScreenEdgeReservation& owner_;
};

KWinScreenEdgeReservation::KWinScreenEdgeReservation(QDBusConnection bus, QString folder, QObject* parent)
    : ScreenEdgeReservation(parent), bus_(bus), folder_(std::move(folder)),
      callback_(std::make_unique<Callback>(*this)) {
    if (!bus_.isConnected()) return;
    bus_.registerVirtualObject(callbackPath, callback_.get());
    auto* watcher = new QDBusServiceWatcher(kwinService, bus_, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString& before, const QString& owner) {
                // Empty while KWin is away, which makes callbackFrom turn down every sender.
                kwinOwner_ = owner;
                // A restarted KWin has lost its scripts: load ours again.
                if (before.isEmpty() && !owner.isEmpty() && !corner_.isEmpty()) {
                    // Copied first, because release() clears corner_. Without that release,
                    // reserve() would see the same corner and return without loading anything.
                    const QString corner = corner_;
                    release();
                    reserve(corner);
                }
            });
    auto ask =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetNameOwner"));
    // The watcher reports changes only, so the owner at startup has to be asked for.
    ask << kwinService;
    auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(ask), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusMessage reply = w->reply();
        // An owner that the watcher reported in the meantime is newer than this reply and is kept.
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            if (kwinOwner_.isEmpty()) kwinOwner_ = reply.arguments().constFirst().toString();
    });
}

// Runs from the event queue, so the corner may have been released since the call came in. The
// sender is a unique name such as :1.42, which is why it is compared with the owner and not with
// org.kde.KWin.
void KWinScreenEdgeReservation::callbackFrom(const QString& sender) {
    // Only KWin reports the corner, and only while it is reserved.
    if (!corner_.isEmpty() && !sender.isEmpty() && sender == kwinOwner_) emit activated();
}

KWinScreenEdgeReservation::~KWinScreenEdgeReservation() {
    // Done while the members still exist, so KWin is asked to unload the script before its
    // callback object goes.
    release();
    if (bus_.isConnected()) bus_.unregisterObject(callbackPath);
}

QString KWinScreenEdgeReservation::script(const QString& corner, const QString& service) {
    // Accepts :1.42 but not org.kde.KWin. The name is placed inside a quoted string of the script,
    // so its form is checked first.
    static const QRegularExpression uniqueName(QStringLiteral("^:[0-9]+\\.[0-9]+$"));
    const QString edge = corner == QLatin1String("tl")   ? QStringLiteral("KWin.ElectricTopLeft")
                         : corner == QLatin1String("tr") ? QStringLiteral("KWin.ElectricTopRight")
                         : corner == QLatin1String("bl") ? QStringLiteral("KWin.ElectricBottomLeft")
                         : corner == QLatin1String("br") ? QStringLiteral("KWin.ElectricBottomRight")
                                                         : QString();
    if (edge.isEmpty() || !uniqueName.match(service).hasMatch()) return {};
    // For tl and :1.42 the script registers KWin.ElectricTopLeft and calls Activated on :1.42.
    return QStringLiteral(
               "registerScreenEdge(%1, function () {\n"
               "    callDBus(\"%2\", \"%3\", \"%4\", \"Activated\");\n"
               "});\n")
        .arg(edge, service, callbackPath, callbackInterface);
}

void KWinScreenEdgeReservation::reserve(const QString& corner) {
    // Repeating the current corner changes nothing. After a failed attempt corner_ is empty, so
    // the same corner is tried again.
    if (corner == corner_) return;
    // Comes before the checks, so an empty or unknown corner ends the old reservation and leaves
    // none.
    release();
    const QString text = script(corner, bus_.baseService());
    if (text.isEmpty() || !bus_.isConnected()) return;
    QDir().mkpath(folder_);
    // The process id keeps two running instances from writing to the same file.
    scriptPath_ = QDir(folder_).filePath(QStringLiteral("quarno-tirel-corner-%1.js").arg(::getpid()));
    QSaveFile file(scriptPath_);
    // QSaveFile puts the file in place at commit, so KWin never reads a half-written script.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        scriptPath_.clear();
        return;
    }
    // Set once the file is in place. The replies to the calls below are not read, so reserved()
    // means that loading was requested, not that KWin confirmed it.
    corner_ = corner;
    auto load =
        QDBusMessage::createMethodCall(kwinService, scriptingPath, scriptingInterface, QStringLiteral("loadScript"));
    load << scriptPath_ << pluginName;
    bus_.asyncCall(load);
    // Messages to one destination arrive in order: the script is loaded before it starts.
    bus_.asyncCall(
        QDBusMessage::createMethodCall(kwinService, scriptingPath, scriptingInterface, QStringLiteral("start")));
}

void KWinScreenEdgeReservation::release() {
    // Makes repeated calls harmless, such as the destructor's after an earlier release.
    if (corner_.isEmpty()) return;
    corner_.clear();
    auto unload =
        QDBusMessage::createMethodCall(kwinService, scriptingPath, scriptingInterface, QStringLiteral("unloadScript"));
    // KWin finds the script by the plugin name given to loadScript, so both calls must use the
    // same one.
    unload << pluginName;
    bus_.asyncCall(unload);
    if (!scriptPath_.isEmpty()) QFile::remove(scriptPath_);
    scriptPath_.clear();
}

std::unique_ptr<ScreenEdgeReservation> ScreenEdgeReservation::createDefault(QObject* parent) {
    const DesktopSession session = DesktopSession::current();
    // Callers get a null pointer on other desktops and outside Wayland.
    if (!session.wayland || !session.isDesktop(QStringLiteral("KDE"))) return nullptr;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return std::make_unique<KWinScreenEdgeReservation>(QDBusConnection::sessionBus(), folder, parent);
}

} // namespace quarno
