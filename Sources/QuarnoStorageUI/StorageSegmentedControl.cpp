/*
 * Builds one checkable button per segment and lets an exclusive button group keep the selection.
 * Each button's group id is its segment index, so the group's ids serve directly as the control's
 * indexes and as the argument of activated.
 */
#include "QuarnoStorageUI/StorageSegmentedControl.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

namespace quarno {

StorageSegmentedControl::StorageSegmentedControl(const QStringList& segments, QWidget* parent)
    : QWidget(parent), segments_(segments), group_(new QButtonGroup(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int index = 0; index < segments.size(); ++index) {
        auto* button = new QToolButton(this);
        button->setText(segments[index]);
        button->setCheckable(true);
        button->setAutoRaise(false);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Reachable with the Tab key, while a click leaves the focus where it was.
        button->setFocusPolicy(Qt::TabFocus);
        group_->addButton(button, index);
        row->addWidget(button, 1);
    }
    group_->setExclusive(true);
    setStyleSheet(
        QStringLiteral("QToolButton { border: 1px solid palette(mid); padding: 3px 10px; background: palette(button); }"
                       "QToolButton:checked { background: palette(highlight); color: palette(highlighted-text);"
                       " border-color: palette(highlight); }"
                       "QToolButton:disabled { color: palette(mid); }"
                       "QToolButton:checked:disabled { background: palette(mid); color: palette(button); border-color: "
                       "palette(mid); }"));
    if (auto* first = group_->button(0)) first->setChecked(true);
    // idClicked reports clicks and not setChecked(), which is why setCurrentIndex() stays silent.
    // A click on the segment already chosen is still reported.
    connect(group_, &QButtonGroup::idClicked, this, &StorageSegmentedControl::activated);
}

// Segments share the width equally, so the widest one sets the size for all: hints of 50, 80 and
// 60 give 3 × 80 = 240.
QSize StorageSegmentedControl::sizeHint() const {
    QSize widest;
    const QList<QAbstractButton*> buttons = group_->buttons();
    for (const QAbstractButton* button : buttons) widest = widest.expandedTo(button->sizeHint());
    return {widest.width() * static_cast<int>(buttons.size()), widest.height()};
}

// -1 when there are no segments, as nothing is checked.
int StorageSegmentedControl::currentIndex() const { return group_->checkedId(); }

void StorageSegmentedControl::setCurrentIndex(int index) {
    // An index without a button leaves the selection unchanged.
    if (auto* button = group_->button(index)) button->setChecked(true);
}

} // namespace quarno
