#pragma once

#include <QStyledItemDelegate>

namespace quarno {

class StorageFileListModel;

// Paints one row of the file list: colour-marked icon, name, hint, size and, for a
// folder, the chevron that opens it; a selected row sits on a tint of its colour.
class StorageFileRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit StorageFileRowDelegate(const StorageFileListModel* model, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // Where a row's chevron is drawn, for a folder row of this rectangle.
    static QRect chevronRect(const QRect& row);
    // The row's own rectangle inside the item, without the gap between rows.
    static QRect rowRect(const QRect& item);

private:
    const StorageFileListModel* model_;
};

} // namespace quarno
