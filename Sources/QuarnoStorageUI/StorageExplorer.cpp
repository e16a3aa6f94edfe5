/*
 * Builds the disk-map window's widgets once and from then on copies the model's state into them.
 * User input goes to the model as a call such as setMetric, scan or navigate; the model's change
 * signals come back to refresh(), which sets texts, enabled states and the visible page from
 * scratch. state() picks that page from the model, so no page state is stored here. Colors take a
 * separate path: refreshLook() runs at construction and again on a palette change. The two
 * popovers keep their own open flags, which the toggles and the popovers' callbacks both write.
 */
#include "QuarnoStorageUI/StorageExplorer.h"

#include "QuarnoStorageUI/StorageBusyIndicator.h"
#include "QuarnoStorageUI/StorageIssuesPanel.h"
#include "QuarnoStorageUI/StorageMapContent.h"
#include "QuarnoStorageUI/StorageMapModel.h"
#include "QuarnoStorageUI/StorageMapStyle.h"
#include "QuarnoStorageUI/StorageMapTexts.h"
#include "QuarnoStorageUI/StoragePopover.h"
#include "QuarnoStorageUI/StorageSegmentedControl.h"
#include "QuarnoStorageUI/StorageSymbols.h"

#include "QuarnoUI/AppTheme.h"
#include "QuarnoUI/ElidedLabel.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace quarno {

namespace {

using StorageMapStyle::TextStyle;

// Plain text is forced because QLabel otherwise guesses the format, and a folder name or error
// message that looks like markup would be rendered as such.
QLabel* textLabel(const QString& text, const QFont& font, QWidget* parent = nullptr) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    return label;
}

// The dimming comes from a palette role instead of a fixed color, so these labels follow a light
// or dark theme change without any work in refreshLook().
QLabel* secondaryText(const QString& text, const QFont& font, QWidget* parent = nullptr) {
    QLabel* label = textLabel(text, font, parent);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// For sizes that no TextStyle covers: starts from the body font, so family and weight still match
// the rest, and overrides just the point size.
QFont pointFont(double points, QFont::Weight weight) {
    QFont font = StorageMapStyle::font(TextStyle::body, weight);
    font.setPointSizeF(points);
    return font;
}

// Returns a panel without a parent; toggleHelp() hands it to the popover it creates. As a free
// function it has no tr() of the class, so it names the context "quarno::StorageExplorer" itself,
// which keeps these strings beside the class's own in the translation files. The texts are looked
// up at the call, so they use the language active when the panel is built.
QWidget* makeHelpPanel() {
    const QString helpTexts[] = {
        QCoreApplication::translate(
            "quarno::StorageExplorer",
            "Click a colored area or double-click a folder in the list to look inside. Use the path above "
            "the map to go back."),
        QCoreApplication::translate(
            "quarno::StorageExplorer",
            "Size counts file bytes. On disk counts allocated file blocks. Hard links are counted once; app "
            "packages stay together. Links and other mounted volumes are not followed, and cloud files are "
            "not downloaded."),
        QCoreApplication::translate(
            "quarno::StorageExplorer",
            "This dated scan can miss inaccessible or changing files. Its totals may differ from your drive’s "
            "used space: system data, snapshots and the file system’s shared blocks are not a "
            "reclaimable-space estimate."),
    };
    auto* panel = new QWidget;
    // The wrapping labels need a known width to work out their height: 350 less the two 20-pixel
    // margins leaves 310 for the text.
    panel->setFixedWidth(350);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    column->addWidget(textLabel(QCoreApplication::translate("quarno::StorageExplorer", "Explore your storage"),
                                StorageMapStyle::font(TextStyle::headline)));
    for (const QString& text : helpTexts) {
        QLabel* label = textLabel(text, StorageMapStyle::font(TextStyle::callout));
        label->setWordWrap(true);
        column->addWidget(label);
    }
    return panel;
}

} // namespace

