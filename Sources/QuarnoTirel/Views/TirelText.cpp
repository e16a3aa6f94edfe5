/*
 * Keeps a label's colour and size in step with its ink, font and text while asking for as little
 * layout as it can. In figure mode a new text goes on to fitFigure, which fixes the size from the
 * text's digit shape rather than from the digits themselves. changeEvent ties the rest together: a
 * palette or parent change resolves the ink again, and a font or style change drops the cached
 * measurements before a figure is fitted anew.
 */
#include "QuarnoTirel/Views/TirelText.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

namespace quarno {

TirelText::TirelText(const QString& text, DynamicColor ink, std::optional<QFont> font, QWidget* parent)
    : QLabel(parent), ink_(ink) {
    setTextFormat(Qt::PlainText);
    if (font) setFont(*font);
    setText(text);
    applyInk();
}

void TirelText::setTextIfChanged(const QString& value) {
    if (value == text()) return;
    // A fixed-size label's new text leaves its window's layout alone; a figure is fixed at
    // the size of its shape, so only a new shape lays the window out again.
    setText(value);
    if (figure_) fitFigure();
}

// The width comparison matters in fonts with proportional digits: "12.5" to "18.5" passes only if
// 2 and 8 are equally wide, while "9.9" to "10.0" already fails on length.
bool TirelText::sameExtent(const QString& before, const QString& after, const QFontMetrics& metrics) {
    if (before.size() != after.size()) return false;
    for (qsizetype i = 0; i < after.size(); ++i) {
        if (after[i] == before[i]) continue;
        if (!after[i].isDigit() || !before[i].isDigit()) return false;
        if (metrics.horizontalAdvance(after[i]) != metrics.horizontalAdvance(before[i])) return false;
    }
    return true;
}

QString TirelText::figureShape(const QString& text, const QFontMetrics& metrics) {
    QChar widest = u'0';
    for (char16_t digit = u'1'; digit <= u'9'; ++digit)
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest)) widest = QChar(digit);
    // When all digits are equally wide the strict comparison above keeps 0, so "12.5%" and "87.3%"
    // both become "00.0%" and share one measured line.
    QString shape = text;
    for (QChar& c : shape)
        if (c.isDigit()) c = widest;
    return shape;
}

void TirelText::setFigure(bool figure, const QString& widest) {
    if (figure == figure_ && widest == widest_) return;
    figure_ = figure;
    widest_ = widest;
    widestLine_ = QSize();
    if (figure_) {
        fitFigure();
    } else {
        // Undoes setFixedSize, so the layout can size the label by its hints again.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void TirelText::setFigureWidth(int width) {
    if (width == figureWidth_) return;
    figureWidth_ = width;
    if (figure_) fitFigure();
}

void TirelText::fitFigure() {
    const QFontMetrics metrics = fontMetrics();
    // Measured as the label measures its one line (its size hint never falls below its
    // minimum size, which here is the last shape's).
    const int flags = static_cast<int>(alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter));
    const auto lineOf = [&](const QString& shape) {
        return metrics.boundingRect(QRect(0, 0, 2000, 2000), flags, shape).size();
    };
    const QString shape = figureShape(text(), metrics);
    if (shape != shape_ || !shapeLine_.isValid()) {
        shape_ = shape;
        shapeLine_ = lineOf(shape);
    }
    QSize line = shapeLine_;
    if (!widest_.isEmpty()) {
        if (!widestLine_.isValid()) widestLine_ = lineOf(figureShape(widest_, metrics));
        line = line.expandedTo(widestLine_);
    }
    const QMargins margins = contentsMargins();
    // An unset indent is -1, which must not take a pixel off the width.
    const int indented = std::max(indent(), 0);
    const QSize extent(
        std::max(figureWidth_, line.width() + 2 * margin() + indented + margins.left() + margins.right()),
        line.height() + 2 * margin() + margins.top() + margins.bottom());
    if (minimumSize() != extent || maximumSize() != extent) setFixedSize(extent);
}

void TirelText::setInk(DynamicColor ink) {
    ink_ = ink;
    applyInk();
}

void TirelText::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) applyInk();
    // Dropped even when the label is no figure: setFigure resets widestLine_ but not shapeLine_,
    // which would otherwise carry a size from the old font into figure mode.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        widestLine_ = shapeLine_ = QSize();
    }
    if (figure_ && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)) fitFigure();
}

void TirelText::applyInk() {
    const QColor color = ink_.resolved(*this);
    // setPalette sends a PaletteChange that comes back here through changeEvent; this comparison
    // ends the round.
    if (palette().color(QPalette::WindowText) == color) return;
    QPalette ink = palette();
    ink.setColor(QPalette::WindowText, color);
    ink.setColor(QPalette::Text, color);
    setPalette(ink);
}

} // namespace quarno
