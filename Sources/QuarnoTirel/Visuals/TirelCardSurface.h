#pragma once

#include "QuarnoTirel/Visuals/TirelPaintCache.h"
#include "QuarnoUI/DynamicColor.h"

#include <QWidget>

class QPainter;

namespace quarno {

// The rounded card behind dashboard content: the surface colour at a given opacity, tinted
// with the card's accent while selected. No border and no padding: the caller pads.
class TirelCardSurface : public QWidget {
    Q_OBJECT
public:
    TirelCardSurface(bool selected, DynamicColor color, double opacity, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    void setOpacity(double opacity);
    double opacity() const { return opacity_; }

    // The content placed on a card that fills it edge to edge (for views that take a card
    // modifier, such as the disk map's file list).
    static TirelCardSurface* wrap(QWidget* content, bool selected, DynamicColor color, double opacity);

    static constexpr double cornerRadius = 18;
    // The card drawn into any rectangle, for views that paint their own cards.
    static void paint(QPainter& painter, const QRectF& bounds, const QWidget& appearance, bool selected,
                      const DynamicColor& color, double opacity);

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool selected_;
    DynamicColor color_;
    double opacity_;
    TirelPaintCache surface_;
    TirelPaintCache tint_;
};

} // namespace quarno
