#pragma once

#include "QuarnoPlatform/ColorScheme.h"
#include "QuarnoUI/DynamicColor.h"

#include <QImage>
#include <QString>
#include <QWidget>

namespace quarno {

// The tray glyph of the family's two audio apps: idle, active or microphone muted, with a
// tooltip and an accessible name that say which app and which state.
class AudioMenuBarLabel : public QWidget {
    Q_OBJECT
public:
    // The family's audio apps, in their fixed order; they are also its two speech apps.
    // Their names live here and nowhere else.
    enum class Product { lumet, velto };
    static QString displayName(Product product);
    static Product firstProduct() { return Product::lumet; }
    static Product secondProduct() { return Product::velto; }

    struct Glyph {
        QString symbol;
        DynamicColor tint;
        int width = 19; // points; the height is always 18
        bool dot = false;
        bool operator==(const Glyph&) const = default;
    };
    static constexpr int imageHeight = 18;

    AudioMenuBarLabel(Product product, bool active, bool muted, QWidget* parent = nullptr);

    Product product() const { return product_; }
    bool active() const { return active_; }
    bool muted() const { return muted_; }

    static Glyph glyph(Product product, bool active, bool muted);
    static QString helpText(Product product);
    static QString accessibilityLabel(Product product, bool active, bool muted);
    // The drawn glyph in the given appearance, at the given pixel density.
    static QImage image(Product product, bool active, bool muted, ColorScheme scheme, qreal devicePixelRatio = 1.0);

    static const DynamicColor& red();
    static const DynamicColor& grey();
    static const DynamicColor& blue();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Product product_;
    bool active_;
    bool muted_;
};

} // namespace quarno
