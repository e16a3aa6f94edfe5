/*
 * Builds a fixed-width panel from an inventory: a heading with advice, a scrolling list of issues
 * and, if there is a text for it, a line with the total. All of this happens in the constructor
 * and no reference to the inventory is kept, so the panel does not follow later changes.
 */
#include "QuarnoStorageUI/StorageIssuesPanel.h"

#include "QuarnoStorageUI/StorageItemTexts.h"
#include "QuarnoStorageUI/StorageMapStyle.h"
#include "QuarnoStorageUI/StorageMapTexts.h"
#include "QuarnoStorageUI/StoragePathLabel.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quarno {

namespace {

using StorageMapStyle::TextStyle;

// The label is created without a parent; it gets one when its layout is installed on or added to a
// widget's layout. Plain text keeps markup characters in a text literal.
QLabel* plainLabel(const QString& text, TextStyle style, bool secondary) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(StorageMapStyle::font(style));
    if (secondary) label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

} // namespace

StorageIssuesPanel::StorageIssuesPanel(const StorageInventory& inventory, QWidget* parent) : QWidget(parent) {
    setFixedWidth(360);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    column->addWidget(plainLabel(tr("Some content was not measured"), TextStyle::headline, false));
    column->addWidget(plainLabel(tr("Known bytes are shown. Unreadable or unvisited content is unknown, "
                                    "not empty. Choose a smaller folder or scan again."),
                                 TextStyle::callout, false));

    auto* list = new QWidget;
    auto* entries = new QVBoxLayout(list);
    entries->setContentsMargins(0, 0, 0, 0);
    entries->setSpacing(10);
    for (const StorageIssue& issue : inventory.issues()) {
        // Counts the entries added, not the issues visited, so an issue skipped below does not use
        // up a place.
        if (entries_ == static_cast<int>(StorageMapTexts::shownIssues)) break;
        // Node ids index the inventory from 0 to nodeCount() - 1, and url() is asked only for an
        // id in that range.
        if (issue.nodeID < 0 || issue.nodeID >= inventory.nodeCount()) continue;
        auto* entry = new QVBoxLayout;
        entry->setSpacing(2);
        auto* path = new StoragePathLabel;
        path->setFont(StorageMapStyle::font(TextStyle::callout));
        path->setFullText(StorageMapTexts::fromBytes(inventory.url(issue.nodeID)));
        entry->addWidget(path);
        entry->addWidget(plainLabel(StorageItemTexts::reason(issue.reason), TextStyle::callout, true));
        entries->addLayout(entry);
        ++entries_;
    }
    // Keeps a short list at the top instead of spreading its entries over the height.
    entries->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMaximumHeight(240);
    // Read after the entries are added, as the hint depends on them. A list 90 high gets at least
    // 90, one of 400 gets 240 and scrolls.
    scroll->setMinimumHeight(std::min(240, list->sizeHint().height()));
    column->addWidget(scroll);

    const QString total = StorageMapTexts::issueTotal(inventory.issueCount());
    // With no text total_ stays null, which totalText() reports as an empty string.
    if (!total.isEmpty()) {
        total_ = plainLabel(total, TextStyle::callout, true);
        column->addWidget(total_);
    }
}

QString StorageIssuesPanel::totalText() const { return total_ ? total_->text() : QString(); }

} // namespace quarno
