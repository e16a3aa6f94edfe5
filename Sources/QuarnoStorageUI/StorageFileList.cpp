/*
 * Shows one page of the model's projection as a list, either the focus folder's rows or its large
 * files, with paging, selection, a path line and an optional comparison with an earlier scan.
 * Clicks and keys are turned into model calls; the widget holds no selection or page number of its
 * own. It listens to the model for selection, earlier scans and comparison only, so a new
 * projection, metric or list mode appears when refresh() is called. refreshComparison() rebuilds
 * the comparison controls and then ends in refresh(), which updates the rest.
 */
#include "QuarnoStorageUI/StorageFileList.h"

#include "QuarnoStorageUI/StorageFileListModel.h"
#include "QuarnoStorageUI/StorageFileListView.h"
#include "QuarnoStorageUI/StorageMapModel.h"
#include "QuarnoStorageUI/StorageMapStyle.h"
#include "QuarnoStorageUI/StorageMapTexts.h"
#include "QuarnoStorageUI/StoragePathLabel.h"
#include "QuarnoStorageUI/StorageSegmentedControl.h"
#include "QuarnoStorageUI/StorageSymbols.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace quarno {

namespace {

using StorageMapStyle::TextStyle;

// Lets shownItems() return a reference even when there is no projection; a local empty vector
// would leave it dangling.
const std::vector<StorageNode> noItems;

// Plain text keeps file and folder names from being read as markup, and the palette role lets the
// dimmed color follow the theme.
QLabel* secondaryLabel(TextStyle style, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(StorageMapStyle::font(style));
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// The button shows just an icon, set later by refreshIcons(), so the title serves as tooltip and
// accessible name.
QPushButton* pageButton(const QString& title, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setToolTip(title);
    button->setAccessibleName(title);
    button->setFixedWidth(32);
    return button;
}

} // namespace

// view_ starts as null because its actions have to be assembled in the body first. compare_ is a
// child of compareRow_, so hiding the row hides its label and box together.
StorageFileList::StorageFileList(StorageMapModel* model, std::vector<DynamicColor> colors, QWidget* parent)
    : QWidget(parent), model_(model), rows_(new StorageFileListModel(std::move(colors), this)),
      mode_(new StorageSegmentedControl({tr("This Folder"), tr("Large Files")}, this)),
      sizeHeader_(secondaryLabel(TextStyle::caption, this)), view_(nullptr),
      empty_(secondaryLabel(TextStyle::callout, this)), caption_(secondaryLabel(TextStyle::caption, this)),
      previous_(pageButton(tr("Previous items"), this)), next_(pageButton(tr("Next items"), this)),
      revealButton_(new QPushButton(tr("Reveal in File Manager"), this)), path_(new StoragePathLabel(this)),
      compareRow_(new QWidget(this)), compare_(new QComboBox(compareRow_)), changeHeader_(new QToolButton(this)),
      gone_(secondaryLabel(TextStyle::caption, this)), note_(secondaryLabel(TextStyle::caption, this)) {
    StorageFileListView::Actions actions;
    actions.select = [this](std::int64_t id) { model_->setSelectedID(id); };
    actions.navigate = [this](std::int64_t id) { model_->navigate(id); };
    actions.move = [this](int delta) { moveSelection(delta); };
    // Opens the selected item if it is a folder. The result tells the caller whether anything was
    // opened: false for no selection or for a file. The node is a local copy, so its ID stays
    // valid even if navigating changes the selection.
    actions.open = [this] {
        std::optional<StorageNode> node = model_->selectedNode();
        if (!node || node->kind != StorageKind::directory) return false;
        model_->navigate(node->id);
        return true;
    };
    actions.reveal = [this](const StorageNode& node) { model_->reveal(node); };
    // The items of an imported scan lie on another computer, so there is nothing here to reveal.
    actions.canReveal = [this] { return !model_->importedFrom(); };
    view_ = new StorageFileListView(rows_, std::move(actions), this);

    mode_->setToolTip(tr("Disk view"));
    mode_->setAccessibleName(tr("Items"));
    connect(mode_, &StorageSegmentedControl::activated, this,
            [this](int index) { model_->setShowLargeFiles(index == 1); });
    connect(previous_, &QPushButton::clicked, this, [this] { model_->page(-1); });
    connect(next_, &QPushButton::clicked, this, [this] { model_->page(+1); });
    connect(revealButton_, &QPushButton::clicked, this, [this] {
        // Uses the same node as the path line, so with nothing selected the button reveals the
        // focus folder.
        if (std::optional<StorageNode> node = pathNode()) model_->reveal(*node);
    });
    // A selection change updates the rows' mark and brings the item into view without resetting
    // the rows, which refresh() would do.
    connect(model_, &StorageMapModel::selectedIDChanged, this, [this] {
        if (std::optional<std::int64_t> id = model_->selectedID()) {
            rows_->setSelectedID(id);
            view_->reveal(*id);
        }
    });

    auto* modeRow = new QHBoxLayout;
    modeRow->setContentsMargins(16, 0, 16, 0);
    modeRow->addWidget(mode_);

    // "Compare with": none, or an earlier scan of this folder.
    auto* compareLayout = new QHBoxLayout(compareRow_);
    compareLayout->setContentsMargins(16, 0, 16, 0);
    auto* compareLabel = secondaryLabel(TextStyle::caption, compareRow_);
    compareLabel->setText(tr("Compare with"));
    compareLabel->setBuddy(compare_);
    compare_->setAccessibleName(tr("Compare with"));
    compare_->setToolTip(tr("Show what changed since an earlier scan of this folder"));
    compareLayout->addWidget(compareLabel);
    compareLayout->addWidget(compare_, 1);
    // Entry 0 is "None", so the entries are one ahead of the earlier scans: entry 3 selects scan
    // 2. An index of -1 also means no comparison. activated() comes from the user alone, so
    // refilling the box does not start a comparison.
    connect(compare_, &QComboBox::activated, this, [this](int index) {
        model_->compareWith(index <= 0 ? std::nullopt
                                       : std::optional<std::size_t>(static_cast<std::size_t>(index - 1)));
    });
    connect(model_, &StorageMapModel::earlierScansChanged, this, &StorageFileList::refreshComparison);
    connect(model_, &StorageMapModel::comparisonChanged, this, &StorageFileList::refreshComparison);

    changeHeader_->setAutoRaise(true);
    changeHeader_->setFont(StorageMapStyle::font(TextStyle::caption));
    changeHeader_->setToolTip(tr("Sort by change since the earlier scan"));
    changeHeader_->setCheckable(true);
    // toggled() is also emitted when code changes the checked state, which is why
    // refreshComparison() blocks this button's signals.
    connect(changeHeader_, &QToolButton::toggled, this, [this](bool on) { model_->setSortsByGrowth(on); });
    gone_->setWordWrap(true);
    note_->setWordWrap(true);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(24, 0, 24, 0);
    auto* nameHeader = secondaryLabel(TextStyle::caption, this);
    nameHeader->setText(tr("Name"));
    header->addWidget(nameHeader);
    header->addStretch(1);
    header->addWidget(changeHeader_);
    header->addSpacing(8);
    header->addWidget(sizeHeader_);

    auto* listRow = new QHBoxLayout;
    listRow->setContentsMargins(12, 0, 12, 0);
    listRow->addWidget(view_);

    empty_->setAlignment(Qt::AlignCenter);

    auto* captionRow = new QHBoxLayout;
    captionRow->setContentsMargins(16, 0, 16, 0);
    captionRow->addWidget(caption_);
    captionRow->addWidget(previous_);
    captionRow->addWidget(next_);
    captionRow->addStretch(1);
    captionRow->addWidget(revealButton_);

    path_->setFont(StorageMapStyle::font(TextStyle::caption));
    path_->setForegroundRole(QPalette::PlaceholderText);
    auto* pathRow = new QHBoxLayout;
    pathRow->setContentsMargins(16, 0, 16, 16);
    pathRow->addWidget(path_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(12);
    column->addLayout(modeRow);
    column->addWidget(compareRow_);
    column->addLayout(header);
    // The list takes the spare height; the rows around it keep their natural size.
    column->addLayout(listRow, 1);
    column->addWidget(empty_);
    auto* goneRow = new QVBoxLayout;
    goneRow->setContentsMargins(24, 0, 24, 0);
    goneRow->addWidget(gone_);
    goneRow->addWidget(note_);
    column->addLayout(goneRow);
    column->addLayout(captionRow);
    column->addLayout(pathRow);

    refreshIcons();
    refreshComparison();
    refresh();
}

// Rebuilds the box from the model, so its entries and selection cannot drift from earlierScans().
// The row is shown only if there is something to compare with, a current inventory, and a scan
// that was not imported.
void StorageFileList::refreshComparison() {
    const auto& earlier = model_->earlierScans();
    compareRow_->setVisible(!earlier.empty() && model_->inventory() && !model_->importedFrom());
    const QSignalBlocker blocker(compare_);
    compare_->clear();
    compare_->addItem(tr("None"));
    for (const auto& entry : earlier) compare_->addItem(StorageMapTexts::earlierScan(entry));
    // The inverse of the mapping in the activated handler: scan 0 is entry 1, and no comparison is
    // entry 0.
    compare_->setCurrentIndex(model_->comparedScan() ? static_cast<int>(*model_->comparedScan()) + 1 : 0);
    // Without this, setChecked() would emit toggled() and send the model's own value back to it.
    const QSignalBlocker headerBlocker(changeHeader_);
    changeHeader_->setChecked(model_->sortsByGrowth());
    changeHeader_->setText(model_->sortsByGrowth() ? tr("Change ▾") : tr("Change"));
    refresh();
}

// The reference points into the model's projection or at noItems, so it must not be kept across a
// change of the projection.
const std::vector<StorageNode>& StorageFileList::shownItems() const {
    const std::optional<StorageProjection>& projection = model_->projection();
    if (!projection) return noItems;
    return model_->showLargeFiles() ? projection->largeFiles : projection->rows;
}

// The selected item wins; otherwise the focus folder is used if its ID lies within the inventory.
// The result is empty when neither exists, and callers have to check for that.
std::optional<StorageNode> StorageFileList::pathNode() const {
    if (std::optional<StorageNode> selected = model_->selectedNode()) return selected;
    const auto& inventory = model_->inventory();
    if (inventory && model_->focusID() >= 0 && model_->focusID() < inventory->nodeCount())
        return inventory->node(model_->focusID());
    return std::nullopt;
}

// Rereads everything from the model, so it can be repeated freely. The projection, inventory and
// comparison may each be absent, and every use below is guarded for that.
void StorageFileList::refresh() {
    const std::optional<StorageProjection>& projection = model_->projection();
    const bool large = model_->showLargeFiles();
    mode_->setCurrentIndex(large ? 1 : 0);
    sizeHeader_->setText(model_->metric() == StorageMetric::allocated ? tr("On disk") : tr("Size"));

    const std::vector<StorageNode>& items = shownItems();
    StorageMapColors::Lookup lookup = projection ? StorageMapColors::Lookup(*projection) : StorageMapColors::Lookup();
    const auto& comparison = model_->comparison();
    rows_->setRows(model_->inventory(), items, std::move(lookup), model_->metric(), comparison);
    rows_->setSelectedID(model_->selectedID());

    empty_->setText(large ? tr("No files with known size") : tr("No items in this folder"));
    // Without a projection the items are empty too, but nothing is known about the folder yet, so
    // the message waits until one exists.
    empty_->setVisible(projection && items.empty());

    caption_->setText(projection ? StorageMapTexts::listCaption(*projection, large) : QString());
    // pages can be true only when the projection exists, so the block below may dereference it.
    const bool pages = projection && StorageMapTexts::hasPages(*projection, large);
    previous_->setVisible(pages);
    next_->setVisible(pages);
    if (pages) {
        previous_->setEnabled(StorageMapTexts::hasPreviousPage(*projection));
        next_->setEnabled(StorageMapTexts::hasNextPage(*projection));
    }
    std::optional<StorageNode> node = pathNode();
    path_->setFullText(node ? StorageMapTexts::fromBytes(node->url) : QString());
    revealButton_->setEnabled(!model_->importedFrom());
    revealButton_->setToolTip(model_->importedFrom() ? tr("The items of a scan file are on another computer.")
                                                     : QString());

    changeHeader_->setVisible(comparison != nullptr);
    // Items that have disappeared are listed for the focus folder alone; the large-files view does
    // not show one folder's contents, so the line is left empty there.
    const QString gone = comparison && projection && !large
                             ? StorageMapTexts::goneItems(*comparison, projection->nodeID, model_->metric())
                             : QString();
    gone_->setText(gone);
    gone_->setVisible(!gone.isEmpty());
    const QString note = comparison && model_->inventory()
                             ? StorageMapTexts::comparisonNote(*model_->inventory(), *comparison)
                             : QString();
    note_->setText(note);
    note_->setVisible(!note.isEmpty());
}

// Works out the new selection from its arguments alone. The result stays within the page: with 5
// items and index 1 selected, a delta of 10 gives 11, which is clamped to 4. An empty list returns
// the selection unchanged.
std::optional<std::int64_t> StorageFileList::movedSelection(const std::vector<StorageNode>& items,
                                                            std::optional<std::int64_t> selected, int delta) {
    if (items.empty()) return selected;
    const auto count = static_cast<std::int64_t>(items.size());
    // The start for no selection, or for one that is not on this page: moving down picks the first
    // item, moving up the last. With 5 items, a delta of +1 gives index 0 and -1 gives index 4.
    // The loop replaces it once the selected ID is found.
    std::int64_t target = delta < 1 ? count - 1 : 0;
    for (std::int64_t index = 0; selected && index < count; ++index) {
        if (items[static_cast<std::size_t>(index)].id == *selected) {
            target = std::clamp<std::int64_t>(index + delta, 0, count - 1);
            break;
        }
    }
    return items[static_cast<std::size_t>(target)].id;
}

void StorageFileList::moveSelection(int delta) {
    // While a projection is being computed the current rows are about to be replaced, so moving
    // through them is ignored.
    if (model_->isProjecting() || shownItems().empty()) return;
    model_->setSelectedID(movedSelection(shownItems(), model_->selectedID(), delta));
}

void StorageFileList::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) refreshIcons();
}

// The icons are drawn in a fixed color taken from the palette, so this runs at construction and
// again after each palette change.
void StorageFileList::refreshIcons() {
    const QColor color = StorageMapStyle::primary(palette());
    previous_->setIcon(StorageSymbols::icon(QStringLiteral("chevron.left"), color));
    next_->setIcon(StorageSymbols::icon(QStringLiteral("chevron.right"), color));
    revealButton_->setIcon(StorageSymbols::icon(QStringLiteral("arrow.up.forward.app"), color));
}

} // namespace quarno
