#pragma once

#include "QuarnoPlatform/SystemColorScheme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariant>

namespace quarno {

// The XDG desktop portal's "color-scheme" setting (org.freedesktop.appearance), read once
// without blocking and then followed through the portal's SettingChanged signal.
class PortalColorScheme : public SystemColorScheme {
    Q_OBJECT
public:
    explicit PortalColorScheme(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);

    std::optional<ColorScheme> preferred() const override;

    // The portal's value (1 dark, 2 light, anything else no preference), unwrapping the
    // variants the portal nests it in.
    static std::optional<ColorScheme> fromPortalValue(const QVariant& value);

public slots:
    // The portal's SettingChanged(group, key, value) signal.
    void settingChanged(const QDBusMessage& message);

private:
    void update(std::optional<ColorScheme> scheme);

    std::optional<ColorScheme> preferred_;
    bool changedSinceRead_ = false;
};

} // namespace quarno
