/*
 * Tells whether the desktop itself already uses a screen corner. KDE is answered by reading KWin's
 * configuration file on each call. GNOME is answered from a cached switch, filled by the settings
 * portal or, if that gives no usable answer, by running the gsettings tool. Those answers arrive
 * later, so a read may return nullopt for unknown at first, and onChange is called when the value
 * changes. Other desktops count as leaving every corner free.
 */
#include "QuarnoPlatform/Linux/LinuxDesktopCornerSettings.h"
#include "QuarnoPlatform/Linux/PortalVariant.h"

#include <QDBusPendingCallWatcher>
#include <QTimer>

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace quarno {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString interfaceGroup = QStringLiteral("org.gnome.desktop.interface");
const QString hotCornersKey = QStringLiteral("enable-hot-corners");
constexpr std::int64_t desktopAction = 2;

// The same action stands for whatever occupies the corner, since callers learn here that it is
// taken, not by what.
DesktopCornerSettings::CornerAction taken() { return {desktopAction, 0}; }
DesktopCornerSettings::CornerAction freeCorner() { return {0, 0}; }

// KWin: a named action on the corner, or an effect or script whose border list holds
// it. Plasma opens its overview from the top left corner unless told otherwise.
std::optional<DesktopCornerSettings::CornerAction> readKWin(const QString& corner) {
    // KWin writes a corner in two ways: by name in the ElectricBorders group and by number in the
    // BorderActivate entries. For tl these are TopLeft and 7.
    static const QMap<QString, std::pair<QString, int>> corners = {
        {QStringLiteral("tl"), {QStringLiteral("TopLeft"), 7}},
        {QStringLiteral("tr"), {QStringLiteral("TopRight"), 1}},
        {QStringLiteral("br"), {QStringLiteral("BottomRight"), 3}},
        {QStringLiteral("bl"), {QStringLiteral("BottomLeft"), 5}},
    };
    const auto [name, number] = corners.value(corner);
    const QString path = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                             .filePath(QStringLiteral("kwinrc"));
    // Without a file the defaults hold, and there the overview occupies the top left corner.
    if (!QFileInfo::exists(path)) return corner == QLatin1String("tl") ? taken() : freeCorner();
    QSettings kwin(path, QSettings::IniFormat);
    // A file that cannot be read or parsed gives unknown, which must not pass for free.
    if (kwin.status() != QSettings::NoError) return std::nullopt;
    bool overviewConfigured = false;
    for (const QString& group : kwin.childGroups()) {
        if (!group.startsWith(QLatin1String("Effect-")) && !group.startsWith(QLatin1String("Script-"))) continue;
        const QVariant borders = kwin.value(group + QStringLiteral("/BorderActivate"));
        // A group without this key says nothing about corners, so it must not count as configured.
        if (!borders.isValid()) continue;
        // Once the overview has its own entry, the top left default below no longer applies, even
        // if that entry is empty.
        if (group == QLatin1String("Effect-overview")) overviewConfigured = true;
        const QStringList list = borders.toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString& entry : list)
            if (entry.trimmed().toInt() == number) return taken();
    }
    // TopLeft=ShowDesktop makes tl taken; None, in any letter case, does not.
    const QString action = kwin.value(QStringLiteral("ElectricBorders/") + name).toString();
    if (!action.isEmpty() && action.compare(QLatin1String("None"), Qt::CaseInsensitive) != 0) return taken();
    // The default holds only if neither place says anything: an explicit None here reads as free.
    if (corner == QLatin1String("tl") && !overviewConfigured && action.isEmpty()) return taken();
    return freeCorner();
}

} // namespace

// Returns before a portal answer is in; the result comes through set() and the changed signal.
GnomeHotCornerSwitch::GnomeHotCornerSwitch(QDBusConnection bus, QString gsettings, QObject* parent)
    : QObject(parent), gsettings_(std::move(gsettings)) {
    if (!bus.isConnected()) {
        portalFailed_ = true;
        runGsettings();
        return;
    }
    // Subscribed before the first read, so that a change made while the read is under way is not
    // missed.
    bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                SLOT(settingChanged(QDBusMessage)));
    auto call = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, QStringLiteral("Read"));
    call << interfaceGroup << hotCornersKey;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusMessage reply = finished->reply();
        // The portal may wrap the value in further variants, so it is unwrapped before its type is
        // checked.
        const QVariant value = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
                                   ? unwrapPortalVariant(reply.arguments().constFirst())
                                   : QVariant();
        // An error, a timeout after 5000 milliseconds or a value that is not a bool all lead to
        // gsettings.
        if (value.metaType() == QMetaType::fromType<bool>()) {
            portalAnswers_ = true;
            set(value.toBool());
            return;
        }
        portalFailed_ = true;
        runGsettings();
    });
}

