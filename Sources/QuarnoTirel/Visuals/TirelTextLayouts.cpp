/*
 * Draws plain text through a small cache of prepared layouts, keyed by text and font. Each draw
 * finds or makes an entry, stamps it with a rising counter and places it by its measured size.
 */
#include "QuarnoTirel/Visuals/TirelTextLayouts.h"

#include <QPainter>

#include <algorithm>

namespace quarno {

void TirelTextLayouts::draw(QPainter& painter, const QRectF& box, int alignment, const QString& text) {
    if (text.isEmpty() || capacity_ == 0) return;
    const QFont& font = painter.font();
    ++clock_;
    auto found = std::find_if(entries_.begin(), entries_.end(),
                              [&](const Entry& entry) { return entry.text == text && entry.font == font; });
    if (found == entries_.end()) {
        if (entries_.size() < capacity_) {
            found = entries_.emplace(entries_.end());
        } else {
            // The smallest stamp is the longest unused: with stamps 7, 3 and 9, the entry stamped
            // 3 is overwritten.
            found = std::min_element(entries_.begin(), entries_.end(),
                                     [](const Entry& a, const Entry& b) { return a.used < b.used; });
        }
        found->text = text;
        found->font = font;
        found->layout = QStaticText(text);
        found->layout.setTextFormat(Qt::PlainText);
        // Laid out in the painter's font now, because the size is read before anything is drawn.
        found->layout.prepare(QTransform(), painter.font());
        ++made_;
    }
    found->used = clock_;
    const QSizeF size = found->layout.size();
    // Text 40 wide centred in a box 100 wide starts 30 in; wider text overhangs both sides
    // equally.
    double x = box.left();
    if (alignment & Qt::AlignRight) x = box.right() - size.width();
    else if (alignment & Qt::AlignHCenter) x = box.left() + (box.width() - size.width()) / 2;
    double y = box.top();
    if (alignment & Qt::AlignBottom) y = box.bottom() - size.height();
    else if (alignment & Qt::AlignVCenter) y = box.top() + (box.height() - size.height()) / 2;
    painter.drawStaticText(QPointF(x, y), found->layout);
}

} // namespace quarno
