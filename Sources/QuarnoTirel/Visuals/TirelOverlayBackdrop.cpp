/*
 * Fills an overlay's background with the canvas colour at an opacity worked out from a stored
 * setting, the Reduce Transparency state and the window's ability to blend. The opacity is
 * computed afresh at each paint, so a change in the settings, the accessibility state or the
 * composited flag needs nothing more than an update.
 */
#include "QuarnoTirel/Visuals/TirelOverlayBackdrop.h"

#include "QuarnoPlatform/AccessibilitySettings.h"
#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace quarno {

TirelOverlayBackdrop::TirelOverlayBackdrop(SettingsStore& settings, AccessibilitySettings& accessibility,
                                           QWidget* parent)
    : QWidget(parent), settings_(settings), accessibility_(accessibility) {
    // Mouse events go to whatever widget lies beneath, as if this one were not there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&settings_, &SettingsStore::changed, this, [this](const QString& key) {
        if (key == transparencyKey) update();
    });
    connect(&accessibility_, &AccessibilitySettings::changed, this, qOverload<>(&QWidget::update));
}

// A stored 0.7 is held to 0.4, which gives a canvas opacity of 0.6; a negative value becomes 0,
// which is solid.
double TirelOverlayBackdrop::effectiveTransparency(const QVariant& stored) {
    const std::optional<double> value = SettingsStore::readsAsNumber(stored); // finite numbers only
    if (!value) return 0.12;
    return std::clamp(*value, 0.0, 0.4);
}

double TirelOverlayBackdrop::canvasOpacity(const QVariant& stored, bool reduceTransparency) {
    const double t = effectiveTransparency(stored);
    if (reduceTransparency || t == 0) return 1;
    return 1 - t;
}

double TirelOverlayBackdrop::canvasOpacity() const {
    const QWidget* top = window();
    // A window without an alpha channel, or one no compositor blends, would show the
    // uncovered part as black.
    const bool translucent = composited_ && top != nullptr && top->testAttribute(Qt::WA_TranslucentBackground);
    // A window that cannot blend is treated just like Reduce Transparency, whatever the stored
    // value.
    return canvasOpacity(settings_.value(transparencyKey), accessibility_.reduceTransparency() || !translucent);
}

void TirelOverlayBackdrop::setComposited(bool composited) {
    if (composited == composited_) return;
    composited_ = composited;
    update();
}

void TirelOverlayBackdrop::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor fill = TirelPalette::withOpacity(TirelPalette::canvas().resolved(*this), canvasOpacity());
    // The opacity is 1 here, so a plain rectangle fill covers everything.
    if (!composited_) {
        painter.fillRect(rect(), fill);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    // Source replaces the pixels instead of blending with them, so the inside ends up with exactly
    // the fill's alpha, whatever was there before.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.fillPath(shape, fill);
}

} // namespace quarno
