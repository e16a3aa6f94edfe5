/*
 * Builds the monitor's main view in one of two forms, fixed at construction by compact_. In window
 * mode the open modules live in a setting: toggleDetails() writes it, and the settings signal
 * leads through settingChanged() to reconcileColumns(), which adds and removes columns. In compact
 * mode the single open module is selected_, held in memory, and setSelected() swaps the detail
 * pane and lays the area out again. The reconcile functions reuse existing widgets for modules
 * that stay, so a change of order or visibility does not rebuild them. Showing and hiding the
 * widget is passed on to the shared state.
 */
#include "QuarnoTirel/Views/TirelDashboard.h"

#include "QuarnoPlatform/AccessibilitySettings.h"
#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoTelemetry/QuarnoSignals.h"
#include "QuarnoTirel/Shell/TirelModel.h"
#include "QuarnoTirel/Views/TirelCardRules.h"
#include "QuarnoTirel/Views/TirelDetailPane.h"
#include "QuarnoTirel/Views/TirelLongWindows.h"
#include "QuarnoTirel/Views/TirelOverview.h"
#include "QuarnoTirel/Views/TirelSummaryCard.h"
#include "QuarnoTirel/Views/TirelSwatch.h"
#include "QuarnoTirel/Views/TirelSymbols.h"
#include "QuarnoTirel/Views/TirelText.h"
#include "QuarnoTirel/Visuals/TirelCanvas.h"
#include "QuarnoTirel/Visuals/TirelCardSurface.h"
#include "QuarnoTirel/Visuals/TirelFonts.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"
#include "QuarnoTirel/Visuals/TirelToolStyle.h"
#include "QuarnoTirelCore/TirelDashboardPanels.h"
#include "QuarnoUI/WindowCanvas.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quarno {

