/*
 * Settles on light or dark from a forced choice, then the desktop's stated preference, then the
 * lightness of the starting palette. The constructor and reevaluate apply the same precedence, and
 * a change reaches the application through the changed signal, which shared connects to the
 * palette setter.
 */
#include "QuarnoPlatform/Appearance.h"

#include "QuarnoPlatform/Linux/PortalColorScheme.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace quarno {

namespace {

QPalette darkPalette() {
    const QColor window(0x2b, 0x2a, 0x29);
    const QColor text(0xe8, 0xe6, 0xe3);
    const QColor disabledText(0x7d, 0x7a, 0x77);
    // Fields and check boxes are lighter than the window, so Fusion's dark outlines stay visible.
    const QColor base(0x3a, 0x39, 0x37);
    // The arguments are window text, button, light, dark, mid, text, bright text, base and window,
    // set for every colour group; the calls below refine single roles.
    QPalette palette(text, window, QColor(0x52, 0x50, 0x4e), QColor(0x14, 0x13, 0x13), QColor(0x32, 0x31, 0x30), text,
                     QColor(0xff, 0xff, 0xff), base, window);
    palette.setColor(QPalette::Button, QColor(0x38, 0x37, 0x36));
    palette.setColor(QPalette::AlternateBase, QColor(0x33, 0x32, 0x30));
    palette.setColor(QPalette::ToolTipBase, QColor(0x3a, 0x39, 0x38));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, QColor(0x93, 0x90, 0x8c));
    palette.setColor(QPalette::Highlight, QColor(0x39, 0x7d, 0x50));
    palette.setColor(QPalette::HighlightedText, QColor(0xff, 0xff, 0xff));
    palette.setColor(QPalette::Link, QColor(0x8b, 0xd3, 0xa0));
    palette.setColor(QPalette::LinkVisited, QColor(0x6f, 0xb0, 0x86));
    palette.setColor(QPalette::Shadow, QColor(0x0a, 0x0a, 0x0a));
    // Setting a colour without a group writes all groups, so the disabled entries must come after
    // the general ones or they would be overwritten.
    for (QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    palette.setColor(QPalette::Disabled, QPalette::Button, QColor(0x30, 0x2f, 0x2e));
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x4a, 0x48, 0x46));
    return palette;
}

QPalette lightPalette() {
    // The style is created only to ask for its palette; if the factory returns null, a palette is
    // derived from a light grey instead.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette = fusion ? fusion->standardPalette() : QPalette(QColor(0xef, 0xef, 0xef));
    palette.setColor(QPalette::Highlight, QColor(0x28, 0x64, 0x3c));
    palette.setColor(QPalette::HighlightedText, QColor(0xff, 0xff, 0xff));
    palette.setColor(QPalette::Link, QColor(0x28, 0x64, 0x3c));
    return palette;
}

} // namespace

Appearance::Appearance(std::unique_ptr<SystemColorScheme> system, QPalette systemPalette, QObject* parent)
    : QObject(parent), system_(std::move(system)), systemPaletteScheme_(schemeOf(systemPalette)) {
    // Set directly, without a signal, since nothing can be connected yet.
    effective_ = system_ && system_->preferred() ? *system_->preferred() : systemPaletteScheme_;
    if (system_) connect(system_.get(), &SystemColorScheme::changed, this, &Appearance::reevaluate);
}

Appearance::~Appearance() = default;

Appearance& Appearance::shared() {
    static Appearance* appearance = [] {
        // The desktop's palette has to be read before the style and palette are replaced below;
        // afterwards it would describe the app's own colours.
        auto* instance = new Appearance(std::make_unique<PortalColorScheme>(), QGuiApplication::palette(), qApp);
        const auto apply = [](ColorScheme scheme) { QApplication::setPalette(palette(scheme)); };
        QApplication::setStyle(QStringLiteral("Fusion"));
        // The constructor emits nothing, so the first palette is applied by hand.
        apply(instance->effective());
        connect(instance, &Appearance::changed, instance, apply);
        return instance;
    }();
    return *appearance;
}

void Appearance::setForcedScheme(std::optional<ColorScheme> scheme) {
    forced_ = scheme;
    reevaluate();
}

std::optional<ColorScheme> Appearance::forcedScheme() const { return forced_; }

ColorScheme Appearance::effective() const { return effective_; }

void Appearance::reevaluate() {
    ColorScheme next = systemPaletteScheme_;
    if (forced_) {
        next = *forced_;
    } else if (system_ && system_->preferred()) {
        next = *system_->preferred();
    }
    // Forcing dark on a desktop that is already dark therefore emits nothing. The new value is
    // stored before the signal, so slots calling effective() see it.
    if (next == effective_) return;
    effective_ = next;
    emit changed(effective_);
}

QPalette Appearance::palette(ColorScheme scheme) {
    static const QPalette light = lightPalette();
    static const QPalette dark = darkPalette();
    return scheme == ColorScheme::dark ? dark : light;
}

ColorScheme Appearance::schemeOf(const QPalette& palette) {
    // The dark palette's window has lightness (43 + 41) / 2 / 255, about 0.16, so it reads as
    // dark; 0xefefef gives about 0.94, light. Exactly 0.5 counts as light.
    return palette.color(QPalette::Active, QPalette::Window).lightnessF() < 0.5 ? ColorScheme::dark
                                                                                : ColorScheme::light;
}

} // namespace quarno