// Pages, header and footer must exist before the two refresh calls at the end, because those
// dereference widgets from every part. An empty color list becomes a list holding just the accent,
// so colors_ has at least one entry. The model is stored as a plain pointer and is neither checked
// for null nor deleted here, so it has to be valid and outlive this widget's use of it.
StorageExplorer::StorageExplorer(StorageMapModel* model, QString product, DynamicColor accent,
                                 std::vector<DynamicColor> colors, ToolStyle tool, CardModifier card, QWidget* parent)
    : QWidget(parent), model_(model), product_(std::move(product)), accent_(accent),
      colors_(colors.empty() ? std::vector<DynamicColor>{accent} : std::move(colors)) {
    setMinimumSize(820, 540);
    stack_ = new QStackedWidget(this);
    scanning_ = makeScanning();
    // Passes the member colors_, since the parameter may already have been moved from in the
    // initializer list.
    content_ = new StorageMapContent(model_, colors_, card);
    preparing_ = makePreparing();
    empty_ = makeEmpty();
    // The cast gives the braced list a single element type. addWidget() reparents the pages, which
    // were created without a parent, so the stack owns them from here.
    for (QWidget* page : {scanning_, static_cast<QWidget*>(content_), preparing_, empty_}) stack_->addWidget(page);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeHeader(tool));
    column->addWidget(stack_, 1);
    column->addWidget(makeFooter());

    // A braced list of member pointers needs one common type, so a signal can join this loop only
    // if its signature matches the others; one with different parameters needs its own connect
    // call, as below.
    for (auto signal :
         {&StorageMapModel::inventoryChanged, &StorageMapModel::projectionChanged, &StorageMapModel::progressChanged,
          &StorageMapModel::errorChanged, &StorageMapModel::selectedIDChanged, &StorageMapModel::comparisonChanged})
        connect(model_, signal, this, &StorageExplorer::refresh);
    connect(model_, &StorageMapModel::isScanningChanged, this, &StorageExplorer::refresh);
    connect(model_, &StorageMapModel::isStoppingChanged, this, &StorageExplorer::refresh);
    connect(model_, &StorageMapModel::isProjectingChanged, this, &StorageExplorer::refresh);
    connect(model_, &StorageMapModel::showLargeFilesChanged, this, &StorageExplorer::refresh);
    connect(model_, &StorageMapModel::metricChanged, this, &StorageExplorer::refresh);
    refreshLook();
    refresh();
}

StorageExplorer::~StorageExplorer() = default;