namespace {

// TirelDashboardPanels works on string ids, so module lists are turned into raw values before they
// go there.
std::vector<std::string> ids(const std::vector<TirelModule>& modules) {
    std::vector<std::string> result;
    for (TirelModule module : modules) result.emplace_back(rawValue(module));
    return result;
}

// Takes a widget off the screen now and deletes it on the next turn: the button whose
// click closed it may still be inside its own signal.
void discard(QWidget* widget) {
    // Null is accepted: the first selection and the first compact layout have nothing to discard
    // yet.
    if (!widget) return;
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

QScrollArea* scrollArea(QWidget* content, Qt::Orientation orientation) {
    auto* area = new QScrollArea;
    area->setWidget(content);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget turns this property on, so it has to be cleared after that call;
    // otherwise the content would paint its own background over the surface behind it.
    content->setAutoFillBackground(false);
    // Scrolling is along one axis; across it, the resizable content has to fit the viewport.
    area->setHorizontalScrollBarPolicy(orientation == Qt::Horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(orientation == Qt::Vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // The desktop's own bars, shown whenever something does not fit: content cut at an
    // edge with no bar in sight reads as content that is not there.
    return area;
}

} // namespace

TirelDashboard::TirelDashboard(TirelModel& model, SettingsStore& settings, AccessibilitySettings& accessibility,
                               bool compact, bool overlaySurface, Actions actions, TirelDashboardState::Now now,
                               QWidget* parent)
    : QWidget(parent), model_(model), settings_(settings), accessibility_(accessibility), compact_(compact),
      overlaySurface_(overlaySurface), actions_(std::move(actions)),
      state_(std::make_unique<TirelDashboardState>(model, settings, accessibility, compact, std::move(now))) {
    if (!actions_.track) actions_.track = [](QuarnoEvent event) { QuarnoSignals::shared().track(event); };
    // Before every other reaction to a changed setting, all of which may ask what is open.
    connect(&settings_, &SettingsStore::changed, this, [this](const QString& key) {
        if (key == orderKey || key == hiddenKey || key == expandedKey) openColumns_.reset();
    });
    // The baseline for visibleChanged(), which does nothing while the list of visible modules
    // stays equal to it.
    lastVisible_ = visible();

    content_ = new QWidget;
    auto* stack = new QVBoxLayout(content_);
    stack->setContentsMargins(16, 16, 16, 16);
    stack->setSpacing(12);
    if (!compact_) stack->addWidget(buildHeader());
    // Has to run before TirelLongWindows is made below, since it creates the history picker that
    // is dereferenced there.
    stack->addWidget(buildStatusRow());
    if (compact_) {
        buildCompactArea(stack);
    } else {
        buildWindowArea(stack);
    }
    QWidget* footer = buildFooter();
    stack->addWidget(footer);
    new TirelLongWindows(*state_, *history_, *footer, *this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(overlaySurface_
                         ? content_
                         : static_cast<QWidget*>(quarnoWindowCanvas(content_, new TirelCanvas(accessibility_))));

    // A new widget is not on screen yet; showEvent() turns this on.
    state_->setShown(false);
    connect(&settings_, &SettingsStore::changed, this, &TirelDashboard::settingChanged);
    connect(&model_, &TirelModel::snapshotChanged, this, &TirelDashboard::refreshStatus);
    // cardOpacity() also depends on the reduced transparency preference, so a change there takes
    // the same path as a change of the transparency setting.
    connect(&accessibility_, &AccessibilitySettings::changed, this, [this] { settingChanged(transparencyKey); });
    // The signals report later changes, so the first status is set by hand.
    refreshStatus();
}

TirelDashboard::~TirelDashboard() = default;

// The fallback stands in for a missing value only; a stored empty string is returned as it is.
QString TirelDashboard::stored(const QString& key, const QString& fallback) const {
    return settings_.stringValue(key).value_or(fallback);
}

std::vector<TirelModule> TirelDashboard::visible() const {
    return TirelModules::visible(stored(orderKey, TirelModules::defaultOrder()), stored(hiddenKey, QString()));
}

std::vector<TirelModule> TirelDashboard::expanded() const {
    // Every card asks with every sample: the stored choice is read once per change.
    if (openColumns_) return *openColumns_;
    // The cache is filled in place, which works because visible() does not look at it. The
    // constructor's first settings handler resets it when the order, hidden or expanded key
    // changes; a new setting that affects the result must be added there as well.
    std::vector<TirelModule>& result = openColumns_.emplace();
    for (const std::string& id :
         TirelDashboardPanels::selection(stored(expandedKey, QString()).toStdString(), ids(visible()))) {
        // An id that matches no module is skipped.
        if (auto module = fromRaw<TirelModule>(id)) result.push_back(*module);
    }
    return result;
}

// The one answer to "is this module open" for both modes: cards and the Panels menu ask here and
// need not know where the choice is kept.
bool TirelDashboard::isExpanded(TirelModule module) const {
    if (compact_) return selected_ == module;
    const auto open = expanded();
    return std::find(open.begin(), open.end(), module) != open.end();
}

// In window mode this changes just the setting; the columns follow when the store reports the
// change. In compact mode it selects the module, or clears the selection if the module was already
// open.
void TirelDashboard::toggleDetails(TirelModule module) {
    if (compact_) {
        setSelected(selected_ == module ? std::nullopt : std::optional(module));
        return;
    }
    // Asked before the setting is written, so opening is counted and closing is not. Compact mode
    // counts in setSelected() instead.
    if (!isExpanded(module)) track(module);
    const std::string next =
        TirelDashboardPanels::toggle(rawValue(module), stored(expandedKey, QString()).toStdString(), ids(visible()));
    settings_.setValue(expandedKey, QString::fromStdString(next));
}

double TirelDashboard::cardOpacity() const {
    // 0.12 applies until the user has stored a transparency.
    const double t = settings_.numberValue(transparencyKey).value_or(0.12);
    return TirelCardRules::cardOpacity(overlaySurface_, accessibility_.reduceTransparency(), t);
}

void TirelDashboard::track(std::optional<TirelModule> module) {
    // Lets setSelected() pass its selection on unchecked when a detail was closed.
    if (!module) return;
    if (auto event = TirelCardRules::detailsEvent(*module)) actions_.track(*event);
}

std::vector<TirelSummaryCard*> TirelDashboard::cards() const {
    if (overview_) return overview_->cards();
    std::vector<TirelSummaryCard*> result;
    // Walks the visible list because the map is sorted by module, not in the user's order. A
    // module without a card yet is left out.
    for (TirelModule module : visible()) {
        if (auto it = stripCards_.find(module); it != stripCards_.end()) result.push_back(it->second);
    }
    return result;
}

std::vector<TirelDetailPane*> TirelDashboard::panes() const {
    std::vector<TirelDetailPane*> result;
    // The cast holds because reconcileColumns() puts nothing but a TirelDetailPane into these
    // areas; a wrapper around the pane would break it.
    for (const auto& [module, area] : columnAreas_) result.push_back(static_cast<TirelDetailPane*>(area->widget()));
    if (detail_) result.push_back(detail_);
    return result;
}

// Header ---------------------------------------------------------------------------------

QWidget* TirelDashboard::buildHeader() {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto* brand = new QHBoxLayout;
    brand->setSpacing(10);
    brand->addWidget(new TirelSymbol(QStringLiteral("waveform.path.ecg"), TirelPalette::cpu(), 20));
    brand->addWidget(new TirelText(QStringLiteral("quarno Tirel"), TirelPalette::primary(),
                                   TirelFonts::system(23, QFont::DemiBold)));
    row->addLayout(brand);
    row->addStretch(1);

    // Makes a square icon button, appends it to the row and records it with its symbol, so that
    // refreshIcons() can draw it again in a new ink colour. The click handler keeps its own copy
    // of the action, which may be empty.
    auto tool = [&](const QString& symbol, const QString& help, const QString& name, std::function<void()> action) {
        auto* button = new QToolButton;
        TirelToolStyle::shared().apply(*button);
        button->setToolTip(help);
        button->setAccessibleName(name);
        button->setFixedSize(32, 32);
        button->setIconSize(QSize(16, 16));
        connect(button, &QToolButton::clicked, this, [action] {
            if (action) action();
        });
        toolButtons_.emplace_back(button, symbol);
        row->addWidget(button);
        return button;
    };
    // The button exists only if the caller supplied the callback, unlike the overlay and settings
    // buttons, which check theirs when clicked.
    if (actions_.analyzeStorage) {
        tool(QStringLiteral("chart.pie"), tr("Disk Map — analyze a folder or drive"), tr("Disk Map"),
             actions_.analyzeStorage);
    }
    // No click action: the button opens its menu through InstantPopup.
    QToolButton* panels = tool(QStringLiteral("square.grid.2x2"), tr("Panels"), tr("Panels"), {});
    auto* menu = new QMenu(panels);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        // The menu is filled anew each time it opens, so order, visibility and check marks are
        // those of the moment.
        menu->clear();
        for (TirelModule module : visible()) {
            // A single ampersand in a menu text marks a shortcut letter; doubled, "A & B" shows as
            // written.
            QAction* action = menu->addAction(QString(title(module)).replace(QLatin1Char('&'), QStringLiteral("&&")));
            action->setCheckable(true);
            action->setChecked(isExpanded(module));
            // Connected after setChecked, so putting the initial mark in place does not toggle the
            // module.
            connect(action, &QAction::toggled, this, [this, module](bool on) {
                // Acts only if the mark and the dashboard disagree, since toggleDetails() flips
                // whatever state it finds.
                if (on != isExpanded(module)) toggleDetails(module);
            });
        }
    });
    panels->setMenu(menu);
    panels->setPopupMode(QToolButton::InstantPopup);
    tool(QStringLiteral("sidebar.right"), tr("Show overlay"), tr("Show Overlay"), [this] {
        if (actions_.toggleOverlay) actions_.toggleOverlay();
    });
    tool(QStringLiteral("gearshape"), tr("Settings"), tr("Settings"), [this] {
        if (actions_.showSettings) actions_.showSettings();
    });
    // The buttons have no icons until this first call.
    refreshIcons();
    return header;
}

// Children take a new palette after their parent: the ink comes from the dashboard's.
void TirelDashboard::refreshIcons() {
    for (auto& [button, symbol] : toolButtons_) {
        button->setIcon(QIcon(
            TirelSymbols::pixmap(symbol, TirelPalette::primary().resolved(*this), 16, button->devicePixelRatioF())));
    }
}

// Spontaneous hide and show events also come when the window is minimised and restored.
void TirelDashboard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    state_->setShown(true);
}

void TirelDashboard::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    state_->setShown(false);
}

