#include "QuarnoTirel/Views/TirelText.h"

#include <QEvent>

namespace quarno {

TirelText::TirelText(const QString& text, DynamicColor ink, std::optional<QFont> font, QWidget* parent)
    : QLabel(parent), ink_(ink) {
    setTextFormat(Qt::PlainText);
    if (font) setFont(*font);
    setText(text);
    applyInk();
}

void TirelText::setTextIfChanged(const QString& value) {
    if (value != text()) setText(value);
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
