/*
 * Draws a folder's sectors as rings around a block of centre labels and turns clicks into
 * navigate, select and up calls. show() stores the inventory, sectors, metric and selection, drops
 * the kept ring image and updates the centre; paintEvent() rebuilds the image when it is missing
 * or its scale or size differs. Hovering is stored as a sector id and touches only the outline and
 * the centre texts. A change to anything painted into the rings must clear rings_, or the old
 * image stays on screen. Clicks do not alter the chart's own folder or selection, which change
 * through show().
 */
#include "QuarnoStorageUI/StorageMapChart.h"

#include "QuarnoStorageUI/StorageMapColors.h"
#include "QuarnoStorageUI/StorageMapGeometry.h"
#include "QuarnoStorageUI/StorageMapStyle.h"
#include "QuarnoStorageUI/StorageMapTexts.h"
#include "QuarnoStorageUI/StorageSymbols.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace quarno {

namespace {

using StorageMapStyle::TextStyle;

QLabel* centreLabel(QWidget* parent, const QFont& font) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QString centreSymbol(StorageKind kind) {
    switch (kind) {
    case StorageKind::directory:
        return QStringLiteral("folder");
    case StorageKind::package:
        return QStringLiteral("app");
    default:
        return QStringLiteral("doc");
    }
}

} // namespace

// Members are initialised in the order of their declaration, so centre_ has to be declared before
// the labels, which take it as their parent.
StorageMapChart::StorageMapChart(std::vector<DynamicColor> colors, Action navigate, Action select,
                                 std::function<void()> up, QWidget* parent)
    : QWidget(parent), colors_(std::move(colors)), navigate_(std::move(navigate)), select_(std::move(select)),
      up_(std::move(up)), centre_(new QWidget(this)), icon_(centreLabel(centre_, QFont())),
      name_(centreLabel(centre_, StorageMapStyle::font(TextStyle::headline))),
      size_(centreLabel(centre_, StorageMapStyle::font(TextStyle::title2, QFont::DemiBold))),
      back_(new QToolButton(this)) {
    // Without tracking, moves would arrive only while a button is held, and hovering would not
    // work.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    // The labels lie over the middle of the chart; with this the mouse events there reach the
    // chart and its hit test.
    centre_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* stack = new QVBoxLayout(centre_);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(7);
    stack->addWidget(icon_);
    stack->addWidget(name_);
    stack->addWidget(size_);
    name_->setWordWrap(true);

    back_->setText(tr("Back"));
    back_->setToolTip(tr("Parent folder"));
    back_->setAccessibleName(tr("Back"));
    back_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    back_->setAutoRaise(true);
    back_->setCursor(Qt::PointingHandCursor);
    connect(back_, &QToolButton::clicked, this, [this] {
        if (up_) up_();
    });
    updateCentre();
}

void StorageMapChart::show(std::shared_ptr<const StorageInventory> inventory, const StorageProjection& projection,
                           StorageMetric metric, std::optional<std::int64_t> selectedID) {
    // A sector id is a place in one projection's list, so after a change of folder, metric or
    // inventory it could point at an unrelated sector. A change of selection alone keeps the
    // hover. The comparison has to come before the members are overwritten.
    if (projection.nodeID != sectors_.nodeID || metric != metric_ || inventory != inventory_) hovered_.reset();
    inventory_ = std::move(inventory);
    sectors_.nodeID = projection.nodeID;
    sectors_.sectors = projection.sectors;
    metric_ = metric;
    selectedID_ = selectedID;
    // Cleared on each call, because the selection outline and the sector colours are part of the
    // image.
    rings_ = QImage();
    if (inventory_ && sectors_.nodeID >= 0 && sectors_.nodeID < inventory_->nodeCount()) {
        const StorageNode focus = inventory_->node(sectors_.nodeID);
        setAccessibleName(StorageMapTexts::chartDescription(focus, metric_));
    }
    updateCentre();
    update();
}

std::optional<StorageSector> StorageMapChart::hoveredSector() const {
    // A projection numbers its sectors by their place in the list.
    if (!hovered_ || *hovered_ < 0 || static_cast<std::size_t>(*hovered_) >= sectors_.sectors.size())
        return std::nullopt;
    const StorageSector& sector = sectors_.sectors[static_cast<std::size_t>(*hovered_)];
    // The place is trusted only if the sector found there carries the same id; otherwise nothing
    // counts as hovered.
    if (sector.id != *hovered_) return std::nullopt;
    return sector;
}

// The hovered sector comes first, then a selection that is valid in this inventory, then the focus
// folder. A hovered sector without a node gives none instead of falling back to the selection,
// since the centre describes that sector by itself.
std::optional<std::int64_t> StorageMapChart::displayedID() const {
    if (!inventory_) return std::nullopt;
    if (std::optional<StorageSector> sector = hoveredSector()) {
        if (!sector->nodeID) return std::nullopt;
        return sector->nodeID;
    }
    if (selectedID_ && *selectedID_ >= 0 && *selectedID_ < inventory_->nodeCount()) return selectedID_;
    return sectors_.nodeID;
}