void TirelDashboard::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) refreshIcons();
}

QWidget* TirelDashboard::buildStatusRow() {
    auto* status = new QWidget;
    status->setFont(TirelFonts::system(13));
    auto* row = new QHBoxLayout(status);
    row->setContentsMargins(0, 0, 0, 0);
    statusDot_ = new TirelSwatch(TirelPalette::secondary(), QSize(5, 5), 2.5);
    row->addWidget(statusDot_);
    row->addSpacing(2);
    statusText_ = new TirelText(QString(), TirelPalette::secondary());
    row->addWidget(statusText_);
    row->addStretch(1);
    history_ = new QComboBox;
    // As wide as its longest choice ("24 hours" joins when the history is kept), in any language.
    history_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    history_->setAccessibleName(tr("History duration"));
    history_->setToolTip(tr("History duration"));
    // The minutes travel as item data, so the handler below does not depend on the translated
    // label or the position.
    for (int minutes : {2, 5, 15}) history_->addItem(tr("%1 min").arg(minutes), minutes);
    // Connected after the items are in: adding the first one to an empty box changes the current
    // index, and that should not reach the state as a choice.
    connect(history_, &QComboBox::currentIndexChanged, this,
            [this](int index) { state_->setHistoryMinutes(history_->itemData(index).toInt()); });
    row->addWidget(history_);
    return status;
}

