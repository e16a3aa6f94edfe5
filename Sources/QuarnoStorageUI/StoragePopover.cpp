/*
 * Wraps a content widget in a popup frame, places it by an anchor and reports when it is hidden.
 */
#include "QuarnoStorageUI/StoragePopover.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace quarno {

StoragePopover::StoragePopover(QWidget* content, std::function<void()> closed, QWidget* parent)
    : QFrame(parent, Qt::Popup), content_(content), closed_(std::move(closed)) {
    setFrameShape(QFrame::StyledPanel);
    // Closing only hides the popover, so it can be shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content_);
}

void StoragePopover::showBelow(QWidget* anchor) {
    // Must come first: the position depends on the final width and height.
    adjustSize();
    QPoint position = anchor->mapToGlobal(QPoint(anchor->width() / 2 - width() / 2, anchor->height() + 4));
    if (QScreen* screen = anchor->screen()) {
        const QRect area = screen->availableGeometry();
        // The inner max keeps the upper bound from falling below the lower one when the popover is
        // wider than the screen; std::clamp requires that.
        position.setX(std::clamp(position.x(), area.left(), std::max(area.left(), area.right() - width())));
        if (position.y() + height() > area.bottom())
            position.setY(anchor->mapToGlobal(QPoint(0, 0)).y() - height() - 4);
    }
    move(position);
    show();
}

void StoragePopover::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    if (closed_) closed_();
}

} // namespace quarno