QStringList StorageMapChart::centreTexts() const {
    QStringList texts;
    for (const QLabel* label : {name_, size_})
        if (!label->isHidden()) texts << label->text();
    return texts;
}

// isHidden() tells what updateCentre() chose. isVisible() would also be false whenever the chart
// itself is not on screen.
bool StorageMapChart::hasBackButton() const { return !back_->isHidden(); }

void StorageMapChart::setHovered(std::optional<std::int64_t> sector) {
    // Mouse moves within one sector stop here and cause no repaint.
    if (sector == hovered_) return;
    hovered_ = sector;
    updateCentre();
    update();
}

void StorageMapChart::updateCentre() {
    const QPalette& colours = palette();
    const std::optional<StorageSector> sector = hoveredSector();
    const bool valid = inventory_ && sectors_.nodeID >= 0 && sectors_.nodeID < inventory_->nodeCount();
    // A sector without a node stands for several items, so it has no icon or name of its own and
    // shows only its bytes.
    if (sector && !sector->nodeID) {
        icon_->hide();
        name_->setText(tr("Other items"));
        size_->setText(StorageMapTexts::bytes(sector->bytes));
    } else if (std::optional<std::int64_t> id = displayedID()) {
        const StorageNode node = inventory_->node(*id);
        const int iconSize = QFontMetrics(StorageMapStyle::font(TextStyle::title2)).height();
        icon_->setPixmap(StorageSymbols::pixmap(centreSymbol(node.kind), StorageMapStyle::secondary(colours), iconSize,
                                                devicePixelRatioF()));
        icon_->show();
        name_->setText(StorageMapTexts::fromBytes(node.name()));
        size_->setText(StorageMapTexts::knownSize(node, metric_));
    } else {
        icon_->hide();
        name_->clear();
        size_->clear();
    }
    back_->setIcon(StorageSymbols::icon(QStringLiteral("arrow.up"), StorageMapStyle::primary(colours)));
    // Offered only when the focus folder has a parent. This has to be set before placeCentre(),
    // which leaves room for the button only when it is not hidden.
    back_->setVisible(valid && inventory_->parentID(sectors_.nodeID).has_value());
    placeCentre();
}

void StorageMapChart::placeCentre() {
    const double r = StorageMapGeometry::radius(size());
    // The width follows the radius down to a floor: a radius of 200 gives 144, while 100 would
    // give 72 and is raised to 90.
    const int width = static_cast<int>(std::max(0.72 * r, 90.0));
    centre_->setFixedWidth(width);

    // The name takes at most two lines; the size shrinks to 70 % before it is cut.
    const QFontMetrics nameMetrics(name_->font());
    name_->setMaximumHeight(nameMetrics.lineSpacing() * 2);
    // Fitting starts from the full size each time, so the text can grow again when the chart gets
    // wider or the text shorter. If no step fits, the smallest one tried stays.
    QFont sizeFont = StorageMapStyle::font(TextStyle::title2, QFont::DemiBold);
    const double full = sizeFont.pointSizeF();
    for (double factor = 1.0; factor >= 0.7; factor -= 0.05) {
        sizeFont.setPointSizeF(full * factor);
        if (QFontMetrics(sizeFont).horizontalAdvance(size_->text()) <= width) break;
    }
    size_->setFont(sizeFont);

    // Needs the final texts, fonts and width, because the block's height decides where it and the
    // button go.
    centre_->adjustSize();
    const QPointF middle = StorageMapGeometry::centre(size());
    // The labels and the button are centred as one block, with the same gap of 7 as between the
    // labels. With labels 80 high, a button of 24 and the middle at y 200, the block is 111 high,
    // the labels start at 144 and the button at 231.
    const int backHeight = back_->isHidden() ? 0 : back_->sizeHint().height() + 7;
    const int top = static_cast<int>(middle.y() - (centre_->height() + backHeight) / 2.0);
    centre_->move(static_cast<int>(middle.x() - width / 2.0), top);
    if (!back_->isHidden()) {
        back_->adjustSize();
        back_->move(static_cast<int>(middle.x() - back_->width() / 2.0), top + centre_->height() + 7);
    }
}

void StorageMapChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const qreal scale = painter.device()->devicePixelRatioF();
    // A move to a screen with another scale is noticed here, so nothing else has to clear the
    // image for it.
    if (rings_.isNull() || rings_.devicePixelRatio() != scale || rings_.deviceIndependentSize() != QSizeF(size()))
        paintRings(scale);
    painter.drawImage(QPointF(0, 0), rings_);
    // Hovering only moves this outline; the rings below come from the image.
    if (const std::optional<StorageSector> sector = hoveredSector()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.strokePath(StorageMapGeometry::sectorPath(*sector, size()),
                           QPen(StorageMapStyle::primary(palette()), 2));
    }
}

