/*
 * Combines what the desktop reports with optional overrides into two effective switches. Values
 * arrive from the settings portal in two ways, as answers to the initial reads and as later change
 * signals; both are converted to "reduce motion" terms and stored through setDesktop. An override
 * wins over the desktop as long as it is set. The changed signal is emitted only when an effective
 * value differs from before, not on every stored value.
 */
#include "QuarnoPlatform/AccessibilitySettings.h"
#include "QuarnoPlatform/Linux/PortalVariant.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

#include <cmath>

namespace quarno {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString interfaceGroup = QStringLiteral("org.gnome.desktop.interface");
const QString animationsKey = QStringLiteral("enable-animations");
const QString kdeGroup = QStringLiteral("org.kde.kdeglobals.KDE");
const QString kdeFactorKey = QStringLiteral("AnimationDurationFactor");

std::optional<bool> environmentSwitch(const char* name) {
    // Only the exact texts 1 and 0 count; an unset variable or any other text means no override.
    const QByteArray value = qgetenv(name);
    if (value == "1") return true;
    if (value == "0") return false;
    return std::nullopt;
}

} // namespace

AccessibilitySettings::AccessibilitySettings(QObject* parent) : QObject(parent) {}

AccessibilitySettings::AccessibilitySettings(QDBusConnection bus, QObject* parent) : QObject(parent) {
    // Without a bus the desktop values stay absent, which reads as both switches off.
    if (!bus.isConnected()) return;
    // Subscribing before reading leaves no gap in which a change could be missed.
    bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                SLOT(settingChanged(QDBusMessage)));
    read(bus, interfaceGroup, animationsKey);
    read(bus, kdeGroup, kdeFactorKey);
}

void AccessibilitySettings::read(QDBusConnection bus, const QString& group, const QString& key) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, QStringLiteral("Read"));
    call << group << key;
    // Remembers which desktop was asked, so that the answer reaches the matching flag and value.
    const bool gnome = group == interfaceGroup;
    // The call does not block; it gives up after 5000 ms, which arrives as an error reply and
    // leaves the value absent. As a child of this object, the watcher goes away with it.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, gnome](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusMessage reply = finished->reply();
        // A change signal that came first is newer than this answer.
        if ((gnome ? gnomeChangedSinceRead_ : kdeChangedSinceRead_) || reply.type() != QDBusMessage::ReplyMessage ||
            reply.arguments().isEmpty())
            return;
        const QVariant value = reply.arguments().constFirst();
        if (gnome) setDesktop(gnomeReduceMotion_, reduceMotionFromPortal(value));
        else setDesktop(kdeReduceMotion_, reduceMotionFromKdeFactor(value));
    });
}

AccessibilitySettings& AccessibilitySettings::shared() {
    // Created on first use and never deleted, so the reference stays valid until the process ends.
    static AccessibilitySettings* instance = [] {
        auto* settings = new AccessibilitySettings(QDBusConnection::sessionBus());
        // Written directly instead of through the setter, as nobody can be connected to changed
        // yet.
        settings->reduceMotionOverride_ = environmentSwitch("QUARNO_REDUCE_MOTION");
        settings->reduceTransparencyOverride_ = environmentSwitch("QUARNO_REDUCE_TRANSPARENCY");
        return settings;
    }();
    return *instance;
}

// An override of false also wins: with the desktop asking for reduced motion, the result is still
// false.
bool AccessibilitySettings::reduceMotion() const { return reduceMotionOverride_.value_or(desktopReduceMotion()); }

bool AccessibilitySettings::reduceTransparency() const { return reduceTransparencyOverride_.value_or(false); }

void AccessibilitySettings::setReduceMotion(std::optional<bool> value) {
    const bool before = reduceMotion();
    reduceMotionOverride_ = value;
    // Setting an override of true while the desktop already says true emits nothing.
    if (reduceMotion() != before) emit changed();
}

void AccessibilitySettings::setReduceTransparency(std::optional<bool> value) {
    const bool before = reduceTransparency();
    reduceTransparencyOverride_ = value;
    if (reduceTransparency() != before) emit changed();
}

std::optional<bool> AccessibilitySettings::reduceMotionFromPortal(const QVariant& value) {
    const QVariant current = unwrapPortalVariant(value);
    // Requires a real bool, because toBool would also convert numbers and texts and give an answer
    // for a value of the wrong type.
    if (current.metaType() != QMetaType::fromType<bool>()) return std::nullopt;
    return !current.toBool();
}

std::optional<bool> AccessibilitySettings::reduceMotionFromKdeFactor(const QVariant& value) {
    const QVariant current = unwrapPortalVariant(value);
    double factor = 0;
    bool ok = false;
    // A whole number is accepted as well, so an integer 0 counts like 0.0.
    if (current.metaType() == QMetaType::fromType<double>() || current.metaType() == QMetaType::fromType<int>()) {
        factor = current.toDouble();
        ok = true;
    } else if (current.metaType() == QMetaType::fromType<QString>()) {
        // kdeglobals keeps the number as text.
        factor = current.toString().trimmed().toDouble(&ok);
    }
    // Texts such as "nan" and "inf" parse successfully, hence the separate check for finite
    // values.
    if (!ok || !std::isfinite(factor) || factor < 0) return std::nullopt;
    return factor == 0;
}

bool AccessibilitySettings::desktopReduceMotion() const {
    // One desktop asking for it is enough, and an absent value counts as not asking: GNOME absent
    // and KDE true gives true.
    return gnomeReduceMotion_.value_or(false) || kdeReduceMotion_.value_or(false);
}

void AccessibilitySettings::settingChanged(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    // The signal carries the group, the key and the new value.
    if (arguments.size() != 3) return;
    const QString group = arguments[0].toString();
    const QString key = arguments[1].toString();
    if (group == interfaceGroup && key == animationsKey) {
        // Set even if the value turns out unusable, so that a late answer to the initial read
        // cannot bring back the older setting.
        gnomeChangedSinceRead_ = true;
        setDesktop(gnomeReduceMotion_, reduceMotionFromPortal(arguments[2]));
    } else if (group == kdeGroup && key == kdeFactorKey) {
        kdeChangedSinceRead_ = true;
        setDesktop(kdeReduceMotion_, reduceMotionFromKdeFactor(arguments[2]));
    }
}

void AccessibilitySettings::setDesktop(std::optional<bool>& which, std::optional<bool> value) {
    // Taken before the assignment, because which refers to one of the fields that reduceMotion
    // reads.
    const bool before = reduceMotion();
    which = value;
    if (reduceMotion() != before) emit changed();
}

} // namespace quarno
