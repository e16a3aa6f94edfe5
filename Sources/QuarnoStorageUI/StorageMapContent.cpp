/*
 * Lays out the explorer and keeps its widgets in step with the model. Clicks on the parent button,
 * the crumbs and the chart are passed to the model, and refresh() copies the model's state back
 * into the widgets. Icons, chevrons and legend dots are pixmaps with their colour painted in, so a
 * palette change has to rebuild them. While the model is projecting, a shield laid over everything
 * takes the pointer input.
 */
#include "QuarnoStorageUI/StorageMapContent.h"

#include "QuarnoStorageUI/StorageBusyIndicator.h"
#include "QuarnoStorageUI/StorageFileList.h"
#include "QuarnoStorageUI/StorageMapChart.h"
#include "QuarnoStorageUI/StorageMapColors.h"
#include "QuarnoStorageUI/StorageMapModel.h"
#include "QuarnoStorageUI/StorageMapStyle.h"
#include "QuarnoStorageUI/StorageMapTexts.h"
#include "QuarnoStorageUI/StorageSymbols.h"

#include "QuarnoUI/AppTheme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace quarno {

namespace {

using StorageMapStyle::TextStyle;

// Takes every pointer event over the content while a projection runs.
class PointerShield : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Accepting the event and returning true stops Qt from offering it to the parent widget. Other
    // events, such as painting, get the normal handling.
    bool event(QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            event->accept();
            return true;
        default:
            return QWidget::event(event);
        }
    }
};

} // namespace

// The chart's callbacks capture the model pointer itself, so the model must stay alive for as long
// as they can be called. The colours go to both the chart and the file list, and the chart needs
// at least one.
StorageMapContent::StorageMapContent(StorageMapModel* model, std::vector<DynamicColor> colors, const CardModifier& card,
                                     QWidget* parent)
    : QWidget(parent), model_(model), parent_(new QToolButton(this)), crumbRow_(new QWidget),
      crumbLayout_(new QHBoxLayout(crumbRow_)), spinner_(new StorageBusyIndicator(14, this)),
      chart_(new StorageMapChart(
          colors, [model](std::int64_t id) { model->navigate(id); },
          [model](std::int64_t id) { model->setSelectedID(id); }, [model] { model->up(); })),
      caption_(new QLabel), legend_(new QWidget), fileList_(new StorageFileList(model, colors)),
      bannerIcon_(new QLabel), banner_(new QLabel), bannerRow_(new QWidget(this)), shield_(new PointerShield(this)) {
    parent_->setToolTip(tr("Parent folder"));
    parent_->setAccessibleName(tr("Parent folder"));
    parent_->setAutoRaise(true);
    connect(parent_, &QToolButton::clicked, this, [this] { model_->up(); });

    crumbLayout_->setContentsMargins(0, 0, 0, 0);
    crumbLayout_->setSpacing(6);
    // This stretch stays last and keeps the crumbs to the left; refreshCrumbs() inserts in front
    // of it.
    crumbLayout_->addStretch(1);
    auto* crumbScroll = new QScrollArea(this);
    crumbScroll->setWidget(crumbRow_);
    crumbScroll->setWidgetResizable(true);
    crumbScroll->setFrameShape(QFrame::NoFrame);
    crumbScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    crumbScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    crumbScroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The crumbs arrive later; the bar keeps the height of one of them.
    crumbScroll->setFixedHeight(QToolButton().sizeHint().height() + 4);
    // The second selector reaches the crumb row, which is a child of the scroll area's viewport.
    crumbScroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));

    auto* pathBar = new QHBoxLayout;
    pathBar->setContentsMargins(18, 12, 18, 12);
    pathBar->setSpacing(8);
    pathBar->addWidget(parent_);
    pathBar->addWidget(crumbScroll, 1);
    pathBar->addWidget(spinner_);

    caption_->setTextFormat(Qt::PlainText);
    caption_->setFont(StorageMapStyle::font(TextStyle::caption));
    caption_->setForegroundRole(QPalette::PlaceholderText);
    caption_->setAlignment(Qt::AlignCenter);
    auto* mapPane = new QWidget;
    auto* mapColumn = new QVBoxLayout(mapPane);
    mapColumn->setContentsMargins(0, 0, 0, 20);
    mapColumn->setSpacing(8);
    mapColumn->addWidget(chart_, 1);
    mapColumn->addWidget(caption_);
    mapColumn->addWidget(legend_, 0, Qt::AlignHCenter);
    mapPane->setMinimumWidth(350);

    // An empty card function leaves the list bare. Otherwise the returned widget goes into the
    // splitter, so it must not be null and must contain the list, which has no parent yet.
    QWidget* listPane = card ? card(fileList_) : fileList_;
    listPane->setMinimumWidth(360);

    auto* split = new QSplitter(Qt::Horizontal);
    split->setChildrenCollapsible(false);
    split->addWidget(mapPane);
    split->addWidget(listPane);
    // The same 500 to 430 ratio sets the starting widths and how extra width is shared when the
    // window grows.
    split->setStretchFactor(0, 500);
    split->setStretchFactor(1, 430);
    split->setSizes({500, 430});
    auto* splitRow = new QHBoxLayout;
    splitRow->setContentsMargins(16, 0, 16, 8);
    splitRow->addWidget(split);

    banner_->setTextFormat(Qt::PlainText);
    banner_->setWordWrap(true);
    banner_->setFont(StorageMapStyle::font(TextStyle::callout));
    auto* bannerLayout = new QHBoxLayout(bannerRow_);
    bannerLayout->setContentsMargins(10, 10, 10, 10);
    bannerLayout->addStretch(1);
    bannerLayout->addWidget(bannerIcon_);
    bannerLayout->addWidget(banner_);
    bannerLayout->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(pathBar);
    column->addLayout(splitRow, 1);
    column->addWidget(bannerRow_);

    // The shield belongs to no layout; resizeEvent() gives it its size. Starting hidden, it lets
    // the pointer through until a refresh finds a projection running.
    shield_->hide();
    refreshIcons();
    // An explicit hide keeps the legend from appearing along with its parent. refresh() fills it
    // when a comparison first arrives.
    legend_->hide();
}

