#pragma once

#include "QuarnoStorageCore/StorageNode.h"

#include <QListView>

#include <functional>
#include <optional>

namespace quarno {

class StorageFileListModel;

// The scrolling list of the file list. Clicks select, double clicks and the chevron
// open, the arrow keys move the selection and Return opens a selected folder; what
// these mean is left to the pane through the callbacks.
class StorageFileListView : public QListView {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(std::int64_t id)> select;
        std::function<void(std::int64_t id)> navigate;
        std::function<void(int delta)> move;
        // True when Return was used (a folder is selected).
        std::function<bool()> open;
        std::function<void(const StorageNode& node)> reveal;
        // False for items of a scan file, which are on another machine.
        std::function<bool()> canReveal;
    };

    StorageFileListView(StorageFileListModel* model, Actions actions, QWidget* parent = nullptr);

    // Scrolls the row of this id into view with the least movement.
    void reveal(std::int64_t id);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    StorageFileListModel* model_;
    Actions actions_;
};

} // namespace quarno