QWidget* TirelDashboard::buildFooter() {
    auto* footer = new QWidget;
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    row->addWidget(new TirelSymbol(QStringLiteral("lock.shield"), TirelPalette::secondary(), 11));
    row->addWidget(new TirelText(tr("On this computer"), TirelPalette::secondary(), TirelFonts::system(11)));
    row->addStretch(1);
    const QString help = tr("Read-only local metrics. History stays in memory.");
    footer->setToolTip(help);
    footer->setAccessibleName(help);
    return footer;
}

void TirelDashboard::refreshStatus() {
    // Live means that the model holds a snapshot, whatever its age.
    const bool live = model_.snapshot().has_value();
    statusDot_->setColor(live ? TirelPalette::cpu() : TirelPalette::secondary());
    statusText_->setTextIfChanged(live ? tr("Live on this computer") : tr("Waiting for a sample"));
}

// Window mode ----------------------------------------------------------------------------

void TirelDashboard::buildWindowArea(QVBoxLayout* stack) {
    auto* stripHost = new QWidget;
    strip_ = new QHBoxLayout(stripHost);
    strip_->setContentsMargins(0, 0, 0, 8);
    strip_->setSpacing(10);
    stripEmpty_ = new TirelText(tr("Enable modules in Settings → Modules."), TirelPalette::secondary());
    strip_->addWidget(stripEmpty_);
    strip_->addStretch(1);
    stripArea_ = scrollArea(stripHost, Qt::Horizontal);
    stripArea_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    stack->addWidget(stripArea_);

    emptyState_ = new QWidget;
    auto* empty = new QVBoxLayout(emptyState_);
    empty->addStretch(1);
    empty->addWidget(new TirelSymbol(QStringLiteral("rectangle.split.3x1"), TirelPalette::secondary(), 36), 0,
                     Qt::AlignHCenter);
    auto* emptyTitle =
        new TirelText(tr("Choose panels"), TirelPalette::primary(), TirelFonts::system(17, QFont::DemiBold));
    empty->addWidget(emptyTitle, 0, Qt::AlignHCenter);
    empty->addWidget(new TirelText(tr("Click a summary card to open its details here."), TirelPalette::secondary()), 0,
                     Qt::AlignHCenter);
    empty->addStretch(1);
    stack->addWidget(emptyState_, 1);

    auto* columnsHost = new QWidget;
    columns_ = new QHBoxLayout(columnsHost);
    columns_->setContentsMargins(0, 0, 0, 8);
    columns_->setSpacing(14);
    // The stretch stays last and keeps the columns to the left; reconcileColumns() inserts in
    // front of it.
    columns_->addStretch(1);
    columnsArea_ = scrollArea(columnsHost, Qt::Horizontal);
    columnsArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stack->addWidget(columnsArea_, 1);

    // The strip comes first because reconcileColumns() refreshes its cards. It passes false, so
    // columns restored from the setting do not scroll the row.
    reconcileStrip();
    reconcileColumns(false);
}

