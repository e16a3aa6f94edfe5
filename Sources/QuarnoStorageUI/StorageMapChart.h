#pragma once

#include "QuarnoStorageCore/StorageInventory.h"
#include "QuarnoStorageCore/StorageProjection.h"
#include "QuarnoStorageCore/StorageScanComparison.h"

#include "QuarnoUI/DynamicColor.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QToolButton;

namespace quarno {

// The two-ring sunburst of a projection: the focus folder's items inside, the contents
// of its largest subfolders outside, and a centre label naming what the pointer is over,
// the selection or the focus. Hover and taps are hit-tested against the rings; every
// navigation goes back to the host through the actions.
class StorageMapChart : public QWidget {
    Q_OBJECT
public:
    using Action = std::function<void(std::int64_t id)>;

    // `colors` must not be empty.
    StorageMapChart(std::vector<DynamicColor> colors, Action navigate, Action select, std::function<void()> up,
                    QWidget* parent = nullptr);

    // Shows a projection of `inventory`; a new focus or measure forgets the hovered sector.
    void show(std::shared_ptr<const StorageInventory> inventory, const StorageProjection& projection,
              StorageMetric metric, std::optional<std::int64_t> selectedID);

    // With a comparison, sectors are coloured by their change since the earlier scan.
    void setComparison(std::shared_ptr<const StorageScanComparison> comparison);
    // The colour a sector is filled with, before its opacity.
    QColor sectorColor(const StorageSector& sector) const;

    std::optional<std::int64_t> hovered() const { return hovered_; }
    // The node the centre names, when it names one.
    std::optional<std::int64_t> displayedID() const;
    // The centre's texts, top to bottom, and whether the Back button shows.
    QStringList centreTexts() const;
    bool hasBackButton() const;

    QSize minimumSizeHint() const override { return {120, 120}; }
    QSize sizeHint() const override { return {500, 420}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::optional<StorageSector> hoveredSector() const;
    void setHovered(std::optional<std::int64_t> sector);
    void updateCentre();
    void placeCentre();
    // Draws every sector, and the selection's outline, into `rings_`.
    void paintRings(qreal scale);

    std::vector<DynamicColor> colors_;
    Action navigate_;
    Action select_;
    std::function<void()> up_;

    std::shared_ptr<const StorageInventory> inventory_;
    std::shared_ptr<const StorageScanComparison> comparison_;
    StorageProjection sectors_; // the focus and the sectors of the shown projection only
    StorageMetric metric_ = StorageMetric::logical;
    std::optional<std::int64_t> selectedID_;
    std::optional<std::int64_t> hovered_;
    bool pressed_ = false;
    QImage rings_; // the painted rings for the current size, scale and palette; null when stale

    QWidget* centre_;
    QLabel* icon_;
    QLabel* name_;
    QLabel* size_;
    QToolButton* back_;
};

} // namespace quarno
