/*
 * Shows a path on up to two lines, refitted whenever the text, width or font changes. The whole
 * text stays in full_, so each refit starts from it and not from an already shortened version.
 */
#include "QuarnoStorageUI/StoragePathLabel.h"

#include <QEvent>

namespace quarno {

StoragePathLabel::StoragePathLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    // The text's width is ignored in layout, so a long path cannot widen the window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void StoragePathLabel::setFullText(const QString& text) {
    if (text == full_) return;
    full_ = text;
    setToolTip(text.toHtmlEscaped());
    refit();
}

QString StoragePathLabel::fitted(const QString& text, const QFontMetrics& metrics, int width) {
    if (width <= 0 || metrics.horizontalAdvance(text) <= width) return text;
    // The first line takes what fits; the second keeps the end and loses its middle.
    qsizetype split = 0;
    while (split < text.size() && metrics.horizontalAdvance(text.left(split + 1)) <= width) ++split;
    // Not even one character fits, so a split would leave an empty first line.
    if (split == 0) return metrics.elidedText(text, Qt::ElideMiddle, width);
    // At 10 pixels a character and width 50, "abcdefgh" becomes "abcde" over "fgh".
    return text.left(split) + QChar('\n') + metrics.elidedText(text.mid(split), Qt::ElideMiddle, width);
}

QSize StoragePathLabel::minimumSizeHint() const { return {0, fontMetrics().lineSpacing() * 2}; }

void StoragePathLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    refit();
}

void StoragePathLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) refit();
}

void StoragePathLabel::refit() { setText(fitted(full_, fontMetrics(), contentsRect().width())); }

} // namespace quarno
