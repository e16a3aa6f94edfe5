#pragma once

#include "QuarnoStorageUI/StorageMapColors.h"

#include "QuarnoStorageCore/StorageInventory.h"
#include "QuarnoStorageCore/StorageNode.h"

#include "QuarnoUI/DynamicColor.h"

#include <QAbstractListModel>

#include <memory>
#include <optional>
#include <vector>

namespace quarno {

// The rows of the file list, identified by node id. New rows with the same ids in the
// same order update in place, so scrolling and hover survive a measure or state change.
class StorageFileListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit StorageFileListModel(std::vector<DynamicColor> colors, QObject* parent = nullptr);

    void setRows(std::shared_ptr<const StorageInventory> inventory, std::vector<StorageNode> rows,
                 StorageMapColors::Lookup lookup, StorageMetric metric,
                 std::shared_ptr<const StorageScanComparison> comparison = nullptr);
    void setSelectedID(std::optional<std::int64_t> id);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const std::vector<StorageNode>& rows() const { return rows_; }
    const StorageNode& node(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    std::optional<int> rowOf(std::int64_t id) const;
    bool isSelected(int row) const { return selectedID_ && node(row).id == *selectedID_; }
    StorageMetric metric() const { return metric_; }
    // The row's colour mark in the palette's appearance.
    QColor markColor(int row, const QPalette& palette) const;
    // The row's change since the compared scan; none without a comparison.
    std::optional<StorageScanComparison::Change> change(int row) const;
    bool comparing() const { return comparison_ != nullptr; }

private:
    std::vector<DynamicColor> colors_;
    std::shared_ptr<const StorageInventory> inventory_;
    std::vector<StorageNode> rows_;
    StorageMapColors::Lookup lookup_;
    StorageMetric metric_ = StorageMetric::logical;
    std::optional<std::int64_t> selectedID_;
    std::shared_ptr<const StorageScanComparison> comparison_;
};

} // namespace quarno
