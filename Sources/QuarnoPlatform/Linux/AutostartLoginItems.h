#pragma once

#include "QuarnoPlatform/LoginItems.h"

#include <QStringList>

namespace quarno {

// Login items as XDG autostart entries: `<config home>/autostart/<identifier>.desktop`.
// Enabled means the entry that the desktop would read (ours, else a system-wide one of the
// same name) exists and is not switched off. "Requires approval" never happens here.
class AutostartLoginItems : public LoginItems {
public:
    AutostartLoginItems(QString identifier, QString programPath, QString displayName, QString userConfigHome,
                        QStringList systemConfigDirs);

    // $XDG_CONFIG_HOME (when absolute) else ~/.config; $XDG_CONFIG_DIRS (absolute entries) else /etc/xdg.
    static QString userConfigHome();
    static QStringList systemConfigDirs();

    // Bundle identifiers name a file: letters, digits, '.', '-' and '_' only, no leading dot.
    static bool isUsableIdentifier(const QString& identifier);

    QString entryPath() const;
    // The entry this service writes.
    QByteArray entryContents() const;

    LoginItemStatus status() const override;
    Result registerItem() override;
    void unregisterItem(std::function<void(Result)> completion) override;
    bool openSettings() override;

private:
    QString systemEntryPath() const;
    Result writeEntry(const QByteArray& contents) const;
    Result removeEntry() const;

    QString identifier_;
    QString programPath_;
    QString displayName_;
    QString userConfigHome_;
    QStringList systemConfigDirs_;
};

} // namespace quarno