// The tool callback is used only during this call and is not stored. Whatever a styled button
// needs later must be held by the callback's own captures.
QWidget* StorageExplorer::makeHeader(const ToolStyle& tool) {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(18, 18, 18, 18);
    row->setSpacing(12);

    headerIcon_ = new QLabel;
    row->addWidget(headerIcon_);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(3);
    titles->addWidget(textLabel(tr("Disk Map"), pointFont(17, QFont::DemiBold)));
    // A folder's name or an imported scan's origin can be long: it gives way to the tools.
    subtitle_ = new ElidedLabel;
    // The subtitle's text is left to refresh(). Its layout gets the row's stretch, so spare width
    // goes to the titles and not to the buttons.
    subtitle_->setFont(StorageMapStyle::font(TextStyle::body));
    subtitle_->setForegroundRole(QPalette::PlaceholderText);
    titles->addWidget(subtitle_);
    row->addLayout(titles, 1);

    metric_ = new StorageSegmentedControl({tr("Size"), tr("On disk")});
    metric_->setToolTip(tr("Disk size measure"));
    metric_->setAccessibleName(tr("Size measurement"));
    // Segment 0 is logical size and segment 1 is allocated size; refresh() maps the metric back
    // with the same numbers, so the two places must change together.
    connect(metric_, &StorageSegmentedControl::activated, this,
            [this](int index) { model_->setMetric(index == 1 ? StorageMetric::allocated : StorageMetric::logical); });
    row->addWidget(metric_);

    // Creates a button, lets the app style it, then adds it to the row, so the call order below is
    // the order on screen. The tooltip text doubles as the accessible name, which an icon-only
    // button would otherwise lack.
    auto toolButton = [&](const QString& name, const QString& text) {
        auto* button = new QToolButton;
        button->setObjectName(name);
        button->setToolTip(text);
        button->setAccessibleName(text);
        button->setAutoRaise(true);
        if (tool) tool(button);
        row->addWidget(button);
        return button;
    };
    scanAgain_ = toolButton(QStringLiteral("scanAgain"), tr("Scan again"));
    connect(scanAgain_, &QToolButton::clicked, this, [this] {
        // refresh() already disables the button in these cases; the check here also keeps an empty
        // chosenURL() from being dereferenced.
        if (model_->chosenURL() && !model_->isScanning()) model_->scan(*model_->chosenURL());
    });
    choose_ = toolButton(QStringLiteral("chooseFolder"), tr("Choose Folder…"));
    choose_->setText(tr("Choose Folder…"));
    choose_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // This button shows its text, so a tooltip would just repeat it. The accessible name set by
    // the helper stays.
    choose_->setToolTip(QString());
    connect(choose_, &QToolButton::clicked, this, [this] { model_->chooseFolder(); });
    // Scans as files: another machine's (from ncdu, gdu or us) shown here, ours written out.
    scanFiles_ = toolButton(QStringLiteral("scanFiles"), tr("Scan files"));
    // The button has no action of its own, so a press opens the menu at once.
    scanFiles_->setPopupMode(QToolButton::InstantPopup);
    // setMenu() does not take ownership, so the menu is given the button as its parent to be
    // deleted with it.
    auto* files = new QMenu(scanFiles_);
    openScan_ = files->addAction(tr("Open Scan File…"), this, [this] { model_->openScanFile(); });
    exportScan_ = files->addAction(tr("Export Scan…"), this, [this] { model_->exportScan(); });
    scanFiles_->setMenu(files);
    help_ = toolButton(QStringLiteral("help"), tr("About disk analysis"));
    connect(help_, &QToolButton::clicked, this, &StorageExplorer::toggleHelp);
    return header;
}

// The title and progress labels start empty; refresh() fills them when the model is scanning.
QWidget* StorageExplorer::makeScanning() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setSpacing(18);
    column->addStretch(1);
    column->addWidget(new StorageBusyIndicator(32), 0, Qt::AlignHCenter);
    scanTitle_ = textLabel(QString(), StorageMapStyle::font(TextStyle::title3, QFont::Medium));
    column->addWidget(scanTitle_, 0, Qt::AlignHCenter);
    scanProgress_ = secondaryText(QString(), StorageMapStyle::font(TextStyle::body));
    column->addWidget(scanProgress_, 0, Qt::AlignHCenter);
    cancel_ = new QPushButton(tr("Cancel"));
    // Escape acts through this button, so it works only while the scanning page is visible and the
    // button is enabled. Once stopping has begun, refresh() disables the button and Escape does
    // nothing here.
    cancel_->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(cancel_, &QPushButton::clicked, this, &StorageExplorer::cancelScan);
    column->addWidget(cancel_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return page;
}

QWidget* StorageExplorer::makePreparing() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->addStretch(1);
    column->addWidget(new StorageBusyIndicator(20), 0, Qt::AlignHCenter);
    column->addWidget(textLabel(tr("Preparing map…"), StorageMapStyle::font(TextStyle::body)), 0, Qt::AlignHCenter);
    column->addStretch(1);
    return page;
}

