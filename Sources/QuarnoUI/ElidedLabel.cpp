/*
 * Keeps the whole text apart from the shortened one that QLabel shows. The shown text depends on
 * the full text, the width and the font, so a change of any of them runs refit.
 */
#include "QuarnoUI/ElidedLabel.h"

#include <QEvent>

namespace quarno {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ElidedLabel::setFullText(const QString& text) {
    if (text == full_) return;
    full_ = text;
    // The size hint is measured from full_, so the layout must ask again even if the shortened
    // text stays the same.
    updateGeometry();
    refit();
}

QSize ElidedLabel::sizeHint() const {
    const QMargins m = contentsMargins();
    return {fontMetrics().horizontalAdvance(full_) + m.left() + m.right() + 2 * margin(),
            QLabel::minimumSizeHint().height()};
}

// Much narrower than the hint, which is what lets a layout squeeze the label.
QSize ElidedLabel::minimumSizeHint() const {
    return {fontMetrics().horizontalAdvance(QStringLiteral("M…")), QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    refit();
}

void ElidedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) refit();
}

void ElidedLabel::refit() {
    const QString shown = fontMetrics().elidedText(full_, Qt::ElideRight, contentsRect().width());
    setText(shown);
    // A tooltip only when something is hidden; markup in the text stays plain.
    setToolTip(shown == full_ ? QString() : full_.toHtmlEscaped());
}

} // namespace quarno
