#pragma once

#include <QStringList>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

namespace quarno {

class SettingsStore;
class TirelHotCorners;

// The Hot Corners tab: turns corner activation on, picks corner, modifier and wait,
// shows whether the desktop uses that corner itself, and runs a 20-second test. It
// writes only the four corner settings; the controller follows them by itself.
class TirelHotCornerSettings : public QWidget {
    Q_OBJECT
public:
    // The desktop's own settings page for its screen corners: a program and its arguments,
    // none where this desktop has no known one.
    struct SettingsTool {
        QString program;
        QStringList arguments;
    };
    static std::optional<SettingsTool> desktopSettingsTool();

    TirelHotCornerSettings(TirelHotCorners& controller, SettingsStore& settings, QWidget* parent = nullptr);

    QCheckBox* enabledToggle() const { return enabled_; }
    QPushButton* testButton() const { return test_; }
    QPushButton* suggestionButton() const { return suggestion_; }
    QLabel* statusLabel() const { return status_; }
    QLabel* waitLabel() const { return waitValue_; }
    QLabel* conflictLabel() const { return conflictText_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void update();

    TirelHotCorners& controller_;
    SettingsStore& settings_;
    QCheckBox* enabled_;
    QComboBox* corner_;
    QComboBox* modifier_;
    QSlider* delay_;
    QLabel* waitValue_;
    QWidget* conflictRows_;
    QLabel* conflictText_;
    QPushButton* suggestion_;
    QPushButton* openSettings_;
    QWidget* clearRow_;
    QPushButton* test_;
    QLabel* status_;
};

} // namespace quarno
