/*
 * Draws a ring of spokes whose brightest one moves clockwise while the widget is shown. A timer
 * advances `step_` and requests a repaint, and painting derives each spoke's opacity from how far
 * it lies behind that step.
 */
#include "QuarnoStorageUI/StorageBusyIndicator.h"

#include "QuarnoStorageUI/StorageMapStyle.h"

#include <QPainter>
#include <QTimer>

namespace quarno {

namespace {
constexpr int spokes = 12;
}

StorageBusyIndicator::StorageBusyIndicator(int diameter, QWidget* parent)
    : QWidget(parent), diameter_(diameter), timer_(new QTimer(this)) {
    setFixedSize(diameter, diameter);
    // Twelve steps of 80 ms make one turn in 0.96 s.
    timer_->setInterval(80);
    connect(timer_, &QTimer::timeout, this, [this] {
        step_ = (step_ + 1) % spokes;
        update();
    });
}

void StorageBusyIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    const double outer = diameter_ / 2.0;
    const double width = std::max(1.5, diameter_ / 11.0);
    QColor color = StorageMapStyle::primary(palette());
    for (int spoke = 0; spoke < spokes; ++spoke) {
        // Adding `spokes` keeps the remainder from going negative: step 2 and spoke 5 give 9.
        // Opacity then falls from 0.85 at age 0 to 0.135 at age 11.
        const int age = (step_ - spoke + spokes) % spokes;
        color.setAlphaF(static_cast<float>(0.85 - 0.065 * age));
        painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
        // Ends half a pen width short so that the round cap stays inside the widget.
        painter.drawLine(QPointF(0, -outer * 0.5), QPointF(0, -outer + width / 2));
        painter.rotate(360.0 / spokes);
    }
}

void StorageBusyIndicator::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    timer_->start();
}

void StorageBusyIndicator::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    timer_->stop();
}

} // namespace quarno