void StorageMapChart::paintRings(qreal scale) {
    rings_ = QImage((QSizeF(size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    // Must be set before the painter is opened, so that drawing uses widget coordinates. A widget
    // of 300 by 300 at scale 2 gets an image of 600 by 600 pixels and is still drawn to as 300 by
    // 300.
    rings_.setDevicePixelRatio(scale);
    rings_.fill(Qt::transparent);
    QPainter painter(&rings_);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& colours = palette();
    // With no sectors a faint ring takes their place. Its alpha is scaled, not set, so a colour
    // that is already half transparent ends at 0.1.
    if (sectors_.sectors.empty()) {
        QColor ring = StorageMapStyle::secondary(colours);
        ring.setAlphaF(ring.alphaF() * 0.2f);
        painter.setPen(QPen(ring, 12));
        painter.setBrush(Qt::NoBrush);
        const double r = StorageMapGeometry::radius(size()) * StorageMapGeometry::emptyRing;
        painter.drawEllipse(StorageMapGeometry::centre(size()), r, r);
        return;
    }
    const QColor outline = StorageMapStyle::primary(colours);
    for (const StorageSector& sector : sectors_.sectors) {
        const QPainterPath path = StorageMapGeometry::sectorPath(sector, size());
        QColor fill = sectorColor(sector);
        // The missing node is tested first, so a grouped sector gets 0.45 even at depth 0. Of the
        // others the innermost depth is the strongest and all deeper ones share one value.
        fill.setAlphaF(!sector.nodeID ? 0.45f : sector.depth == 0 ? 0.94f : 0.68f);
        painter.fillPath(path, fill);
        // The first test is needed because two empty optionals compare equal: without it every
        // grouped sector would be outlined while nothing is selected.
        if (sector.nodeID && sector.nodeID == selectedID_) painter.strokePath(path, QPen(outline, 2));
    }
}

void StorageMapChart::setComparison(std::shared_ptr<const StorageScanComparison> comparison) {
    // Compares the pointers, so passing the same comparison object again keeps the ring image.
    if (comparison == comparison_) return;
    comparison_ = std::move(comparison);
    rings_ = QImage();
    update();
}

// Without a comparison the colour comes from the sector's index. With one it shows growth, and a
// sector without a node, which cannot be looked up, gets the colour for unknown.
QColor StorageMapChart::sectorColor(const StorageSector& sector) const {
    if (!comparison_) return StorageMapColors::color(sector.colorIndex, colors_, palette());
    using StorageMapColors::Growth;
    if (!sector.nodeID || !inventory_) return StorageMapColors::growthColor(Growth::unknown, palette());
    const auto change = comparison_->change(*inventory_, *sector.nodeID, metric_);
    return StorageMapColors::growthColor(StorageMapColors::growth(change), palette());
}

void StorageMapChart::mouseMoveEvent(QMouseEvent* event) {
    std::optional<StorageSector> sector = StorageMapGeometry::hit(event->position(), size(), sectors_);
    // A position that hits no sector clears the hover.
    setHovered(sector ? std::optional<std::int64_t>(sector->id) : std::nullopt);
}

// A press of another button before the release sets this to false and so cancels the click.
void StorageMapChart::mousePressEvent(QMouseEvent* event) { pressed_ = event->button() == Qt::LeftButton; }

void StorageMapChart::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressed_ || event->button() != Qt::LeftButton || !inventory_) return;
    // Cleared before the callbacks, which may lead back into show(). The sector below is a copy,
    // so it stays valid if the list is replaced meanwhile.
    pressed_ = false;
    std::optional<StorageSector> sector = StorageMapGeometry::hit(event->position(), size(), sectors_);
    if (!sector) return;
    // A grouped sector opens the folder that holds its items, a folder's sector opens that folder,
    // and any other node is selected.
    if (!sector->nodeID) {
        if (navigate_) navigate_(sector->parentID);
    } else if (*sector->nodeID >= 0 && *sector->nodeID < inventory_->nodeCount() &&
               inventory_->kind(*sector->nodeID) == StorageKind::directory) {
        if (navigate_) navigate_(*sector->nodeID);
    } else if (select_) {
        select_(*sector->nodeID);
    }
}

void StorageMapChart::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    // No further move arrives once the pointer is outside, so the outline and centre text would
    // otherwise stay on the last sector.
    setHovered(std::nullopt);
}

void StorageMapChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event); // the kept rings are redrawn at the next paint if the size changed
    // The width and position of the centre block are derived from the chart's size.
    placeCentre();
}

void StorageMapChart::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        // The palette's colours are painted into the ring image and the icon pixmaps, so a repaint
        // alone would show the old ones.
        rings_ = QImage();
        updateCentre();
        update();
    }
}

} // namespace quarno
