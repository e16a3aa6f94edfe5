#pragma once

#include <QImage>
#include <QVariantList>

#include <cstddef>
#include <functional>

class QPainter;
class QRegion;

namespace quarno {

// What a widget paints the same way every time (a rounded surface, a glow, a frame), kept as one
// picture of the widget's size at its device pixel ratio and drawn again only when the size, the
// ratio or the looks it is drawn with change.
//
// Both the picture and the fills that stay live are put down one rectangle of the paint event's
// region at a time: Qt's raster engine hands a blend of more than about a hundred spans (an
// image under a clip of several rectangles, a translucent antialiased shape taller than a few
// dozen rows) to its thread pool, which for a widget's repaint costs many times the work itself.
class TirelPaintCache {
public:
    using Draw = std::function<void(QPainter&)>;

    // Puts the picture of `size` down in `region` (the paint event's), drawing it with `draw`
    // first when `size`, the painter's device pixel ratio or `looks` (the colours, opacities and
    // states it shows) differ from those it was drawn with.
    void paint(QPainter& painter, const QRegion& region, QSize size, const QVariantList& looks, const Draw& draw);
    // Lets the picture go (when the widget hides).
    void clear();

    bool holdsPicture() const { return !picture_.isNull(); }
    // How many times a picture was drawn so far.
    std::size_t drawn() const { return drawn_; }

    // Calls `paint` once for each rectangle of `region` (in the painter's coordinates), the painter
    // clipped to it within any clip it has.
    static void eachRectangle(QPainter& painter, const QRegion& region, const std::function<void()>& paint);

private:
    QImage picture_;
    QVariantList looks_;
    std::size_t drawn_ = 0;
};

} // namespace quarno
