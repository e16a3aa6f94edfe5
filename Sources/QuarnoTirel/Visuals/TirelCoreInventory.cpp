/*
 * Shows a processor cluster as one text row above a grid of equal cells. setCluster holds the data
 * and refreshes the accessible name, the layout and the picture together. Height and painting both
 * take their grid from TirelGaugeGeometry::coreGrid and their text row from rowHeight, so the
 * cells fit the height that the layout was told.
 */
#include "QuarnoTirel/Visuals/TirelCoreInventory.h"

#include "QuarnoTirel/Visuals/TirelAccessibleText.h"

#include "QuarnoTirel/Visuals/TirelFonts.h"
#include "QuarnoTirel/Visuals/TirelGaugeGeometry.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace quarno {

namespace {

constexpr int spacing = 6;

QFont nameFont() { return TirelFonts::system(13, QFont::Medium); }
QFont countsFont() { return TirelFonts::system(13); }
int rowHeight() { return std::max(QFontMetrics(nameFont()).height(), QFontMetrics(countsFont()).height()); }

} // namespace

TirelCoreInventory::TirelCoreInventory(QString name, int physical, int logical, QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Without this flag a layout would not ask heightForWidth, and wrapped rows of cells would get
    // no room.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setCluster(std::move(name), physical, logical);
}

void TirelCoreInventory::setCluster(QString name, int physical, int logical) {
    // The accessible name is still empty during construction, so the first call goes through even
    // for an empty name with 0 and 0 cores, which equal the initial fields.
    if (name == name_ && physical == physical_ && logical == logical_ && !accessibleName().isEmpty()) return;
    name_ = std::move(name);
    physical_ = physical;
    logical_ = logical;
    TirelAccessibleText::setName(this, tr("%1, %2", "a processor and its core counts").arg(name_, countsText()));
    // Another physical count can change the number of rows, and so the height.
    updateGeometry();
    update();
}

QString TirelCoreInventory::countsText() const {
    return tr("%1 physical · %2 logical", "core counts").arg(physical_).arg(logical_);
}

int TirelCoreInventory::heightForWidth(int width) const {
    // With 8 cores at width 60 the grid has 3 columns and 3 rows, 44 high, so the result is the
    // text row + 6 + 44. Without cores the gap goes too.
    const TirelGaugeGeometry::CoreGrid grid = TirelGaugeGeometry::coreGrid(width, physical_);
    return rowHeight() + (grid.count > 0 ? spacing + static_cast<int>(std::ceil(grid.height)) : 0);
}

QSize TirelCoreInventory::sizeHint() const { return {260, heightForWidth(260)}; }
QSize TirelCoreInventory::minimumSizeHint() const { return {60, heightForWidth(60)}; }

void TirelCoreInventory::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int row = rowHeight();
    const QString counts = countsText();
    // The counts are measured first because they keep their full width; the name gets what is left
    // after a gap of 8 and is elided to it.
    const int countsWidth = QFontMetrics(countsFont()).horizontalAdvance(counts);
    painter.setFont(countsFont());
    painter.setPen(TirelPalette::secondary().resolved(*this));
    painter.drawText(QRect(width() - countsWidth, 0, countsWidth, row), Qt::AlignRight | Qt::AlignVCenter, counts);
    painter.setFont(nameFont());
    painter.setPen(TirelPalette::primary().resolved(*this));
    painter.drawText(
        QRect(0, 0, std::max(width() - countsWidth - 8, 0), row), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(nameFont()).elidedText(name_, Qt::ElideRight, std::max(width() - countsWidth - 8, 0)));

    const TirelGaugeGeometry::CoreGrid grid = TirelGaugeGeometry::coreGrid(width(), physical_);
    const QColor cell = TirelPalette::withOpacity(TirelPalette::primary().resolved(*this), 0.32);
    // The same gap as in heightForWidth; the two must change together or the last row is cut off.
    const QPointF origin(0, row + spacing);
    for (int i = 0; i < grid.count; ++i) {
        QPainterPath shape;
        shape.addRoundedRect(grid.cell(i).translated(origin), 2, 2);
        painter.fillPath(shape, cell);
    }
}

} // namespace quarno
