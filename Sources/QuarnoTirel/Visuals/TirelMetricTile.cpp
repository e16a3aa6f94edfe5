#include "QuarnoTirel/Visuals/TirelMetricTile.h"

#include "QuarnoTirel/Visuals/TirelAccessibleText.h"

#include "QuarnoTirel/Visuals/TirelFonts.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace quarno {

namespace {

constexpr int padding = 10;
constexpr int spacing = 5;
constexpr double cornerRadius = 10;
constexpr int textFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

QFont titleFont() { return TirelFonts::system(12); }
QFont valueFont() { return TirelFonts::system(17, QFont::DemiBold); }

} // namespace

TirelMetricTile::TirelMetricTile(QString title, QString value, std::optional<DynamicColor> color, QWidget* parent)
    : QWidget(parent), title_(std::move(title)), value_(std::move(value)), color_(std::move(color)) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    updateAccessibility();
}

void TirelMetricTile::setValue(const QString& value) {
    if (value == value_) return;
    const int height = heightForWidth(width());
    value_ = value;
    measured_ = {};
    valueAdvance_ = -1;
    updateAccessibility();
    const QSize hint = naturalHint();
    // Tiles share their row: one that its row gives more than the hint its layout knows keeps
    // its width while the new hint still fits, so a value of another width does not lay the
    // window out again. The layout hears of the new hint when the tile is next resized.
    const bool keepsItsWidth = reported_.isValid() && reported_.width() < width() && hint.width() <= width() &&
                               hint.height() == reported_.height();
    if (heightForWidth(width()) != height || (hint != reported_ && !keepsItsWidth)) {
        reported_ = QSize();
        updateGeometry();
    }
    update();
}

void TirelMetricTile::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (reported_.isValid() && reported_ != naturalHint()) {
        reported_ = QSize();
        updateGeometry();
    }
}

void TirelMetricTile::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Qt tells the layout of these itself.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        reported_ = QSize();
        titleAdvance_ = valueAdvance_ = -1;
    }
}

int TirelMetricTile::valueHeight(int width) const {
    return measured_.at(std::max(width, 1), [this](int w) {
        return QFontMetrics(valueFont()).boundingRect(QRect(0, 0, w, 10000), textFlags, value_).height();
    });
}

void TirelMetricTile::updateAccessibility() {
    TirelAccessibleText::setName(this, tr("%1, %2", "a tile's title and value").arg(title_, value_));
}

int TirelMetricTile::titleHeight(int width) const {
    return titleMeasured_.at(std::max(width, 1), [this](int w) {
        return QFontMetrics(titleFont()).boundingRect(QRect(0, 0, w, 10000), textFlags, title_).height();
    });
}

int TirelMetricTile::heightForWidth(int width) const {
    return padding + titleHeight(width - 2 * padding) + spacing + valueHeight(width - 2 * padding) + padding;
}

QSize TirelMetricTile::sizeHint() const {
    // What a layout asks for first it keeps until the tile tells it otherwise.
    const QSize hint = naturalHint();
    if (!reported_.isValid()) reported_ = hint;
    return hint;
}

QSize TirelMetricTile::naturalHint() const {
    // Rounded up: a width rounded down to the pixel wraps its own text.
    const auto advance = [](const QFont& font, const QString& text) {
        return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
    };
    if (titleAdvance_ < 0) titleAdvance_ = advance(titleFont(), title_);
    if (valueAdvance_ < 0) valueAdvance_ = advance(valueFont(), value_);
    const int textWidth = std::max(titleAdvance_, valueAdvance_);
    const int width = std::max(textWidth, 60) + 2 * padding;
    return {width, heightForWidth(width)};
}

QSize TirelMetricTile::minimumSizeHint() const { return {60, heightForWidth(60)}; }

void TirelMetricTile::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor surface = TirelPalette::withOpacity(TirelPalette::raised().resolved(*this), 0.5);
    surface_.paintRounded(painter, event->region(), size(), cornerRadius, surface);

    const QRect inner = rect().adjusted(padding, padding, -padding, -padding);
    // A text too long for one line (a longer language's) wraps; one that fits keeps its layout.
    const auto draw = [&](const QRect& box, const QString& text, int height) {
        if (height <= painter.fontMetrics().height()) lines_.draw(painter, box, Qt::AlignLeft | Qt::AlignTop, text);
        else painter.drawText(box, textFlags, text);
    };
    painter.setFont(titleFont());
    painter.setPen(TirelPalette::secondary().resolved(*this));
    const int titleHeight = this->titleHeight(inner.width());
    draw(QRect(inner.left(), inner.top(), inner.width(), titleHeight), title_, titleHeight);
    painter.setFont(valueFont());
    painter.setPen(color_ ? color_->resolved(*this) : TirelPalette::primary().resolved(*this));
    draw(
        QRect(inner.left(), inner.top() + titleHeight + spacing, inner.width(), inner.height() - titleHeight - spacing),
        value_, valueHeight(inner.width()));
}

void TirelMetricTile::hideEvent(QHideEvent* event) {
    surface_.clear();
    QWidget::hideEvent(event);
}

} // namespace quarno
