#include "QuarnoTirel/Views/TirelDetailRow.h"

#include "QuarnoTirel/Views/TirelText.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

namespace quarno {

namespace {

// The width of a label's text on one line, with the label's own margins.
int oneLineWidth(const QLabel& label) {
    const QMargins margins = label.contentsMargins();
    const auto advance = label.fontMetrics().horizontalAdvance(label.text());
    return advance + margins.left() + margins.right() + 2 * label.margin() + 1;
}

} // namespace

TirelDetailRow::TirelDetailRow(const QString& title, const QString& value, QWidget* parent) : QWidget(parent) {
    title_ = new TirelText(title, TirelPalette::secondary(), std::nullopt, this);
    value_ = new TirelText(value, TirelPalette::primary(), std::nullopt, this);
    value_->setWordWrap(true);
    value_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(title);
}

void TirelDetailRow::setValue(const QString& value) {
    if (value == value_->text()) return;
    value_->setTextIfChanged(value);
    updateGeometry();
    place();
}

QString TirelDetailRow::title() const { return title_->text(); }
QString TirelDetailRow::value() const { return value_->text(); }

int TirelDetailRow::titleWidth() const { return title_->sizeHint().width(); }

int TirelDetailRow::valueWidth(int rowWidth) const {
    const int room = std::max(1, rowWidth - titleWidth() - spacing);
    return std::clamp(oneLineWidth(*value_), 1, room);
}

QSize TirelDetailRow::sizeHint() const {
    const int width = titleWidth() + spacing + oneLineWidth(*value_);
    return {width, heightForWidth(width)};
}

QSize TirelDetailRow::minimumSizeHint() const {
    // As narrow as the title and a short value; longer values wrap.
    const int width = titleWidth() + spacing + std::min(oneLineWidth(*value_), 4 * value_->fontMetrics().height());
    return {width, std::max(title_->sizeHint().height(), value_->fontMetrics().height())};
}

int TirelDetailRow::heightForWidth(int width) const {
    return std::max(title_->sizeHint().height(), value_->heightForWidth(valueWidth(width)));
}

void TirelDetailRow::place() {
    const int valueWide = valueWidth(width());
    title_->setGeometry(0, 0, std::min(titleWidth(), width()), title_->sizeHint().height());
    value_->setGeometry(width() - valueWide, 0, valueWide, value_->heightForWidth(valueWide));
}

void TirelDetailRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void TirelDetailRow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        updateGeometry();
        place();
    }
}

} // namespace quarno