// One page serves both the first start and a failed scan; refresh() chooses the texts by whether
// the model holds an error.
QWidget* StorageExplorer::makeEmpty() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(120, 0, 120, 0);
    column->setSpacing(10);
    column->addStretch(1);
    emptyIcon_ = new QLabel;
    column->addWidget(emptyIcon_, 0, Qt::AlignHCenter);
    emptyTitle_ = textLabel(QString(), StorageMapStyle::font(TextStyle::title2, QFont::DemiBold));
    column->addWidget(emptyTitle_, 0, Qt::AlignHCenter);
    emptyDescription_ = secondaryText(QString(), StorageMapStyle::font(TextStyle::body));
    emptyDescription_->setWordWrap(true);
    emptyDescription_->setAlignment(Qt::AlignHCenter);
    // Added without an alignment, unlike its neighbors, so the wrapping label gets the full column
    // width. The 120-pixel side margins keep its lines short: at the minimum window width of 820
    // it has 580 pixels.
    column->addWidget(emptyDescription_);
    emptyChoose_ = new QPushButton(tr("Choose Folder…"));
    emptyChoose_->setDefault(true);
    // The one prominent action of the empty state, filled with the explorer's tint.
    emptyChoose_->setStyleSheet(
        QStringLiteral("QPushButton { background: palette(highlight); color: palette(highlighted-text); border: none;"
                       " border-radius: 6px; padding: 6px 14px; }"
                       "QPushButton:pressed { background: palette(dark); }"));
    connect(emptyChoose_, &QPushButton::clicked, this, [this] { model_->chooseFolder(); });
    column->addSpacing(6);
    column->addWidget(emptyChoose_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return page;
}

// Apart from the read-only note, these parts describe a finished scan, so refresh() hides them
// while there is no inventory.
QWidget* StorageExplorer::makeFooter() {
    auto* footer = new QWidget;
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(18, 12, 18, 12);
    row->setSpacing(8);
    const QFont caption = StorageMapStyle::font(TextStyle::caption);
    readOnlyIcon_ = new QLabel;
    row->addWidget(readOnlyIcon_);
    row->addWidget(secondaryText(tr("Read-only"), caption));
    finished_ = secondaryText(QString(), caption);
    row->addWidget(finished_);
    issues_ = new QToolButton;
    issues_->setAutoRaise(true);
    issues_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    issues_->setToolTip(tr("Review scan limitations"));
    issues_->setFont(caption);
    connect(issues_, &QToolButton::clicked, this, &StorageExplorer::toggleIssues);
    row->addWidget(issues_);
    row->addStretch(1);
    total_ = textLabel(QString(), StorageMapStyle::font(TextStyle::caption, QFont::DemiBold));
    row->addWidget(total_);
    return footer;
}

// The order of the tests matters. Scanning comes first, so a repeated scan shows its progress even
// if an older inventory is still there. Content comes before preparing, so a map already on screen
// stays while a new projection is computed; the preparing page appears only when there is nothing
// complete to show yet.
StorageExplorer::State StorageExplorer::state() const {
    if (model_->isScanning()) return State::scanning;
    if (model_->inventory() && model_->projection()) return State::content;
    if (model_->isProjecting()) return State::preparing;
    return State::empty;
}