// Brings the strip in line with the visible modules in three steps: cards of hidden modules are
// deleted, the remaining ones are taken out of the layout, and all are put back in the current
// order, with new cards made where needed.
void TirelDashboard::reconcileStrip() {
    const auto modules = visible();
    for (auto it = stripCards_.begin(); it != stripCards_.end();) {
        if (std::find(modules.begin(), modules.end(), it->first) == modules.end()) {
            delete it->second;
            it = stripCards_.erase(it);
        } else {
            ++it;
        }
    }
    // With no old card left in the layout, index i below is the final place, ahead of the empty
    // text and the stretch.
    for (auto& [module, card] : stripCards_) strip_->removeWidget(card);
    for (std::size_t i = 0; i < modules.size(); ++i) {
        const TirelModule module = modules[i];
        // For a module without a card this adds a null entry, which is filled at once. The
        // reference writes straight into the map.
        auto& card = stripCards_[module];
        if (!card) {
            card = new TirelSummaryCard(
                *state_, module, TirelSummaryCard::Style::strip, [this, module] { return isExpanded(module); },
                [this, module] { toggleDetails(module); }, 1);
        }
        strip_->insertWidget(static_cast<int>(i), card, 0, Qt::AlignTop);
    }
    stripEmpty_->setVisible(modules.empty());
    fitStripHeight();
}

// The strip is as tall as its cards, and its scroll bar's height taller while the cards do
// not fit across, so that the bar never covers them.
void TirelDashboard::fitStripHeight() {
    QWidget* host = stripArea_->widget();
    const bool overflows = host->minimumSizeHint().width() > stripArea_->width();
    const int bar = overflows ? stripArea_->horizontalScrollBar()->sizeHint().height() : 0;
    stripArea_->setFixedHeight(host->sizeHint().height() + 2 + bar);
}

// Makes the columns match expanded(). Areas that stay open are kept with their pane and scroll
// position, closed ones are discarded, and missing ones are created. With scrollToNew the row then
// moves to the first created column.
void TirelDashboard::reconcileColumns(bool scrollToNew) {
    const auto open = expanded();
    std::vector<TirelModule> before;
    for (const auto& [module, area] : columnAreas_) before.push_back(module);

    std::vector<std::pair<TirelModule, QScrollArea*>> kept;
    for (auto& [module, area] : columnAreas_) {
        if (std::find(open.begin(), open.end(), module) == open.end()) {
            columns_->removeWidget(area);
            discard(area);
        } else {
            // Kept areas leave the layout too, because their order may have changed.
            columns_->removeWidget(area);
            kept.emplace_back(module, area);
        }
    }
    columnAreas_.clear();
    std::optional<TirelModule> firstNew;
    for (TirelModule module : open) {
        auto found = std::find_if(kept.begin(), kept.end(), [&](const auto& entry) { return entry.first == module; });
        QScrollArea* area = found != kept.end() ? found->second : nullptr;
        if (!area) {
            auto* pane = new TirelDetailPane(
                *state_, module, [this, module] { toggleDetails(module); }, true, cardOpacity());
            area = scrollArea(pane, Qt::Vertical);
            if (!firstNew) firstNew = module;
        }
        // The number of columns placed so far is the next index, which keeps the stretch at the
        // end.
        columns_->insertWidget(static_cast<int>(columnAreas_.size()), area);
        columnAreas_.emplace_back(module, area);
    }
    emptyState_->setVisible(open.empty());
    columnsArea_->setVisible(!open.empty());
    layoutColumns();
    // The cards show whether their module is open, so they are refreshed once the columns are
    // settled.
    for (auto& [module, card] : stripCards_) card->refresh();

    if (scrollToNew && firstNew) {
        QScrollArea* target = nullptr;
        for (auto& [module, area] : columnAreas_)
            if (module == *firstNew) target = area;
        // After the row has its new width: the scroll range follows the layout.
        QTimer::singleShot(0, this, [this, target = QPointer<QScrollArea>(target)] {
            // The column may have been closed before this ran: the pointer is null if it was
            // deleted, and the parent is null if it was discarded and still waits for deletion.
            if (!target || target->parentWidget() == nullptr) return;
            // Forces a pending layout pass, so that the geometry read below is current.
            columnsArea_->widget()->layout()->activate();
            QScrollBar* bar = columnsArea_->horizontalScrollBar();
            // Aligns the column's right edge with the viewport's. An edge at 1500 in a viewport
            // 1000 wide scrolls to 500; a column that already fits gives a negative number and so
            // 0.
            bar->setValue(std::max(0, target->geometry().right() + 1 - columnsArea_->viewport()->width()));
        });
    }
}

