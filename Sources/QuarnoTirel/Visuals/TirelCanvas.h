#pragma once

#include "QuarnoTirel/Visuals/TirelPaintCache.h"

#include <QWidget>

namespace quarno {

class AccessibilitySettings;

// The background of every window: the canvas colour with a faint glow from the top-left
// corner, plain under Reduce Transparency. Never takes a click.
class TirelCanvas : public QWidget {
    Q_OBJECT
public:
    explicit TirelCanvas(QWidget* parent = nullptr);
    TirelCanvas(AccessibilitySettings& accessibility, QWidget* parent = nullptr);

    bool showsGlow() const;
    static constexpr double glowRadius = 520;

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    AccessibilitySettings& accessibility_;
    TirelPaintCache picture_{TirelPaintCache::Kind::opaque};
};

} // namespace quarno