// Can be called at any time after construction and in any order relative to the signals, because
// it reads everything from the model and keeps nothing between calls. Many signals lead here, so
// it should stay cheap and must not start model operations.
void StorageExplorer::refresh() {
    const bool scanning = model_->isScanning();
    const bool busy = scanning || model_->isProjecting();
    const auto& inventory = model_->inventory();

    // The path is decoded from its raw bytes with the platform's file name encoding.
    // "/data/Photos" gives "Photos"; with no chosen folder the product name stands in.
    subtitle_->setFullText(model_->chosenURL() ? QFileInfo(QFile::decodeName(model_->chosenURL()->c_str())).fileName()
                                               : product_);
    // An imported scan replaces the title with its root, node 0, and its origin. It waits for the
    // inventory because the root's path is read from there.
    if (model_->importedFrom() && inventory)
        subtitle_->setFullText(StorageMapTexts::importedScan(inventory->url(0), *model_->importedFrom()));
    // A path such as "/" has no last component, so fileName() is empty; the whole path is shown
    // instead of a blank line.
    if (subtitle_->fullText().isEmpty() && model_->chosenURL())
        subtitle_->setFullText(QFile::decodeName(model_->chosenURL()->c_str()));
    metric_->setCurrentIndex(model_->metric() == StorageMetric::allocated ? 1 : 0);
    // The measure is locked during projection as well as scanning, while the buttons below are
    // locked for a scan alone.
    metric_->setEnabled(!busy);
    scanAgain_->setEnabled(model_->chosenURL().has_value() && !scanning);
    choose_->setEnabled(!scanning);
    openScan_->setEnabled(!scanning);
    exportScan_->setEnabled(inventory != nullptr && !scanning);

    switch (state()) {
    case State::scanning:
        stack_->setCurrentWidget(scanning_);
        scanTitle_->setText(model_->isStopping()    ? tr("Finishing current folder…")
                            : model_->isImporting() ? tr("Reading the scan file…")
                                                    : tr("Analyzing storage…"));
        // The label is hidden until the first progress arrives, so it cannot show the last numbers
        // of an earlier scan.
        scanProgress_->setVisible(model_->progress().has_value());
        if (model_->progress()) scanProgress_->setText(StorageMapTexts::progress(*model_->progress()));
        cancel_->setEnabled(!model_->isStopping());
        break;
    case State::content:
        stack_->setCurrentWidget(content_);
        // The map and list are refreshed from here only in this state, when inventory and
        // projection are both present.
        content_->refresh();
        break;
    case State::preparing:
        stack_->setCurrentWidget(preparing_);
        break;
    case State::empty:
        stack_->setCurrentWidget(empty_);
        emptyTitle_->setText(model_->error() ? tr("Folder unavailable") : tr("See what’s taking up space"));
        // The error text is displayed on this page alone; in the other states an error changes
        // nothing on screen.
        emptyDescription_->setText(model_->error().value_or(tr("Choose a folder or drive to explore its files.")));
        break;
    }

    finished_->setVisible(inventory != nullptr);
    total_->setVisible(inventory != nullptr);
    // Any state other than complete counts as a limitation worth a button.
    issues_->setVisible(inventory && inventory->state() != StorageScanState::complete);
    if (inventory) {
        // The finish time is converted to milliseconds since the epoch, and QDateTime turns that
        // into local time. The footer shows the time of day in the locale's short format, without
        // the date.
        const QDateTime finished = QDateTime::fromMSecsSinceEpoch(
            std::chrono::duration_cast<std::chrono::milliseconds>(inventory->finished().time_since_epoch()).count());
        finished_->setText(
            tr("· %1", "the time a scan finished").arg(QLocale().toString(finished.time(), QLocale::ShortFormat)));
        issues_->setText(StorageMapTexts::scanState(inventory->state()));
        // The focus ID is checked against this inventory before it is used as an index: with 10
        // nodes, 0 to 9 are accepted, while -1 and 10 leave the label as it was.
        if (model_->focusID() >= 0 && model_->focusID() < inventory->nodeCount())
            total_->setText(StorageMapTexts::total(inventory->node(model_->focusID()), model_->metric()));
    }
    // The popover is anchored to the issues button, so it is hidden when that button is no longer
    // on screen.
    if (!issues_->isVisible() && issuesPopover_ && issuesPopover_->isVisible()) issuesPopover_->hide();
}

