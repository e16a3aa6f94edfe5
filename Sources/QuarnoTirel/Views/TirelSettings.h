#pragma once

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class QTabWidget;

namespace quarno {

class AccessibilitySettings;
class SettingsStore;
class TirelModel;
class TirelText;

// The settings window's content: General (appearance, overlay, shortcut, sampling,
// launch at login, support), Modules, Clocks and Hot Corners. Every control shows the
// stored value and writes the user's choice straight back.
class TirelSettings : public QWidget {
    Q_OBJECT
public:
    // The kit's sections; tests and screenshots bring their own.
    struct Sections {
        std::function<QWidget*()> launchAtLogin;
        std::function<QWidget*()> supportFooter;
    };

    TirelSettings(TirelModel& model, SettingsStore& settings, AccessibilitySettings& accessibility,
                  Sections sections = {}, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    QSlider* transparencySlider() const { return transparency_; }
    QLabel* transparencyValue() const { return percent_; }
    TirelText* transparencyNote() const { return note_; }
    QComboBox* edgePicker() const { return edge_; }
    QComboBox* shortcutPicker() const { return shortcut_; }
    QComboBox* intervalPicker() const { return interval_; }
    TirelText* shortcutError() const { return error_; }
    TirelText* shortcutNote() const { return shortcutNote_; }

    // The startup part's line under its switch.
    static QString launchAtLoginDetail() { return tr("Open Quarno Tirel automatically when you log in."); }
    static QString reduceTransparencyNote() {
        return tr(
            "Reduce transparency is enabled in the desktop's accessibility settings. The overlay stays opaque; your "
            "saved "
            "transparency will return when it is disabled.");
    }
    static QString transparencyHelp() {
        return tr("0% is opaque. Higher values reveal more of the background. Text and charts stay fully visible.");
    }

    // Wide enough for every tab's title and tall enough for the whole General tab, as the
    // texts of the current language lay out; the window opens at this size.
    QSize sizeHint() const override;
    // The window keeps its size whichever tab shows.
    bool hasHeightForWidth() const override { return false; }

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildGeneral(Sections& sections);
    void refresh();
    void refreshIcons();

    TirelModel& model_;
    SettingsStore& settings_;
    AccessibilitySettings& accessibility_;
    QTabWidget* tabs_;
    QWidget* general_ = nullptr;
    QComboBox* edge_ = nullptr;
    QSlider* transparency_ = nullptr;
    QLabel* percent_ = nullptr;
    TirelText* note_ = nullptr;
    QComboBox* shortcut_ = nullptr;
    TirelText* error_ = nullptr;
    TirelText* shortcutNote_ = nullptr;
    QComboBox* interval_ = nullptr;
};

} // namespace quarno
