/*
 * Stacks a content widget over a background widget and applies the window chrome to whatever
 * window holds them. Only the content is in the layout; the background is sized by hand in
 * resizeEvent.
 */
#include "QuarnoUI/WindowCanvas.h"

#include "QuarnoUI/QuarnoWindowChrome.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace quarno {

WindowCanvas::WindowCanvas(QWidget* content, QWidget* background, QWidget* parent)
    : QWidget(parent), content_(content), background_(background) {
    background_->setParent(this);
    background_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Siblings draw in stacking order, so the background goes to the bottom, under the content.
    background_->lower();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(content_);
}

bool WindowCanvas::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // Runs after the base class has handled the event. Repeated calls are harmless, since apply
    // skips a window that already has its chrome.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) QuarnoWindowChrome::apply(window());
    return handled;
}

void WindowCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    background_->setGeometry(rect());
}

ColorFill::ColorFill(DynamicColor color, QWidget* parent) : QWidget(parent), color_(color) {}

void ColorFill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), color_.resolved(*this));
}

WindowCanvas* quarnoWindowCanvas(QWidget* content, QWidget* background) {
    return new WindowCanvas(content, background);
}

WindowCanvas* quarnoWindowCanvas(QWidget* content, const DynamicColor& background) {
    return new WindowCanvas(content, new ColorFill(background));
}

} // namespace quarno
