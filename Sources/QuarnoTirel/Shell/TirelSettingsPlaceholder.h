#pragma once

#include <QWidget>

class QTabWidget;

namespace quarno {

class SettingsStore;
class TirelModel;

// PLACEHOLDER until the settings views exist: a General tab with the appearance, the
// sampling interval, the overlay edge and the shortcut, and the Hot Corners tab.
class TirelSettingsPlaceholder : public QWidget {
    Q_OBJECT
public:
    TirelSettingsPlaceholder(TirelModel& model, SettingsStore& settings, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }

private:
    QTabWidget* tabs_;
};

} // namespace quarno
