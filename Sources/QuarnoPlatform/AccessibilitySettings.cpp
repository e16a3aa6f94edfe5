#include "QuarnoPlatform/AccessibilitySettings.h"
#include "QuarnoPlatform/Linux/PortalVariant.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

namespace quarno {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString interfaceGroup = QStringLiteral("org.gnome.desktop.interface");
const QString animationsKey = QStringLiteral("enable-animations");

std::optional<bool> environmentSwitch(const char* name) {
    const QByteArray value = qgetenv(name);
    if (value == "1") return true;
    if (value == "0") return false;
    return std::nullopt;
}

} // namespace

AccessibilitySettings::AccessibilitySettings(QObject* parent) : QObject(parent) {}

AccessibilitySettings::AccessibilitySettings(QDBusConnection bus, QObject* parent) : QObject(parent) {
    if (!bus.isConnected()) return;
    bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                SLOT(settingChanged(QDBusMessage)));
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, QStringLiteral("Read"));
    call << interfaceGroup << animationsKey;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusMessage reply = finished->reply();
        if (changedSinceRead_ || reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return;
        setDesktopReduceMotion(reduceMotionFromPortal(reply.arguments().constFirst()));
    });
}

AccessibilitySettings& AccessibilitySettings::shared() {
    static AccessibilitySettings* instance = [] {
        auto* settings = new AccessibilitySettings(QDBusConnection::sessionBus());
        settings->reduceMotionOverride_ = environmentSwitch("QUARNO_REDUCE_MOTION");
        settings->reduceTransparencyOverride_ = environmentSwitch("QUARNO_REDUCE_TRANSPARENCY");
        return settings;
    }();
    return *instance;
}

bool AccessibilitySettings::reduceMotion() const {
    return reduceMotionOverride_.value_or(desktopReduceMotion_.value_or(false));
}

bool AccessibilitySettings::reduceTransparency() const { return reduceTransparencyOverride_.value_or(false); }

void AccessibilitySettings::setReduceMotion(std::optional<bool> value) {
    const bool before = reduceMotion();
    reduceMotionOverride_ = value;
    if (reduceMotion() != before) emit changed();
}

void AccessibilitySettings::setReduceTransparency(std::optional<bool> value) {
    const bool before = reduceTransparency();
    reduceTransparencyOverride_ = value;
    if (reduceTransparency() != before) emit changed();
}

std::optional<bool> AccessibilitySettings::reduceMotionFromPortal(const QVariant& value) {
    const QVariant current = unwrapPortalVariant(value);
    if (current.metaType() != QMetaType::fromType<bool>()) return std::nullopt;
    return !current.toBool();
}

void AccessibilitySettings::settingChanged(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() != 3 || arguments[0].toString() != interfaceGroup || arguments[1].toString() != animationsKey)
        return;
    changedSinceRead_ = true;
    setDesktopReduceMotion(reduceMotionFromPortal(arguments[2]));
}

void AccessibilitySettings::setDesktopReduceMotion(std::optional<bool> value) {
    const bool before = reduceMotion();
    desktopReduceMotion_ = value;
    if (reduceMotion() != before) emit changed();
}

} // namespace quarno