// The map's colours while it shows changes: one dot and word per kind of change.
void StorageMapContent::refreshLegend() {
    // The old layout must go first, as a widget does not accept a second one. Deleting a layout
    // leaves its widgets alive, hence the loop for the dots and labels. On the first call there is
    // no layout, and deleting null does nothing.
    delete legend_->layout();
    for (QWidget* child : legend_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
    auto* row = new QHBoxLayout(legend_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    using StorageMapColors::Growth;
    const std::pair<Growth, QString> entries[] = {{Growth::grown, tr("Grown")},
                                                  {Growth::shrunk, tr("Shrunk")},
                                                  {Growth::added, tr("New")},
                                                  {Growth::unchanged, tr("Unchanged")},
                                                  {Growth::unknown, tr("Not known")}};
    for (const auto& [growth, text] : entries) {
        auto* dot = new QLabel(legend_);
        QPixmap swatch(10, 10);
        swatch.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixmap is handed to the label.
            QPainter painter(&swatch);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(StorageMapColors::growthColor(growth, palette()));
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(0, 0, 10, 10);
        }
        dot->setPixmap(swatch);
        auto* label = new QLabel(text, legend_);
        label->setTextFormat(Qt::PlainText);
        label->setFont(StorageMapStyle::font(TextStyle::caption));
        label->setForegroundRole(QPalette::PlaceholderText);
        row->addWidget(dot);
        row->addWidget(label);
    }
}

// Asks for the shield's own hidden flag, so the answer does not depend on whether the window is on
// screen.
bool StorageMapContent::acceptsPointer() const { return shield_->isHidden(); }

// Without both a projection and an inventory nothing is touched, so the widgets keep what they
// last showed, the banner included.
void StorageMapContent::refresh() {
    const std::optional<StorageProjection>& projection = model_->projection();
    const auto& inventory = model_->inventory();
    if (!projection || !inventory) return;

    // A single breadcrumb leaves no parent to go up to.
    parent_->setEnabled(projection->breadcrumbs.size() >= 2);
    refreshCrumbs();
    spinner_->setVisible(model_->isProjecting());
    chart_->setComparison(model_->comparison());
    chart_->show(inventory, *projection, model_->metric(), model_->selectedID());
    const bool comparing = model_->comparison() != nullptr;
    // The legend is built only when it goes from hidden to shown; while it is visible,
    // changeEvent() renews it for a new palette.
    if (comparing && legend_->isHidden()) refreshLegend();
    legend_->setVisible(comparing);
    // The focus id is checked before it is used to fetch a node; outside the inventory's range the
    // previous caption stays.
    if (model_->focusID() >= 0 && model_->focusID() < inventory->nodeCount())
        caption_->setText(StorageMapTexts::mapCaption(inventory->node(model_->focusID()), *projection));
    fileList_->refresh();

    bannerRow_->setVisible(model_->error().has_value());
    // For the width set below, a text 300 pixels wide asks for at least 302, while one of 900 asks
    // for 640 and may wrap.
    banner_->setText(model_->error().value_or(QString()));
    // Wrap only what would not fit on one line of a comfortable width.
    banner_->setMinimumWidth(std::min(banner_->fontMetrics().horizontalAdvance(banner_->text()) + 2, 640));

    shield_->setVisible(model_->isProjecting());
    // Widgets that joined this parent after the shield was created are stacked above it, so it has
    // to be raised to cover them.
    if (shield_->isVisible()) shield_->raise();
}

// Callers must make sure that the model has a projection, since it is dereferenced unchecked. The
// row is rebuilt only when the crumb ids or the focus differ from the last build.
void StorageMapContent::refreshCrumbs() {
    const StorageProjection& projection = *model_->projection();
    std::vector<std::int64_t> ids;
    for (const StorageNode& crumb : projection.breadcrumbs) ids.push_back(crumb.id);
    if (ids == crumbIDs_ && projection.nodeID == crumbFocus_) return;
    crumbIDs_ = ids;
    crumbFocus_ = projection.nodeID;

    for (QToolButton* crumb : crumbs_) delete crumb;
    for (QLabel* chevron : chevrons_) delete chevron;
    crumbs_.clear();
    chevrons_.clear();
    const QColor tertiary = StorageMapStyle::tertiary(palette());
    // Counts chevrons and crumbs together. Three crumbs starting at node 0 take places 0, 2 and 4,
    // with chevrons at 1 and 3 and the stretch after them.
    int position = 0;
    for (const StorageNode& node : projection.breadcrumbs) {
        if (node.id != 0) {
            auto* chevron = new QLabel(crumbRow_);
            chevron->setPixmap(
                StorageSymbols::pixmap(QStringLiteral("chevron.right"), tertiary, 10, devicePixelRatioF()));
            crumbLayout_->insertWidget(position++, chevron);
            // A child created under a visible parent starts out hidden.
            chevron->show();
            chevrons_ << chevron;
        }
        auto* crumb = new QToolButton(crumbRow_);
        crumb->setAutoRaise(true);
        // A tool button shows its text as it is: no mnemonic stripping beyond "&".
        crumb->setText(StorageMapTexts::fromBytes(node.name()).replace(QChar('&'), QStringLiteral("&&")));
        // Tooltips can interpret markup, so a path containing tags is escaped.
        crumb->setToolTip(StorageMapTexts::fromBytes(node.url).toHtmlEscaped());
        QFont font = crumb->font();
        font.setWeight(node.id == projection.nodeID ? QFont::DemiBold : QFont::Normal);
        crumb->setFont(font);
        // The id is copied into the handler because the loop's node reference is gone by the time
        // of a click.
        connect(crumb, &QToolButton::clicked, this, [this, id = node.id] { model_->navigate(id); });
        crumbLayout_->insertWidget(position++, crumb);
        crumb->show();
        crumbs_ << crumb;
    }
}

void StorageMapContent::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    shield_->setGeometry(rect());
}

void StorageMapContent::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        refreshIcons();
        if (!legend_->isHidden()) refreshLegend();
        // Forgetting the ids defeats the early return in refreshCrumbs(), which would otherwise
        // keep chevrons in the old colour.
        crumbIDs_.clear();
        if (model_->projection()) refreshCrumbs();
    }
}

void StorageMapContent::refreshIcons() {
    parent_->setIcon(StorageSymbols::icon(QStringLiteral("arrow.up"), StorageMapStyle::primary(palette())));
    const QColor warning = AppTheme::warning().resolved(*this);
    bannerIcon_->setPixmap(
        StorageSymbols::pixmap(QStringLiteral("exclamationmark.triangle"), warning, 16, devicePixelRatioF()));
    // Starts from the banner's own palette, so only the text colour changes.
    QPalette bannerPalette = banner_->palette();
    bannerPalette.setColor(QPalette::WindowText, warning);
    banner_->setPalette(bannerPalette);
}

} // namespace quarno
