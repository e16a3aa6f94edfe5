#pragma once

#include <QStringList>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QHBoxLayout;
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
    // GNOME's hot corner is one switch for the top left corner, without modifiers.
    static bool desktopCornerIsASwitch();

    TirelHotCornerSettings(TirelHotCorners& controller, SettingsStore& settings, QWidget* parent = nullptr);

    QCheckBox* enabledToggle() const { return enabled_; }
    QPushButton* testButton() const { return test_; }
    QPushButton* suggestionButton() const { return suggestion_; }
    QLabel* statusLabel() const { return status_; }
    QLabel* waitLabel() const { return waitValue_; }
    QLabel* conflictLabel() const { return conflictText_; }
    QLabel* adviceLabel() const { return advice_; }
    QLabel* desktopWatchNote() const { return desktopWatch_; }
    QLabel* everyDisplayNote() const { return everyDisplay_; }
    QWidget* clearRow() const { return clearRow_; }
    // Whether the form shows the modifier and wait rows.
    bool showsModifierAndWait() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void update();

    TirelHotCorners& controller_;
    SettingsStore& settings_;
    QFormLayout* form_;
    QHBoxLayout* waitRow_;
    QCheckBox* enabled_;
    QComboBox* corner_;
    QComboBox* modifier_;
    QSlider* delay_;
    QLabel* waitValue_;
    QLabel* everyDisplay_;
    QLabel* desktopWatch_;
    QLabel* advice_;
    QWidget* conflictRows_;
    QLabel* conflictText_;
    QPushButton* suggestion_;
    QPushButton* openSettings_;
    QWidget* clearRow_;
    QPushButton* test_;
    QLabel* status_;
};

} // namespace quarno
