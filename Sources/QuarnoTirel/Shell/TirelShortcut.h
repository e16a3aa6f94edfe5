#pragma once

#include "QuarnoPlatform/GlobalHotKey.h"

#include <QObject>
#include <QString>

#include <optional>

namespace quarno {

class SettingsStore;
class TirelModel;

// Keeps the global shortcut in step with the "tirelShortcut" setting ("p", "m", "space"
// or "off") and reports failures through the model's shortcut error. Main thread only.
class TirelShortcut : public QObject {
    Q_OBJECT
public:
    static inline const QString settingKey = QStringLiteral("tirelShortcut");
    static QString handlerMissingText() {
        return tr("Could not install the global shortcut handler. Restart Quarno Tirel to retry.");
    }
    static QString unavailableText(int status);
    // Where the session offers apps no global shortcuts; `trayShown` names the way left.
    static QString noShortcutsText(bool trayShown);
    // Where the shortcut reaches only the app's own windows.
    static QString focusOnlyText();

    // The key a setting names: none for "off", P for anything unknown.
    static std::optional<GlobalHotKey::Key> key(const QString& value);

    TirelShortcut(GlobalHotKey& hotKey, SettingsStore& settings, TirelModel& model, QObject* parent = nullptr);

    // Applies the setting; an unchanged value never registers again.
    void update();
    // Unregisters and stops listening.
    void stop();

signals:
    // The combination was pressed; delivered on a later event-loop turn.
    void activated();

private:
    QString handlerMissing() const;
    void showReach();

    GlobalHotKey& hotKey_;
    SettingsStore& settings_;
    TirelModel& model_;
    QString lastShortcut_;
};

} // namespace quarno
