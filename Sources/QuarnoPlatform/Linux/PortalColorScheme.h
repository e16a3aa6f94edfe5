#pragma once

#include "QuarnoPlatform/SystemColorScheme.h"

#include <QDBusConnection>
#include <QDBusVariant>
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

private slots:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void update(std::optional<ColorScheme> scheme);

    std::optional<ColorScheme> preferred_;
    bool changedSinceRead_ = false;
};

} // namespace quarno
