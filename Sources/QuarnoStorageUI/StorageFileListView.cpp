/*
 * Turns mouse, key and context menu input on the list into calls of the Actions callbacks, using
 * the node of the row under the pointer. The view changes neither the selection nor the folder
 * itself; the result comes back through the model, whose signals repaint the rows. A callback that
 * is not set makes its input do nothing.
 */
#include "QuarnoStorageUI/StorageFileListView.h"

#include "QuarnoStorageUI/StorageFileListModel.h"
#include "QuarnoStorageUI/StorageFileRowDelegate.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace quarno {

StorageFileListView::StorageFileListView(StorageFileListModel* model, Actions actions, QWidget* parent)
    : QListView(parent), model_(model), actions_(std::move(actions)) {
    setModel(model);
    setItemDelegate(new StorageFileRowDelegate(model, this));
    // Qt's own selection stays off because the selected row is a node id in the model, which the
    // delegate asks for when it paints.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lets the view measure one row for all, which holds because the delegate's sizeHint() ignores
    // its index.
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAccessibleName(tr("Storage items"));
    // The pane's surface shows through; a style sheet would replace the palette the
    // rows resolve their colours against.
    viewport()->setAutoFillBackground(false);
}

void StorageFileListView::reveal(std::int64_t id) {
    if (std::optional<int> row = model_->rowOf(id)) scrollTo(model_->index(*row), QAbstractItemView::EnsureVisible);
}

void StorageFileListView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !index.isValid()) {
        QListView::mousePressEvent(event);
        return;
    }
    // This refers into the model's rows, which a callback may replace, so ids are passed by value
    // and the node is not read after a call.
    const StorageNode& node = model_->node(index.row());
    // Tested before selecting, so a press on the chevron opens the folder without selecting it.
    // visualRect() is the rectangle the delegate paints in, which keeps the hit area on the drawn
    // chevron.
    if (node.kind == StorageKind::directory &&
        StorageFileRowDelegate::chevronRect(visualRect(index)).contains(event->position().toPoint())) {
        if (actions_.navigate) actions_.navigate(node.id);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    if (actions_.select) actions_.select(node.id);
}

// A left press on a row is not passed to the base class, so the release that ends it is kept from
// it as well.
void StorageFileListView::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void StorageFileListView::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

void StorageFileListView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !index.isValid()) return;
    if (actions_.navigate) actions_.navigate(model_->node(index.row()).id);
}

void StorageFileListView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Down:
        if (actions_.move) actions_.move(+1);
        return;
    case Qt::Key_Up:
        if (actions_.move) actions_.move(-1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // An unused Return is ignored so that the event can go on to the parent widget.
        if (actions_.open && actions_.open()) return;
        event->ignore();
        return;
    default:
        QListView::keyPressEvent(event);
    }
}

void StorageFileListView::contextMenuEvent(QContextMenuEvent* event) {
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid()) return;
    // A copy, because the menu runs its own event loop and the rows may be replaced while it is
    // open.
    const StorageNode node = model_->node(index.row());
    QMenu menu(this);
    if (node.kind == StorageKind::directory)
        menu.addAction(tr("Open Folder"), this, [this, id = node.id] {
            if (actions_.navigate) actions_.navigate(id);
        });
    QAction* reveal = menu.addAction(tr("Reveal in File Manager"), this, [this, node] {
        if (actions_.reveal) actions_.reveal(node);
    });
    // Without a canReveal callback the action stays enabled.
    reveal->setEnabled(!actions_.canReveal || actions_.canReveal());
    menu.exec(event->globalPos());
}

} // namespace quarno
