#include "QuarnoTirel/Views/TirelDetailRow.h"

#include "QuarnoTirel/Views/TirelText.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

namespace quarno {

namespace {

// The width of a label's text on one line, with the label's own margins.
int oneLineWidth(const QLabel& label, const QString& text) {
    const QMargins margins = label.contentsMargins();
    const auto advance = label.fontMetrics().horizontalAdvance(text);
    return advance + margins.left() + margins.right() + 2 * label.margin() + 1;
}
int oneLineWidth(const QLabel& label) { return oneLineWidth(label, label.text()); }

} // namespace

TirelDetailRow::TirelDetailRow(const QString& title, const QString& value, QWidget* parent) : QWidget(parent) {
    title_ = new TirelText(title, TirelPalette::secondary(), std::nullopt, this);
    fullTitle_ = title;
    value_ = new TirelText(value, TirelPalette::primary(), std::nullopt, this);
    value_->setWordWrap(true);
    value_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(title);
}

void TirelDetailRow::setValue(const QString& value) {
    const QString before = value_->text();
    if (value == before) return;
    value_->setTextIfChanged(value);
    // Digits of the same width wrap as before: the row keeps its size and the value its place.
    if (TirelText::sameExtent(before, value, value_->fontMetrics())) return;
    updateGeometry();
    place();
}

QString TirelDetailRow::title() const { return fullTitle_; }
QString TirelDetailRow::value() const { return value_->text(); }

// Asked for several times on every layout pass; the title changes only with the font.
int TirelDetailRow::titleWidth() const {
    if (titleWidth_ < 0) titleWidth_ = oneLineWidth(*title_, fullTitle_);
    return titleWidth_;
}

int TirelDetailRow::valueWidth(int rowWidth) const {
    const int value = oneLineWidth(*value_);
    // A short figure stays on one line and the title gives way to it (a longer language's title
    // in a narrow column); a long value wraps beside the whole title.
    if (value <= rowWidth / 2) return std::max(1, value);
    const int room = std::max(1, rowWidth - titleWidth() - spacing);
    return std::clamp(value, 1, room);
}

QSize TirelDetailRow::sizeHint() const {
    const int width = titleWidth() + spacing + oneLineWidth(*value_);
    return {width, heightForWidth(width)};
}

QSize TirelDetailRow::minimumSizeHint() const {
    // As narrow as a short value and the start of the title; longer values wrap.
    const int title = std::min(titleWidth(), oneLineWidth(*title_, QStringLiteral("Mm…")));
    const int width = title + spacing + std::min(oneLineWidth(*value_), 4 * value_->fontMetrics().height());
    return {width, std::max(title_->sizeHint().height(), value_->fontMetrics().height())};
}

TirelDetailRow::TitleFit TirelDetailRow::titleFit(int rowWidth) const {
    const int room = std::max(1, std::min(titleWidth(), rowWidth - valueWidth(rowWidth) - spacing));
    const QFontMetrics metrics = title_->fontMetrics();
    if (room >= titleWidth()) return {room, fullTitle_, false, title_->sizeHint().height()};
    // Words that each fit wrap onto more lines; a word too long for the room ends in "…".
    int longestWord = 0;
    for (const QString& word : fullTitle_.split(u' ', Qt::SkipEmptyParts))
        longestWord = std::max(longestWord, oneLineWidth(*title_, word));
    if (longestWord <= room)
        return {room, fullTitle_, true,
                metrics.boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, fullTitle_).height()};
    return {room, metrics.elidedText(fullTitle_, Qt::ElideRight, room), false, title_->sizeHint().height()};
}

int TirelDetailRow::heightForWidth(int width) const {
    return std::max(titleFit(width).height, value_->heightForWidth(valueWidth(width)));
}

void TirelDetailRow::place() {
    const int valueWide = valueWidth(width());
    const TitleFit fit = titleFit(width());
    title_->setWordWrap(fit.wraps);
    title_->setTextIfChanged(fit.text);
    const QString tip = fit.text == fullTitle_ ? QString() : fullTitle_.toHtmlEscaped();
    if (title_->toolTip() != tip) title_->setToolTip(tip);
    title_->setGeometry(0, 0, fit.room, fit.height);
    value_->setGeometry(width() - valueWide, 0, valueWide, value_->heightForWidth(valueWide));
}

void TirelDetailRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void TirelDetailRow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        titleWidth_ = -1;
        updateGeometry();
        place();
    }
}

} // namespace quarno
