/*
 * Holds one list of nodes with what is needed to colour and compare them, and serves them by row.
 * setRows() replaces that state as a whole and chooses between a model reset and a plain data
 * change. The selection is kept apart as a node id, so it survives either. Views read the names
 * through data(), while the row painter asks for the node, its colour and its change directly.
 */
#include "QuarnoStorageUI/StorageFileListModel.h"

#include "QuarnoStorageUI/StorageMapTexts.h"

#include <algorithm>

namespace quarno {

StorageFileListModel::StorageFileListModel(std::vector<DynamicColor> colors, QObject* parent)
    : QAbstractListModel(parent), colors_(std::move(colors)) {}

void StorageFileListModel::setRows(std::shared_ptr<const StorageInventory> inventory, std::vector<StorageNode> rows,
                                   StorageMapColors::Lookup lookup, StorageMetric metric,
                                   std::shared_ptr<const StorageScanComparison> comparison) {
    // Rows ids 4, 7, 9 followed by 4, 9, 7 count as different and reset the model. The test has to
    // run before the moves below, which overwrite the old state it compares with.
    const bool sameRows =
        inventory == inventory_ && std::equal(rows.begin(), rows.end(), rows_.begin(), rows_.end(),
                                              [](const StorageNode& a, const StorageNode& b) { return a.id == b.id; });
    if (!sameRows) beginResetModel();
    inventory_ = std::move(inventory);
    rows_ = std::move(rows);
    lookup_ = std::move(lookup);
    metric_ = metric;
    comparison_ = std::move(comparison);
    // An empty list has no first or last index to report as changed.
    if (!sameRows) endResetModel();
    else if (!rows_.empty()) emit dataChanged(index(0), index(static_cast<int>(rows_.size()) - 1));
}

void StorageFileListModel::setSelectedID(std::optional<std::int64_t> id) {
    if (id == selectedID_) return;
    const std::optional<std::int64_t> old = selectedID_;
    selectedID_ = id;
    // Both the row that loses the selection and the one that gains it need a repaint; an id that
    // is not among the rows is passed over.
    for (std::optional<std::int64_t> changed : {old, id})
        if (changed)
            if (std::optional<int> row = rowOf(*changed)) emit dataChanged(index(*row), index(*row));
}

int StorageFileListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant StorageFileListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const StorageNode& row = node(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return StorageMapTexts::fromBytes(row.name());
    case Qt::ToolTipRole:
        return StorageMapTexts::fromBytes(row.name()).toHtmlEscaped();
    default:
        return {};
    }
}

std::optional<int> StorageFileListModel::rowOf(std::int64_t id) const {
    for (std::size_t row = 0; row < rows_.size(); ++row)
        if (rows_[row].id == id) return static_cast<int>(row);
    return std::nullopt;
}

QColor StorageFileListModel::markColor(int row, const QPalette& palette) const {
    // Needs a row in range and an inventory, which is dereferenced here; change() answers none
    // without one.
    return StorageMapColors::nodeColor(node(row), *inventory_, lookup_, metric_, colors_, palette);
}

std::optional<StorageScanComparison::Change> StorageFileListModel::change(int row) const {
    if (!comparison_ || !inventory_) return std::nullopt;
    return comparison_->change(*inventory_, node(row).id, metric_);
}

} // namespace quarno