void TirelDashboard::layoutColumns() {
    // 32 is the 16 pixel content margin on both sides.
    const double available = width() - 32;
    const int columnWidth = static_cast<int>(TirelDashboardPanels::panelWidth(available));
    for (auto& [module, area] : columnAreas_) area->setFixedWidth(columnWidth);
    if (columnsArea_) {
        const int spacing = columns_->spacing();
        const int count = static_cast<int>(columnAreas_.size());
        // The minimum width is what makes the area scroll instead of squeezing the columns. Three
        // columns of 400 with spacing 14 need 3 * 400 + 2 * 14 = 1228; with no columns it is 0.
        columnsArea_->widget()->setMinimumWidth(count * columnWidth + std::max(0, count - 1) * spacing);
    }
}

// Compact mode ---------------------------------------------------------------------------

void TirelDashboard::buildCompactArea(QVBoxLayout* stack) {
    TirelOverview::Hooks hooks;
    hooks.isExpanded = [this](TirelModule module) { return isExpanded(module); };
    hooks.toggle = [this](TirelModule module) { toggleDetails(module); };
    hooks.showSettings = actions_.showSettings;
    // A value, not a callback: later changes arrive through setOpacity() in settingChanged().
    hooks.opacity = cardOpacity();
    overview_ = new TirelOverview(*state_, hooks);
    overview_->setModules(visible());
    compactHost_ = new QVBoxLayout;
    compactHost_->setContentsMargins(0, 0, 0, 0);
    stack->addLayout(compactHost_, 1);
    // overview_ has no place in the layout until this call.
    relayoutCompact();
}

// Replaces the open detail in compact mode; an empty value closes it. Moving from one module to
// another builds a new pane, and detailChanged then reports true again.
void TirelDashboard::setSelected(std::optional<TirelModule> module) {
    if (module == selected_) return;
    selected_ = module;
    // The pane's own close button may have led here, so it is discarded rather than deleted, and
    // both pointers to it are cleared before the layout is rebuilt.
    discard(detailsBlock_);
    detailsBlock_ = nullptr;
    detail_ = nullptr;
    if (selected_) {
        // The close callback needs the module this pane was made for, not whatever selected_ holds
        // later.
        const TirelModule open = *selected_;
        detail_ = new TirelDetailPane(
            *state_, open, [this, open] { toggleDetails(open); }, true, cardOpacity());
        detailsBlock_ = detail_;
        detailsBlock_->setObjectName(QStringLiteral("details"));
    }
    relayoutCompact();
    // After selected_ has changed, because the cards ask isExpanded(), which compares with it.
    overview_->refreshCards();
    if (actions_.detailChanged) actions_.detailChanged(selected_.has_value());
    track(selected_);
}

