#pragma once

#include <QFont>
#include <QStaticText>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

class QPainter;
class QRectF;

namespace quarno {

// The laid-out texts of one painted widget, kept between paints so that a text that did not
// change is not laid out again. At most `capacity` layouts; a new one takes the place of the
// one used longest ago.
class TirelTextLayouts {
public:
    explicit TirelTextLayouts(std::size_t capacity = 24) : capacity_(capacity) {}

    // One line of `text` in the painter's font and pen, placed in `box` as `alignment` says
    // (left, right or centred; top, bottom or centred).
    void draw(QPainter& painter, const QRectF& box, int alignment, const QString& text);

    std::size_t size() const { return entries_.size(); }
    std::size_t capacity() const { return capacity_; }
    // How many layouts were made so far.
    std::size_t made() const { return made_; }

private:
    struct Entry {
        QString text;
        QFont font;
        QStaticText layout;
        std::uint64_t used = 0;
    };

    std::vector<Entry> entries_;
    std::size_t capacity_;
    std::uint64_t clock_ = 0;
    std::size_t made_ = 0;
};

} // namespace quarno
