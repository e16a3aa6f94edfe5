#pragma once

#include "QuarnoStorageCore/StorageNode.h"

#include "QuarnoUI/DynamicColor.h"

#include <QWidget>

#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace quarno {

class StorageFileListModel;
class StorageFileListView;
class StorageMapModel;
class StoragePathLabel;
class StorageSegmentedControl;

// The right-hand pane of the disk map: one page of the focus folder's items, largest
// first, or its largest files, with a caption, paging and the path of the selection.
class StorageFileList : public QWidget {
    Q_OBJECT
public:
    StorageFileList(StorageMapModel* model, std::vector<DynamicColor> colors, QWidget* parent = nullptr);

    // Reads the model's state again; rows with unchanged ids update in place.
    void refresh();

    // The selection after moving `delta` rows through `items`: from the selection when
    // it is among them, else from the first row going down or the last going up.
    static std::optional<std::int64_t> movedSelection(const std::vector<StorageNode>& items,
                                                      std::optional<std::int64_t> selected, int delta);
    void moveSelection(int delta);

    StorageFileListView* view() const { return view_; }
    StorageFileListModel* rows() const { return rows_; }
    StorageSegmentedControl* modeSwitch() const { return mode_; }
    QLabel* caption() const { return caption_; }
    QLabel* emptyText() const { return empty_; }
    QPushButton* previousButton() const { return previous_; }
    QPushButton* nextButton() const { return next_; }
    QPushButton* revealButton() const { return revealButton_; }
    StoragePathLabel* pathLine() const { return path_; }
    QComboBox* comparePicker() const { return compare_; }
    QToolButton* changeHeader() const { return changeHeader_; }
    QLabel* goneItems() const { return gone_; }
    QLabel* comparisonNote() const { return note_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    const std::vector<StorageNode>& shownItems() const;
    std::optional<StorageNode> pathNode() const;
    void refreshIcons();
    void refreshComparison();

    StorageMapModel* model_;
    StorageFileListModel* rows_;
    StorageSegmentedControl* mode_;
    QLabel* sizeHeader_;
    StorageFileListView* view_;
    QLabel* empty_;
    QLabel* caption_;
    QPushButton* previous_;
    QPushButton* next_;
    QPushButton* revealButton_;
    StoragePathLabel* path_;
    QWidget* compareRow_;
    QComboBox* compare_;
    QToolButton* changeHeader_;
    QLabel* gone_;
    QLabel* note_;
};

} // namespace quarno
