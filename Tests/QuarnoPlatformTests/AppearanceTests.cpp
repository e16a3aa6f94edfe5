/*
 * Checks how Appearance settles on light or dark, and how PortalColorScheme reads the desktop
 * portal's value. A scripted SystemColorScheme stands in for the desktop, so a check can change
 * the preference and emit the signal synchronously. Appearance combines three sources in a fixed
 * order: the forced scheme, then the desktop's preference, then the lightness of the palette it
 * was built with.
 */
#include "QuarnoPlatform/Appearance.h"
#include "QuarnoPlatform/Linux/PortalColorScheme.h"

#include <QDBusArgument>
#include <QDBusVariant>
#include <QSignalSpy>

#include <gtest/gtest.h>

using quarno::Appearance;
using quarno::ColorScheme;
using quarno::PortalColorScheme;

namespace {

class ScriptedColorScheme : public quarno::SystemColorScheme {
public:
    std::optional<ColorScheme> preferred() const override { return value; }
    // The value is stored before the signal goes out, because a directly connected listener may
    // call preferred() from inside the emit and must see the new scheme.
    void set(std::optional<ColorScheme> next) {
        value = next;
        emit changed();
    }
    std::optional<ColorScheme> value;
};

struct Rig {
    explicit Rig(std::optional<ColorScheme> desktop, ColorScheme paletteScheme = ColorScheme::light) {
        auto scripted = std::make_unique<ScriptedColorScheme>();
        // Written directly rather than through set(), so the preference is already there when
        // Appearance is built and no signal is needed.
        scripted->value = desktop;
        // The plain pointer has to be taken before the move hands ownership to Appearance. It lets
        // a check drive the desktop side later and must not be deleted here.
        system = scripted.get();
        appearance = std::make_unique<Appearance>(std::move(scripted), Appearance::palette(paletteScheme));
    }
    ScriptedColorScheme* system;
    std::unique_ptr<Appearance> appearance;
};

} // namespace

TEST(Appearance, ForcedSchemeWinsElseDesktopPreferenceElsePaletteLightness) {
    struct Case {
        std::optional<ColorScheme> forced, desktop;
        ColorScheme palette, expected;
    };
    // Each rule is tried with both schemes, and the losing sources disagree with the winner. With
    // light forced, for example, both the desktop and the palette say dark and the result is still
    // light.
    const Case cases[] = {
        {std::nullopt, std::nullopt, ColorScheme::light, ColorScheme::light},
        {std::nullopt, std::nullopt, ColorScheme::dark, ColorScheme::dark},
        {std::nullopt, ColorScheme::dark, ColorScheme::light, ColorScheme::dark},
        {std::nullopt, ColorScheme::light, ColorScheme::dark, ColorScheme::light},
        {ColorScheme::light, ColorScheme::dark, ColorScheme::dark, ColorScheme::light},
        {ColorScheme::dark, ColorScheme::light, ColorScheme::light, ColorScheme::dark},
    };
    for (const Case& c : cases) {
        Rig rig(c.desktop, c.palette);
        rig.appearance->setForcedScheme(c.forced);
        EXPECT_EQ(rig.appearance->effective(), c.expected) << int(c.expected);
    }
}

TEST(Appearance, SignalsOnlyWhenTheEffectiveSchemeChanges) {
    Rig rig(std::nullopt);
    QSignalSpy spy(rig.appearance.get(), &Appearance::changed);
    rig.appearance->setForcedScheme(ColorScheme::light); // already light
    EXPECT_EQ(spy.count(), 0);
    rig.system->set(ColorScheme::dark); // forced light still wins
    EXPECT_EQ(spy.count(), 0);
    // The desktop turned dark while light was forced. Nothing was announced then, but the
    // preference counts as soon as the force is lifted, so this one call moves the scheme from
    // light to dark.
    rig.appearance->setForcedScheme(std::nullopt); // now follows the desktop: dark
    ASSERT_EQ(spy.count(), 1);
    // The signal's first argument carries the new effective scheme.
    EXPECT_EQ(spy.at(0).at(0).value<ColorScheme>(), ColorScheme::dark);
    rig.system->set(std::nullopt); // back to the light palette
    EXPECT_EQ(spy.count(), 2);
    EXPECT_FALSE(rig.appearance->isDark());
}

TEST(Appearance, PalettesReadAsTheirOwnScheme) {
    EXPECT_EQ(Appearance::schemeOf(Appearance::palette(ColorScheme::dark)), ColorScheme::dark);
    EXPECT_EQ(Appearance::schemeOf(Appearance::palette(ColorScheme::light)), ColorScheme::light);
    // lightnessF runs from 0 to 1, so a gap above 0.5 means the text is lighter than each surface
    // by more than half the scale.
    const QPalette dark = Appearance::palette(ColorScheme::dark);
    // Text stays readable on every surface of the dark palette.
    for (QPalette::ColorRole surface : {QPalette::Window, QPalette::Base, QPalette::Button})
        EXPECT_GT(dark.color(QPalette::Text).lightnessF() - dark.color(surface).lightnessF(), 0.5);
}

TEST(PortalColorScheme, MapsThePortalValuesAndNothingElse) {
    struct Case {
        QVariant value;
        std::optional<ColorScheme> expected;
    };
    // 1 is dark and 2 is light; 0 and unknown numbers such as 3 state no preference. Signed and
    // unsigned integers both count, but text, bool and double are refused even where they would
    // convert to 1. Nested variants are unwrapped first.
    const Case cases[] = {
        {QVariant::fromValue(uint(1)), ColorScheme::dark},
        {QVariant::fromValue(uint(2)), ColorScheme::light},
        {QVariant::fromValue(uint(0)), std::nullopt},
        {QVariant::fromValue(uint(3)), std::nullopt},
        {QVariant::fromValue(1), ColorScheme::dark},
        {QVariant::fromValue(QString("1")), std::nullopt},
        {QVariant::fromValue(true), std::nullopt},
        {QVariant::fromValue(1.0), std::nullopt},
        {QVariant(), std::nullopt},
        {QVariant::fromValue(QDBusVariant(QVariant::fromValue(uint(1)))), ColorScheme::dark},
        {QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant::fromValue(uint(2)))))),
         ColorScheme::light},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PortalColorScheme::fromPortalValue(c.value), c.expected) << c.value.typeName();
}

TEST(PortalColorScheme, WithoutABusStatesNoPreference) {
    // No connection was ever opened under this name, so QtDBus hands back a disconnected object
    // and the constructor has to cope with it.
    PortalColorScheme scheme(QDBusConnection(QStringLiteral("not connected")));
    EXPECT_EQ(scheme.preferred(), std::nullopt);
}