void TirelDashboard::relayoutCompact() {
    if (!overview_) return;
    // Side by side takes an open detail and at least 900 pixels; at 899 the detail goes above the
    // overview.
    const bool wide = selected_ && detailsBlock_ && width() >= 900;
    // Detach the kept pieces before the old scroll areas go.
    overview_->setParent(nullptr);
    if (detailsBlock_) detailsBlock_->setParent(nullptr);
    // A scroll area owns its content, so the old container would take the overview and the detail
    // with it if they were still inside.
    discard(compactArea_);
    compactArea_ = new QWidget;
    auto* row = new QHBoxLayout(compactArea_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    // Remembered so that resizeEvent() can tell when the threshold has been crossed.
    wide_ = wide;
    if (wide) {
        overview_->setLayoutWidth(500);
        QScrollArea* overviewArea = scrollArea(overview_, Qt::Vertical);
        overviewArea->setFixedWidth(500);
        QScrollArea* detailArea = scrollArea(detailsBlock_, Qt::Vertical);
        // The overview sits on the screen edge side: for "right", also the default, the detail
        // comes first and the overview last.
        const bool detailFirst = stored(edgeKey, QStringLiteral("right")) == QLatin1String("right");
        if (detailFirst) row->addWidget(detailArea, 1);
        row->addWidget(overviewArea);
        if (!detailFirst) row->addWidget(detailArea, 1);
    } else {
        // In the narrow layout the overview gets the full width less the margins, so 400 gives
        // 368.
        overview_->setLayoutWidth(width() - 32);
        auto* column = new QWidget;
        auto* stack = new QVBoxLayout(column);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(14);
        if (detailsBlock_) stack->addWidget(detailsBlock_);
        stack->addWidget(overview_);
        stack->addStretch(1);
        QScrollArea* area = scrollArea(column, Qt::Vertical);
        row->addWidget(area);
        if (detailsBlock_) area->verticalScrollBar()->setValue(0);
    }
    compactHost_->addWidget(compactArea_);
}

// Changes --------------------------------------------------------------------------------

void TirelDashboard::settingChanged(const QString& key) {
    // Settings are sorted by effect here. The expanded key means nothing in compact mode and the
    // edge key nothing in window mode, so these combinations fall through.
    if (key == orderKey || key == hiddenKey) {
        visibleChanged();
    } else if (key == expandedKey && !compact_) {
        reconcileColumns(true);
    } else if (key == edgeKey && compact_) {
        relayoutCompact();
    } else if (key == transparencyKey) {
        const double opacity = cardOpacity();
        // The overview exists only in compact mode; panes() covers the details of both modes.
        if (overview_) overview_->setOpacity(opacity);
        for (TirelDetailPane* pane : panes()) pane->setOpacity(opacity);
    }
}

void TirelDashboard::visibleChanged() {
    const auto now = visible();
    // A changed order or hidden value can still give the same list, and then nothing is touched.
    if (now == lastVisible_) return;
    lastVisible_ = now;
    // A module that was just hidden cannot stay open, so its detail is closed before the overview
    // takes the new list.
    if (selected_ && std::find(now.begin(), now.end(), *selected_) == now.end()) setSelected(std::nullopt);
    if (compact_) {
        overview_->setModules(now);
        return;
    }
    reconcileStrip();
    std::string cleaned;
    for (const std::string& id :
         TirelDashboardPanels::selection(stored(expandedKey, QString()).toStdString(), ids(now))) {
        if (!cleaned.empty()) cleaned += ',';
        cleaned += id;
    }
    // If the selection for the visible modules differs from the stored text, the setting is
    // rewritten and the columns follow through its change signal. If it is the same, no signal
    // would come, so the columns are reconciled directly.
    if (QString::fromStdString(cleaned) != stored(expandedKey, QString())) {
        settings_.setValue(expandedKey, QString::fromStdString(cleaned));
    } else {
        reconcileColumns(false);
    }
}

void TirelDashboard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (compact_) {
        const bool wide = selected_ && width() >= 900;
        // The compact area is rebuilt only when the threshold is crossed, for example from 880 to
        // 920 with a detail open. Other resizes keep the widgets and their scroll positions.
        if (wide != wide_) {
            relayoutCompact();
        } else if (!wide_) {
            // The wide layout needs nothing here, as its overview has a fixed width of 500.
            overview_->setLayoutWidth(width() - 32);
        }
    } else {
        layoutColumns();
        // A new width can make the strip's scroll bar appear or go, which changes the height it
        // needs.
        fitStripHeight();
    }
}

} // namespace quarno
