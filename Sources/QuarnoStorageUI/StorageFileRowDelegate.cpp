/*
 * Paints a row from the right edge inwards: chevron, size and change each take their width, and
 * the name and hint get what is left between them and the icon. The node, colour, selection and
 * change come from the model at each paint, so the delegate keeps no row state. rowRect() and
 * chevronRect() are the shared geometry: painting, tooltips and the list view's clicks use the
 * same rectangles and stay in step only through them.
 */
#include "QuarnoStorageUI/StorageFileRowDelegate.h"

#include "QuarnoStorageUI/StorageFileListModel.h"
#include "QuarnoStorageUI/StorageItemTexts.h"
#include "QuarnoStorageUI/StorageMapColors.h"
#include "QuarnoStorageUI/StorageMapStyle.h"
#include "QuarnoStorageUI/StorageMapTexts.h"
#include "QuarnoStorageUI/StorageSymbols.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace quarno {

namespace {

using StorageMapStyle::TextStyle;

// The gap is part of the item's height but is left out of the row's background and of the
// chevron's hit area.
constexpr int rowGap = 3;
constexpr int horizontalPadding = 12;
constexpr int verticalPadding = 10;
constexpr int iconFrame = 20;
constexpr int spacing = 8;
constexpr int chevronWidth = 22;
constexpr int changeWidth = 96;

QFont nameFont() { return StorageMapStyle::font(TextStyle::body, QFont::Medium); }
QFont hintFont() { return StorageMapStyle::font(TextStyle::caption); }

} // namespace

StorageFileRowDelegate::StorageFileRowDelegate(const StorageFileListModel* model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

QRect StorageFileRowDelegate::rowRect(const QRect& item) { return item.adjusted(0, 0, 0, -rowGap); }

QRect StorageFileRowDelegate::chevronRect(const QRect& row) {
    const QRect inner = rowRect(row);
    // QRect::right() is the last pixel inside, hence the + 1. For a row at x 0 and 200 wide,
    // right() is 199 and the chevron starts at 199 - 12 - 22 + 1 = 166, covering 166 to 187 with
    // 12 pixels of padding after it. It is as tall as the row, so the target is larger than the
    // icon.
    return {inner.right() - horizontalPadding - chevronWidth + 1, inner.top(), chevronWidth, inner.height()};
}

// Room for the hint line is reserved even when a node has none, since the view relies on all rows
// being equally tall. The 3 is the gap paint() leaves between name and hint.
QSize StorageFileRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    const int text = QFontMetrics(nameFont()).height() + 3 + QFontMetrics(hintFont()).height();
    return {200, text + 2 * verticalPadding + rowGap};
}

void StorageFileRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    const int row = index.row();
    const StorageNode& node = model_->node(row);
    const QPalette& palette = option.palette;
    const QColor mark = model_->markColor(row, palette);
    const QRect bounds = rowRect(option.rect);

    // The view uses one painter for many rows, so the hint, font and pen set here must be undone
    // at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (model_->isSelected(row)) {
        QColor tint = mark;
        tint.setAlphaF(0.14f);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(bounds), 8, 8);
        painter->fillPath(shape, tint);
    }

    QRect content = bounds.adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding);
    if (node.kind == StorageKind::directory) {
        const QRect chevron = chevronRect(option.rect);
        const QPixmap icon =
            StorageSymbols::pixmap(QStringLiteral("chevron.right"), StorageMapStyle::secondary(palette), 12,
                                   painter->device()->devicePixelRatioF());
        painter->drawPixmap(QRect(chevron.center().x() - 6, chevron.center().y() - 6, 12, 12), icon);
        // Only folders give up this space. In the row of the chevron example a file's size ends at
        // 187, a folder's at 166 - 8 = 158.
        content.setRight(chevron.left() - spacing);
    }

    const int iconSize = 16;
    const QPixmap icon =
        StorageSymbols::pixmap(StorageItemTexts::symbol(node), mark, iconSize, painter->device()->devicePixelRatioF());
    // The 16 pixel icon sits in the middle of a 20 pixel frame, 2 pixels from each side.
    painter->drawPixmap(
        QRect(content.left() + (iconFrame - iconSize) / 2, content.center().y() - iconSize / 2 + 1, iconSize, iconSize),
        icon);

    const QString size = StorageMapTexts::rowSize(node, model_->metric());
    painter->setFont(StorageMapStyle::font(TextStyle::body));
    const int sizeWidth = painter->fontMetrics().horizontalAdvance(size);
    // Right-aligned to the content: with a right edge of 187 and a text 50 wide it starts at 138
    // and ends at 187.
    const QRect sizeRect(content.right() - sizeWidth + 1, content.top(), sizeWidth, content.height());
    painter->setPen(StorageMapStyle::secondary(palette));
    painter->drawText(sizeRect, Qt::AlignRight | Qt::AlignVCenter, size);
    int textRight = sizeRect.left();
    // The column is placed from the left edge of the size text, so it shifts with the width of
    // that text. Its own width is fixed and longer text is elided.
    if (const std::optional<StorageScanComparison::Change> change = model_->change(row)) {
        // The change since the compared scan, in a column of its own left of the size.
        const QRect changeRect(sizeRect.left() - spacing - changeWidth, content.top(), changeWidth, content.height());
        painter->setPen(StorageMapColors::growthColor(StorageMapColors::growth(*change), palette));
        painter->drawText(
            changeRect, Qt::AlignRight | Qt::AlignVCenter,
            painter->fontMetrics().elidedText(StorageMapTexts::growth(*change), Qt::ElideRight, changeWidth));
        textRight = changeRect.left();
    }

    const int textLeft = content.left() + iconFrame + spacing;
    // The clamp matters in narrow rows. With a size starting at 138 the name gets 138 - 8 - 40 =
    // 90 pixels; a change column then starts at 34, which would leave 34 - 8 - 40 = -14, so the
    // width becomes 0.
    const int textWidth = std::max(0, textRight - spacing - textLeft);
    const std::optional<QString> hint = StorageItemTexts::hint(node);
    const QFontMetrics nameMetrics(nameFont());
    const QFontMetrics hintMetrics(hintFont());
    // The name and hint are centred as one block, so a name without a hint sits in the middle of
    // the row.
    const int block = nameMetrics.height() + (hint ? 3 + hintMetrics.height() : 0);
    int top = content.center().y() - block / 2 + 1;
    painter->setFont(nameFont());
    painter->setPen(StorageMapStyle::primary(palette));
    painter->drawText(QRect(textLeft, top, textWidth, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      nameMetrics.elidedText(StorageMapTexts::fromBytes(node.name()), Qt::ElideRight, textWidth));
    if (hint) {
        top += nameMetrics.height() + 3;
        painter->setFont(hintFont());
        painter->setPen(StorageMapStyle::secondary(palette));
        painter->drawText(QRect(textLeft, top, textWidth, hintMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          hintMetrics.elidedText(*hint, Qt::ElideRight, textWidth));
    }
    painter->restore();
}

// Replaces the model's tooltip text so that a folder's chevron can have a tip of its own. Other
// kinds of help event go to the base class, and true tells the view that the event was handled.
bool StorageFileRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) {
    if (!index.isValid() || event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const StorageNode& node = model_->node(index.row());
    QString tip = StorageMapTexts::fromBytes(node.name());
    if (node.kind == StorageKind::directory && chevronRect(option.rect).contains(event->pos()))
        tip = tr("Open %1", "a folder to look inside").arg(tip);
    QToolTip::showText(event->globalPos(), tip.toHtmlEscaped(), view);
    return true;
}

} // namespace quarno
