/*
 * Lays out one compact card per module in one or two columns and shows a hint when there is no
 * module. The module list gives the order, the map owns the lookup from module to card, and
 * place() brings the layouts in line with both. Changes to the list or the column count end in
 * place(), so a card must be in the map before it runs.
 */
#include "QuarnoTirel/Views/TirelOverview.h"

#include "QuarnoTirel/Views/TirelCardRules.h"
#include "QuarnoTirel/Views/TirelSummaryCard.h"
#include "QuarnoTirel/Views/TirelText.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace quarno {

TirelOverview::TirelOverview(TirelDashboardState& state, Hooks hooks, QWidget* parent)
    : QWidget(parent), state_(state), hooks_(std::move(hooks)) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(12);
    row_ = new QHBoxLayout;
    row_->setSpacing(10);
    auto* leftHost = new QWidget;
    left_ = new QVBoxLayout(leftHost);
    left_->setContentsMargins(0, 0, 0, 0);
    left_->setSpacing(10);
    rightHost_ = new QWidget;
    right_ = new QVBoxLayout(rightHost_);
    right_->setContentsMargins(0, 0, 0, 0);
    right_->setSpacing(10);
    row_->addWidget(leftHost, 1, Qt::AlignTop);
    row_->addWidget(rightHost_, 1, Qt::AlignTop);
    stack->addLayout(row_);

    hidden_ =
        new TirelText(tr("All modules are hidden. Enable a module in Settings → Modules."), TirelPalette::secondary());
    hidden_->setWordWrap(true);
    hidden_->setContentsMargins(0, 20, 0, 20);
    stack->addWidget(hidden_);
    // Without this hook there is no button, and settingsButton() returns null.
    if (hooks_.showSettings) {
        settingsButton_ = new QPushButton(tr("Open Settings"));
        connect(settingsButton_, &QPushButton::clicked, this, [this] { hooks_.showSettings(); });
        stack->addWidget(settingsButton_, 0, Qt::AlignLeft);
    }
    stack->addStretch(1);
    place();
}

void TirelOverview::setModules(const std::vector<TirelModule>& modules) {
    if (modules == modules_) return;
    modules_ = modules;
    for (auto it = cards_.begin(); it != cards_.end();) {
        if (std::find(modules_.begin(), modules_.end(), it->first) == modules_.end()) {
            // Deleting the widget also takes it out of its column; erase() then drops the dangling
            // pointer and yields the next valid iterator.
            delete it->second;
            it = cards_.erase(it);
        } else {
            ++it;
        }
    }
    for (TirelModule module : modules_) {
        if (cards_.count(module)) continue;
        // The card calls back through hooks_, so isExpanded and toggle must be set: calling an
        // empty std::function throws. A new card starts with the opacity last given to
        // setOpacity().
        cards_[module] = new TirelSummaryCard(
            state_, module, TirelSummaryCard::Style::compact, [this, module] { return hooks_.isExpanded(module); },
            [this, module] { hooks_.toggle(module); }, hooks_.opacity);
    }
    place();
}

void TirelOverview::setLayoutWidth(double width) {
    const int columns = TirelCardRules::overviewColumns(width);
    if (columns == columnCount_) return;
    columnCount_ = columns;
    place();
}

// Takes the cards out of both columns, as removing a widget from a layout that does not hold it
// does nothing, and adds them again in list order. With five modules and two columns, indexes 0, 2
// and 4 go left and 1 and 3 right. With one column the right host is hidden, which leaves the full
// width to the left.
void TirelOverview::place() {
    for (auto& [module, card] : cards_) {
        left_->removeWidget(card);
        right_->removeWidget(card);
    }
    for (std::size_t i = 0; i < modules_.size(); ++i) {
        TirelSummaryCard* card = cards_.at(modules_[i]);
        QVBoxLayout* column = columnCount_ == 2 && i % 2 == 1 ? right_ : left_;
        column->addWidget(card);
    }
    rightHost_->setVisible(columnCount_ == 2);
    const bool none = modules_.empty();
    hidden_->setVisible(none);
    if (settingsButton_) settingsButton_->setVisible(none);
}

void TirelOverview::setOpacity(double opacity) {
    if (opacity == hooks_.opacity) return;
    hooks_.opacity = opacity;
    for (auto& [module, card] : cards_) card->setOpacity(opacity);
}

void TirelOverview::refreshCards() {
    for (auto& [module, card] : cards_) card->refresh();
}

std::vector<TirelSummaryCard*> TirelOverview::cards() const {
    std::vector<TirelSummaryCard*> result;
    // Follows the module list, as the map is sorted by module value instead.
    for (TirelModule module : modules_) result.push_back(cards_.at(module));
    return result;
}

std::vector<std::vector<TirelModule>> TirelOverview::columns() const {
    std::vector<std::vector<TirelModule>> result(static_cast<std::size_t>(columnCount_));
    // Repeats the rule place() uses, so the two have to change together. With two columns and a
    // single module, the second list is empty.
    for (std::size_t i = 0; i < modules_.size(); ++i) result[columnCount_ == 2 ? i % 2 : 0].push_back(modules_[i]);
    return result;
}

} // namespace quarno
