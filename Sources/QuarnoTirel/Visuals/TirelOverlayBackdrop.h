#pragma once

#include <QVariant>
#include <QWidget>

#include <optional>

namespace quarno {

class AccessibilitySettings;
class SettingsStore;

// The overlay panel's background: the canvas at 1 − t over whatever lies behind the
// translucent panel, t being the stored "tirelOverlayTransparency", as a rounded panel
// with antialiased edges; solid under Reduce Transparency, at t = 0, or without a
// compositor, and then filling its rectangle (the window mask rounds it).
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

    // Whether the window blends with what lies behind it.
    void setComposited(bool composited);
    bool isComposited() const { return composited_; }
    static constexpr double cornerRadius = 20;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SettingsStore& settings_;
    AccessibilitySettings& accessibility_;
    bool composited_ = true;
};

} // namespace quarno
