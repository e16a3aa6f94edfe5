#pragma once

#include <QWidget>

class QPushButton;

namespace quarno {

class AppUpdates;

// The update buttons a host app places in its own views: check, settings, and while an
// installation is held, the configured ways to let it go ahead.
class CheckForAppUpdates : public QWidget {
    Q_OBJECT
public:
    CheckForAppUpdates(AppUpdates& updates, bool busy, QWidget* parent = nullptr);

    QPushButton* checkButton() const { return check_; }
    QPushButton* settingsButton() const { return settings_; }
    QPushButton* closeSessionsButton() const { return closeSessions_; }
    QPushButton* workButton() const { return work_; }

private:
    void refresh();

    AppUpdates& updates_;
    bool busy_;
    QPushButton* check_;
    QPushButton* settings_;
    QPushButton* closeSessions_;
    QPushButton* work_;
};

} // namespace quarno
