#pragma once

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QVariantList>

#include <cstddef>
#include <functional>

class QPainter;

namespace quarno {

// What a widget paints the same way every time (a rounded surface, a glow, a frame), kept as one
// picture of the widget's size at its device pixel ratio and drawn again only when the size, the
// ratio or the looks it is drawn with change.
//
// The picture is put down one rectangle of the paint event's region at a time: Qt's raster
// engine hands a blend of more than about a hundred spans (an image under a clip of several
// rectangles, a translucent antialiased shape taller than a few dozen rows) to its thread pool,
// which for a widget's repaint costs many times the work itself.
class TirelPaintCache {
public:
    using Draw = std::function<void(QPainter&)>;

    enum class Kind {
        translucent,
        // Covers every pixel it is drawn on: kept without alpha, put down as a copy.
        opaque,
    };
    explicit TirelPaintCache(Kind kind = Kind::translucent) : kind_(kind) {}

    // Where the picture is all one colour (the inside of a rounded surface): that colour is
    // filled there instead of the picture blended, which costs about half. Checked against the
    // picture when it is drawn; where it does not hold, the picture is put down. Beyond the
    // picture the area is only filled, so a picture need only be as large as what varies.
    struct Plain {
        QRegion area;
        QColor color;
    };

    // Puts the picture of `size` (from the top-left corner) down in `region` (the paint event's),
    // drawing it with `draw` first when `size`, the painter's device pixel ratio or `looks` (the
    // colours, opacities and states it shows) differ from those it was drawn with.
    void paint(QPainter& painter, const QRegion& region, QSize size, const QVariantList& looks, const Draw& draw,
               const Plain& plain = {});
    // A rounded rectangle of `size` filled with `color`, in `region`. Only its corners differ from
    // the colour, so the picture kept is of a rectangle just large enough for the four corners,
    // whose quarters are put down at the corners of any size; at a pixel ratio that is not whole
    // (where a corner's edge cuts pixels) it is a picture of the whole size.
    void paintRounded(QPainter& painter, const QRegion& region, QSize size, double radius, const QColor& color);
    // Lets the picture go (when the widget hides).
    void clear();

    bool holdsPicture() const { return !picture_.isNull(); }
    QSize pictureSize() const { return picture_.size(); }
    // How many times a picture was drawn so far.
    std::size_t drawn() const { return drawn_; }
    // The part of the picture filled as one colour rather than put down.
    const QRegion& plainArea() const { return plain_.area; }

    // Calls `paint` once for each rectangle of `region` (in the painter's coordinates), the painter
    // clipped to it within any clip it has.
    static void eachRectangle(QPainter& painter, const QRegion& region, const std::function<void()>& paint);
    // The part of a rounded rectangle that its corners do not reach.
    static QRegion insideRounded(const QRect& bounds, double radius);
    // A rectangle filled in bands short enough for the raster engine to blend on this thread.
    static void fillInBands(QPainter& painter, const QRect& rectangle, const QColor& color);

private:
    // Draws the picture again when its size, ratio or looks changed.
    void prepare(double ratio, QSize size, const QVariantList& looks, const Draw& draw, const Plain& plain);
    bool isPlain(const Plain& plain) const;

    Kind kind_;
    QImage picture_;
    QVariantList looks_;
    Plain plain_;
    std::size_t drawn_ = 0;
};

} // namespace quarno
