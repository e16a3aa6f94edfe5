#pragma once

#include "QuarnoPlatform/DesktopCornerSettings.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>

#include <optional>

namespace quarno {

// GNOME's "enable-hot-corners" switch, read through the settings portal and followed by
// its change signal; where the portal does not answer, `gsettings` runs in the
// background on each fresh read. The last value is kept; none until the first answer.
class GnomeHotCornerSwitch final : public QObject {
    Q_OBJECT
public:
    GnomeHotCornerSwitch(QDBusConnection bus, QString gsettings, QObject* parent = nullptr);

    std::optional<bool> value() const { return value_; }
    // Asks again where no change signal would tell (the `gsettings` way).
    void refresh();

signals:
    void changed();

private slots:
    void settingChanged(const QDBusMessage& message);

private:
    void set(std::optional<bool> value);
    void runGsettings();

    QString gsettings_;
    std::optional<bool> value_;
    bool portalAnswers_ = false;
    bool portalFailed_ = false;
    QPointer<QProcess> running_;
};

class LinuxDesktopCornerSettings final : public DesktopCornerSettings {
public:
    // `desktop` is XDG_CURRENT_DESKTOP's form ("GNOME", "KDE", "ubuntu:GNOME").
    LinuxDesktopCornerSettings(QString desktop, QDBusConnection bus, QString gsettings = QStringLiteral("gsettings"));
    ~LinuxDesktopCornerSettings() override;

    std::optional<CornerAction> read(const QString& corner) override;

private:
    QStringList desktops_;
    GnomeHotCornerSwitch* gnome_ = nullptr;
};

} // namespace quarno
