/*
 * Checks how desktop settings become the reduce-motion answer and when AccessibilitySettings
 * announces a change. Tables of values go straight into the two static converters. The other
 * checks build SettingChanged signals by hand and pass them to settingChanged, so these signals
 * never travel over a bus. The desktop's value and an override are kept apart, which lets the
 * desktop's answer return once the override is cleared.
 */
#include "QuarnoPlatform/AccessibilitySettings.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace quarno;

TEST(AccessibilitySettings, ReduceMotionIsTheDesktopTurningAnimationsOff) {
    // The portal says whether animations are enabled, so the answer is the inverse: true gives
    // false. One or two QDBusVariant wrappers are peeled off first. A number or text gives no
    // answer, although QVariant could convert either to a bool.
    const std::vector<std::pair<QVariant, std::optional<bool>>> cases{
        {QVariant(true), false},
        {QVariant(false), true},
        {QVariant::fromValue(QDBusVariant(QVariant(false))), true},
        {QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant(true))))), false},
        {QVariant(1), std::nullopt},
        {QVariant(QStringLiteral("false")), std::nullopt},
        {QVariant(), std::nullopt},
    };
    for (const auto& [value, reduce] : cases)
        EXPECT_EQ(AccessibilitySettings::reduceMotionFromPortal(value), reduce) << value.typeName();
}

TEST(AccessibilitySettings, PortalChangesAndOverridesAreAnnouncedOnce) {
    AccessibilitySettings settings;
    QSignalSpy changed(&settings, &AccessibilitySettings::changed);
    auto signal =
        QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                   QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("SettingChanged"));
    signal << QStringLiteral("org.gnome.desktop.interface") << QStringLiteral("enable-animations")
           << QVariant::fromValue(QDBusVariant(false));
    settings.settingChanged(signal);
    EXPECT_TRUE(settings.reduceMotion());
    // A repeated value leaves the effective answer as it was, so the count stays at 1.
    settings.settingChanged(signal);
    EXPECT_EQ(changed.count(), 1);

    settings.setReduceMotion(false); // the override wins over the desktop
    EXPECT_FALSE(settings.reduceMotion());
    // The override gave signal 2; dropping it gives signal 3, because the remembered desktop value
    // applies again.
    settings.setReduceMotion(std::nullopt);
    EXPECT_TRUE(settings.reduceMotion());
    EXPECT_EQ(changed.count(), 3);

    EXPECT_FALSE(settings.reduceTransparency());
    settings.setReduceTransparency(true);
    EXPECT_TRUE(settings.reduceTransparency());
    EXPECT_EQ(changed.count(), 4);
}

TEST(AccessibilitySettings, KdeAnimationSpeedZeroReducesMotion) {
    // The factor may come as a double, an integer or text. Only zero reduces motion; 0.5 and 1.25
    // merely change the speed. A bool is refused, although a plain conversion would read true as
    // 1.
    const std::vector<std::pair<QVariant, std::optional<bool>>> cases{
        {QVariant(0.0), true},
        {QVariant(0), true},
        {QVariant(QStringLiteral("0")), true},
        {QVariant(0.5), false},
        {QVariant::fromValue(QDBusVariant(QVariant(QStringLiteral("1.25")))), false},
        {QVariant(-1.0), std::nullopt},
        {QVariant(QStringLiteral("slow")), std::nullopt},
        {QVariant(true), std::nullopt},
        {QVariant(), std::nullopt},
    };
    for (const auto& [value, reduce] : cases)
        EXPECT_EQ(AccessibilitySettings::reduceMotionFromKdeFactor(value), reduce) << value.toString().toStdString();

    AccessibilitySettings settings;
    auto signal =
        QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                   QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("SettingChanged"));
    signal << QStringLiteral("org.kde.kdeglobals.KDE") << QStringLiteral("AnimationDurationFactor")
           << QVariant::fromValue(QDBusVariant(0.0));
    settings.settingChanged(signal);
    EXPECT_TRUE(settings.reduceMotion());
}