void GnomeHotCornerSwitch::settingChanged(const QDBusMessage& message) {
    const auto arguments = message.arguments();
    // The portal announces every setting with this one signal, as group, key and value; others are
    // skipped.
    if (arguments.size() != 3 || arguments[0].toString() != interfaceGroup || arguments[1].toString() != hotCornersKey)
        return;
    const QVariant value = unwrapPortalVariant(arguments[2]);
    // A signal proves that the portal reports this setting, so refresh() stops running gsettings
    // even if the first read had failed.
    portalAnswers_ = true;
    set(value.metaType() == QMetaType::fromType<bool>() ? std::optional<bool>(value.toBool()) : std::nullopt);
}

// With a working portal the signals keep the value current. Without one nothing announces changes,
// so each refresh has to run the tool again.
void GnomeHotCornerSwitch::refresh() {
    if (portalFailed_ && !portalAnswers_) runGsettings();
}

void GnomeHotCornerSwitch::set(std::optional<bool> value) {
    // Comparing the optionals makes a step between unknown and false count as a change, while
    // repeated readings stay silent.
    if (value == value_) return;
    value_ = value;
    emit changed();
}

void GnomeHotCornerSwitch::runGsettings() {
    // A run still under way will deliver its result for this request too.
    if (running_) return;
    auto* process = new QProcess(this);
    running_ = process;
    // A hung tool is stopped; its reading then counts as unknown.
    auto* limit = new QTimer(process);
    // The timer is a child of the process and goes with it, so it cannot fire on a deleted
    // process.
    limit->setSingleShot(true);
    connect(limit, &QTimer::timeout, process, &QProcess::kill);
    connect(process, &QProcess::finished, this, [this, process](int code, QProcess::ExitStatus status) {
        // The tool ends its output with a line break, which would spoil the comparisons below.
        const QString out = QString::fromUtf8(process->readAllStandardOutput()).trimmed();
        process->deleteLater();
        if (status != QProcess::NormalExit || code != 0) set(std::nullopt);
        else if (out == QLatin1String("true")) set(true);
        else if (out == QLatin1String("false")) set(false);
        else set(std::nullopt);
    });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        // A process that fails to start never emits finished, so it is handled here. A killed one
        // reports an error and then finished, and is left to the handler above.
        if (error != QProcess::FailedToStart) return;
        process->deleteLater();
        set(std::nullopt);
    });
    process->start(gsettings_, {QStringLiteral("get"), interfaceGroup, hotCornersKey});
    limit->start(1000);
}

LinuxDesktopCornerSettings::LinuxDesktopCornerSettings(QString desktop, QDBusConnection bus, QString gsettings)
    : desktops_(desktop.split(QLatin1Char(':'))) {
    // The variable can list several names: ubuntu:GNOME is split into two, and the second one
    // matches.
    if (desktops_.contains(QLatin1String("GNOME"), Qt::CaseInsensitive)) {
        gnome_ = new GnomeHotCornerSwitch(bus, std::move(gsettings));
        QObject::connect(gnome_, &GnomeHotCornerSwitch::changed, [this] {
            if (onChange) onChange();
        });
    }
}

// The switch has no parent, so it is deleted here. That also ends the connection whose lambda uses
// this object.
LinuxDesktopCornerSettings::~LinuxDesktopCornerSettings() { delete gnome_; }

std::optional<DesktopCornerSettings::CornerAction> LinuxDesktopCornerSettings::read(const QString& corner) {
    if (gnome_) {
        // GNOME's only corner is the top left one, switched by one setting.
        if (corner != QLatin1String("tl")) return freeCorner();
        // May start a gsettings run without waiting for it: the value read next can be the
        // previous one, and a new one is announced through onChange.
        gnome_->refresh();
        const auto on = gnome_->value();
        if (!on) return std::nullopt;
        return *on ? taken() : freeCorner();
    }
    if (desktops_.contains(QLatin1String("KDE"), Qt::CaseInsensitive)) return readKWin(corner);
    return freeCorner();
}

std::unique_ptr<DesktopCornerSettings> DesktopCornerSettings::createDefault() {
    return std::make_unique<LinuxDesktopCornerSettings>(qEnvironmentVariable("XDG_CURRENT_DESKTOP"),
                                                        QDBusConnection::sessionBus());
}

} // namespace quarno
