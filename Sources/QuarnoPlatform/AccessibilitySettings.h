#pragma once

#include <QDBusConnection>
#include <QObject>

#include <optional>

namespace quarno {

// The desktop's Reduce Motion and Reduce Transparency switches. Reduce Motion follows
// GNOME's "enable-animations" setting and KDE's animation speed (a duration factor of 0
// turns animations off), both read through the settings portal; Linux desktops
// have no Reduce Transparency switch, so it is off unless set. QUARNO_REDUCE_MOTION and
// QUARNO_REDUCE_TRANSPARENCY ("1" or "0") override both.
class AccessibilitySettings : public QObject {
    Q_OBJECT
public:
    // A settings object that asks nobody: both switches off until set.
    explicit AccessibilitySettings(QObject* parent = nullptr);
    // Follows the portal on `bus`.
    AccessibilitySettings(QDBusConnection bus, QObject* parent = nullptr);

    // The app's instance, following the session bus. Main thread only.
    static AccessibilitySettings& shared();

    bool reduceMotion() const;
    bool reduceTransparency() const;

    // Overrides the desktop's value; none follows it again.
    void setReduceMotion(std::optional<bool> value);
    void setReduceTransparency(std::optional<bool> value);

    // The portal's "enable-animations" value as Reduce Motion: false animations → true.
    static std::optional<bool> reduceMotionFromPortal(const QVariant& value);
    // KDE's "AnimationDurationFactor" as Reduce Motion: 0 → true, above 0 → false.
    static std::optional<bool> reduceMotionFromKdeFactor(const QVariant& value);

signals:
    void changed();

public slots:
    void settingChanged(const QDBusMessage& message);

private:
    void read(QDBusConnection bus, const QString& group, const QString& key);
    void setDesktop(std::optional<bool>& which, std::optional<bool> value);
    bool desktopReduceMotion() const;

    std::optional<bool> gnomeReduceMotion_;
    std::optional<bool> kdeReduceMotion_;
    std::optional<bool> reduceMotionOverride_;
    std::optional<bool> reduceTransparencyOverride_;
    bool gnomeChangedSinceRead_ = false;
    bool kdeChangedSinceRead_ = false;
};

} // namespace quarno
