#pragma once

#include "QuarnoPlatform/ColorScheme.h"
#include "QuarnoPlatform/SystemColorScheme.h"

#include <QObject>
#include <QPalette>

#include <memory>
#include <optional>

namespace quarno {

// The app's effective light or dark appearance: forced by the user's choice, or following
// the desktop (its stated preference, else the lightness of the palette it gave the app).
class Appearance : public QObject {
    Q_OBJECT
public:
    // `systemPalette` is the palette the desktop gave the app before we replaced it.
    Appearance(std::unique_ptr<SystemColorScheme> system, QPalette systemPalette, QObject* parent = nullptr);
    ~Appearance() override;

    // The app's instance: follows the portal and applies the Fusion style and its palette
    // to the whole application whenever the effective scheme changes. Main thread only.
    static Appearance& shared();

    // None follows the desktop.
    void setForcedScheme(std::optional<ColorScheme> scheme);
    std::optional<ColorScheme> forcedScheme() const;

    ColorScheme effective() const;
    bool isDark() const { return effective() == ColorScheme::dark; }

    // The app's Fusion palette for a scheme.
    static QPalette palette(ColorScheme scheme);
    // How a palette reads: dark when its window colour is darker than mid-grey.
    static ColorScheme schemeOf(const QPalette& palette);

signals:
    void changed(quarno::ColorScheme effective);

private:
    void reevaluate();

    std::unique_ptr<SystemColorScheme> system_;
    ColorScheme systemPaletteScheme_;
    std::optional<ColorScheme> forced_;
    ColorScheme effective_;
};

} // namespace quarno
