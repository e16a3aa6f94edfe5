#include "QuarnoTirel/Visuals/TirelOverlayBackdrop.h"

#include "QuarnoPlatform/AccessibilitySettings.h"
#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QPainter>

#include <algorithm>

namespace quarno {

TirelOverlayBackdrop::TirelOverlayBackdrop(SettingsStore& settings, AccessibilitySettings& accessibility, QWidget* parent)
    : QWidget(parent), settings_(settings), accessibility_(accessibility) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&settings_, &SettingsStore::changed, this, [this](const QString& key) {
        if (key == transparencyKey) update();
    });
    connect(&accessibility_, &AccessibilitySettings::changed, this, qOverload<>(&QWidget::update));
}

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
    // A window without an alpha channel would show the uncovered part as black.
    const bool translucent = top != nullptr && top->testAttribute(Qt::WA_TranslucentBackground);
    return canvasOpacity(settings_.value(transparencyKey), accessibility_.reduceTransparency() || !translucent);
}

void TirelOverlayBackdrop::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), TirelPalette::withOpacity(TirelPalette::canvas().resolved(*this), canvasOpacity()));
}

} // namespace quarno
