#include "QuarnoTirel/Views/TirelText.h"

#include <QEvent>
#include <QFontMetrics>

namespace quarno {

TirelText::TirelText(const QString& text, DynamicColor ink, std::optional<QFont> font, QWidget* parent)
    : QLabel(parent), ink_(ink) {
    setTextFormat(Qt::PlainText);
    if (font) setFont(*font);
    setText(text);
    applyInk();
}

void TirelText::setTextIfChanged(const QString& value) {
    const QString shown = text();
    if (value == shown) return;
    // A label asks its window to lay itself out again on every new text. A text that differs
    // only in digits of the same width keeps the label's size: the label is marked hidden while
    // the text changes, which leaves the layout alone; it still repaints.
    const auto sameExtent = [&] {
        if (!isVisible() || wordWrap() || value.size() != shown.size()) return false;
        const QFontMetrics metrics = fontMetrics();
        for (qsizetype i = 0; i < value.size(); ++i) {
            if (value[i] == shown[i]) continue;
            if (!value[i].isDigit() || !shown[i].isDigit()) return false;
            if (metrics.horizontalAdvance(value[i]) != metrics.horizontalAdvance(shown[i])) return false;
        }
        return true;
    }();
    if (!sameExtent) {
        setText(value);
        return;
    }
    setAttribute(Qt::WA_WState_Hidden, true);
    setText(value);
    setAttribute(Qt::WA_WState_Hidden, false);
}

void TirelText::setInk(DynamicColor ink) {
    ink_ = ink;
    applyInk();
}

void TirelText::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) applyInk();
}

void TirelText::applyInk() {
    const QColor color = ink_.resolved(*this);
    if (palette().color(QPalette::WindowText) == color) return;
    QPalette ink = palette();
    ink.setColor(QPalette::WindowText, color);
    ink.setColor(QPalette::Text, color);
    setPalette(ink);
}

} // namespace quarno
