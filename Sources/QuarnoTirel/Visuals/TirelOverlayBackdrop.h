#pragma once

#include <QVariant>
#include <QWidget>

#include <optional>

namespace quarno {

class AccessibilitySettings;
class SettingsStore;

// The overlay panel's background: the canvas at 1 − t over whatever lies behind the
// translucent panel, t being the stored "tirelOverlayTransparency"; solid under Reduce
// Transparency, at t = 0, or in a window that cannot be translucent.
class TirelOverlayBackdrop : public QWidget {
    Q_OBJECT
public:
    TirelOverlayBackdrop(SettingsStore& settings, AccessibilitySettings& accessibility, QWidget* parent = nullptr);

    static inline const QString transparencyKey = QStringLiteral("tirelOverlayTransparency");

    // t: 0.12 when the stored value is not a finite number, else the value within 0…0.4.
    static double effectiveTransparency(const QVariant& stored);
    // The canvas opacity: 1 when solid.
    static double canvasOpacity(const QVariant& stored, bool reduceTransparency);

    double canvasOpacity() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SettingsStore& settings_;
    AccessibilitySettings& accessibility_;
};

} // namespace quarno