// Icons and pixmaps are drawn in fixed colors, so they must be rebuilt whenever the palette
// changes; labels that use palette roles adapt by themselves.
void StorageExplorer::refreshLook() {
    const QColor accent = accent_.resolved(*this);
    QPalette tinted = palette();
    // setPalette() sends a PaletteChange event, which leads back here through changeEvent().
    // Setting the palette only when the highlight differs ends that loop: the nested call finds
    // the accent already in place.
    if (tinted.color(QPalette::Highlight) != accent) {
        tinted.setColor(QPalette::Highlight, accent);
        setPalette(tinted);
    }
    const QColor primary = StorageMapStyle::primary(palette());
    const QColor secondary = StorageMapStyle::secondary(palette());
    scanFiles_->setIcon(StorageSymbols::icon(QStringLiteral("doc"), primary));
    // Pixmaps are rendered for the current device pixel ratio so that they stay sharp on a
    // high-density screen.
    headerIcon_->setPixmap(StorageSymbols::pixmap(QStringLiteral("chart.pie"), accent, 24, devicePixelRatioF()));
    emptyIcon_->setPixmap(StorageSymbols::pixmap(QStringLiteral("chart.pie"), secondary, 44, devicePixelRatioF()));
    scanAgain_->setIcon(StorageSymbols::icon(QStringLiteral("arrow.clockwise"), primary));
    choose_->setIcon(StorageSymbols::icon(QStringLiteral("folder"), primary));
    help_->setIcon(StorageSymbols::icon(QStringLiteral("questionmark.circle"), primary));
    emptyChoose_->setIcon(
        StorageSymbols::icon(QStringLiteral("folder.badge.plus"), palette().color(QPalette::HighlightedText)));
    readOnlyIcon_->setPixmap(StorageSymbols::pixmap(QStringLiteral("lock.shield"), secondary, 14, devicePixelRatioF()));
    const QColor warning = AppTheme::warning().resolved(*this);
    issues_->setIcon(StorageSymbols::icon(QStringLiteral("exclamationmark.triangle"), warning, 14));
    // Both text roles are set because the style decides which one a tool button draws with. The
    // change is made on the button's own palette, so it does not come back through this widget's
    // changeEvent().
    QPalette warningPalette = issues_->palette();
    warningPalette.setColor(QPalette::ButtonText, warning);
    warningPalette.setColor(QPalette::WindowText, warning);
    issues_->setPalette(warningPalette);
}

void StorageExplorer::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A palette event can arrive before the header has been built, when there are no icons to
    // recolor; the constructor calls refreshLook() itself later.
    if (event->type() == QEvent::PaletteChange && headerIcon_) refreshLook();
}

// Cancelling is a request: the scanning page stays until the model reports that it is no longer
// scanning. The stopping flag is set first, so the page can say that the current folder is being
// finished before the cancellation is signalled.
void StorageExplorer::cancelScan() {
    if (!model_->isScanning()) return;
    model_->setIsStopping(true);
    // The cancellation object may be absent, in which case only the stopping flag is set.
    if (const auto& cancellation = model_->cancellation()) cancellation->cancel();
}

// The help text does not depend on the scan, so its popover is built on first use and kept. The
// callback clears the flag when the popover reports back, so that the next click opens it again
// instead of trying to close it.
void StorageExplorer::toggleHelp() {
    if (showHelp_) {
        if (helpPopover_) helpPopover_->hide();
        showHelp_ = false;
        return;
    }
    if (!helpPopover_)
        helpPopover_ = new StoragePopover(
            makeHelpPanel(), [this] { showHelp_ = false; }, this);
    showHelp_ = true;
    helpPopover_->showBelow(help_);
}

// Unlike the help, this panel describes one particular inventory, so it is built anew at each
// opening.
void StorageExplorer::toggleIssues() {
    if (showIssues_) {
        if (issuesPopover_) issuesPopover_->hide();
        showIssues_ = false;
        return;
    }
    const auto& inventory = model_->inventory();
    if (!inventory) return;
    // Deletes the popover of the previous opening; on the first one the pointer is null, which
    // delete accepts.
    delete issuesPopover_;
    issuesPopover_ = new StoragePopover(
        new StorageIssuesPanel(*inventory), [this] { showIssues_ = false; }, this);
    showIssues_ = true;
    issuesPopover_->showBelow(issues_);
}

} // namespace quarno
