/*
 * Lets the user show, hide and reorder the modules. Two text settings, the order and the hidden
 * list, hold the whole state, and the rows merely display it. A click writes a new setting; the
 * store's `changed` signal then calls refresh(), which arranges the rows again. The rows are built
 * once, in the constructor, and later moved about instead of being made anew.
 */
#include "QuarnoTirel/Views/TirelModulesTab.h"

#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoTirel/Views/TirelSettingsRules.h"
#include "QuarnoTirel/Views/TirelSymbols.h"
#include "QuarnoTirel/Views/TirelText.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace quarno {

namespace {
const QString orderKey = QStringLiteral("tirelModuleOrder");
const QString hiddenKey = QStringLiteral("tirelHiddenModules");
} // namespace

TirelModulesTab::TirelModulesTab(SettingsStore& settings, QWidget* parent) : QWidget(parent), settings_(settings) {
    auto* page = new QVBoxLayout(this);
    auto* group = new QGroupBox;
    auto* stack = new QVBoxLayout(group);
    auto* intro =
        new TirelText(tr("Choose modules and their order. Changes apply to both the dashboard and the overlay."),
                      TirelPalette::secondary());
    intro->setWordWrap(true);
    stack->addWidget(intro);
    list_ = new QVBoxLayout;
    list_->setSpacing(4);
    stack->addLayout(list_);
    auto* restore = new QPushButton(tr("Restore Defaults"));
    connect(restore, &QPushButton::clicked, this, &TirelModulesTab::restoreDefaults);
    stack->addWidget(restore, 0, Qt::AlignLeft);
    page->addWidget(group);
    page->addStretch(1);

    for (TirelModule module : allTirelModules) {
        Row row{module, new QWidget,
                new QCheckBox(QString(title(module)).replace(QLatin1Char('&'), QStringLiteral("&&"))), new QToolButton,
                new QToolButton};
        auto* line = new QHBoxLayout(row.row);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(row.shown, 1);
        //: %1 is a module of the dashboard, such as "Memory"
        row.up->setAccessibleName(tr("Move %1 up").arg(title(module)));
        //: %1 is a module of the dashboard, such as "Memory"
        row.down->setAccessibleName(tr("Move %1 down").arg(title(module)));
        row.up->setToolTip(row.up->accessibleName());
        row.down->setToolTip(row.down->accessibleName());
        row.up->setAutoRaise(true);
        row.down->setAutoRaise(true);
        line->addWidget(row.up);
        line->addWidget(row.down);
        connect(row.shown, &QCheckBox::toggled, this, [this, module](bool on) {
            // Starts from the hidden list as stored at the time of the click, so changes made
            // elsewhere in the meantime are kept.
            settings_.setValue(hiddenKey, TirelSettingsRules::hiddenAfterToggle(hidden(), module, on));
        });
        auto move = [this, module](int step) {
            const auto modules = TirelModules::ordered(order());
            // The position is looked up at each click, because earlier moves may have shifted the
            // module since the row was built.
            const auto at = std::find(modules.begin(), modules.end(), module) - modules.begin();
            settings_.setValue(orderKey, TirelSettingsRules::orderAfterMove(order(), static_cast<int>(at), step));
        };
        connect(row.up, &QToolButton::clicked, this, [move] { move(-1); });
        connect(row.down, &QToolButton::clicked, this, [move] { move(1); });
        rows_.push_back(row);
    }
    refreshIcons();
    // Both keys lead to the same full refresh, whether the change came from this tab or from
    // elsewhere.
    connect(&settings_, &SettingsStore::changed, this, [this](const QString& key) {
        if (key == orderKey || key == hiddenKey) refresh();
    });
    // The row widgets have no parent until this first refresh puts them in the list.
    refresh();
}

QString TirelModulesTab::order() const {
    return settings_.stringValue(orderKey).value_or(TirelModules::defaultOrder());
}
QString TirelModulesTab::hidden() const { return settings_.stringValue(hiddenKey).value_or(QString()); }

void TirelModulesTab::restoreDefaults() {
    settings_.setValue(orderKey, TirelModules::defaultOrder());
    settings_.setValue(hiddenKey, QString());
}

// Reads the order back from the layout rather than from the settings, so it tells what the tab
// really displays.
std::vector<TirelModule> TirelModulesTab::shownOrder() const {
    std::vector<TirelModule> result;
    for (int i = 0; i < list_->count(); ++i) {
        for (const Row& row : rows_)
            if (row.row == list_->itemAt(i)->widget()) result.push_back(row.module);
    }
    return result;
}

void TirelModulesTab::refreshIcons() {
    // The ink is painted into the pixmaps and cannot follow the theme by itself; changeEvent()
    // therefore draws them again when the palette changes.
    const QColor ink = TirelPalette::primary().resolved(*this);
    const qreal ratio = devicePixelRatioF();
    for (const Row& row : rows_) {
        row.up->setIcon(QIcon(TirelSymbols::pixmap(QStringLiteral("chevron.up"), ink, 12, ratio)));
        row.down->setIcon(QIcon(TirelSymbols::pixmap(QStringLiteral("chevron.down"), ink, 12, ratio)));
    }
}

void TirelModulesTab::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) refreshIcons();
}

void TirelModulesTab::refresh() {
    const auto modules = TirelModules::ordered(order());
    const QStringList hiddenIds = hidden().split(QLatin1Char(','), Qt::SkipEmptyParts);
    // All rows leave the layout first, so that adding them one by one gives the new order.
    // removeWidget() does not delete them.
    for (const Row& row : rows_) list_->removeWidget(row.row);
    for (std::size_t i = 0; i < modules.size(); ++i) {
        // Relies on a row for each module in the ordered list; the result of the search is used
        // without a test for the end.
        const Row& row =
            *std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return r.module == modules[i]; });
        list_->addWidget(row.row);
        // Without the blocker, setChecked() would fire `toggled` and write the hidden list in the
        // middle of the refresh.
        const QSignalBlocker blocker(row.shown);
        // The list is split at its commas so that whole ids are compared; a search in the plain
        // text could also match part of a longer id.
        row.shown->setChecked(!hiddenIds.contains(QString::fromUtf8(rawValue(row.module))));
        // The first module cannot go up, nor the last down: with 9 modules, at i = 8 the test
        // below is 9 < 9, which is false.
        row.up->setEnabled(i > 0);
        row.down->setEnabled(i + 1 < modules.size());
    }
}

} // namespace quarno
