#pragma once

#include <QWidget>

namespace quarno {

class AppearanceMenu;
class SettingsStore;

// The settings row "Appearance": the user's choice of system, light or dark, stored in the
// "appearance" setting ("system" when the store has neither a value nor a default). Applying
// the choice is the app shell's job.
class AppearancePicker : public QWidget {
    Q_OBJECT
public:
    static inline const QString settingKey = QStringLiteral("appearance");
    static inline const QString fallback = QStringLiteral("system");

    explicit AppearancePicker(QWidget* parent = nullptr);
    AppearancePicker(SettingsStore& store, QWidget* parent = nullptr);

    AppearanceMenu* menu() const { return menu_; }

private:
    AppearanceMenu* menu_;
};

} // namespace quarno
