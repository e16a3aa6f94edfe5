#include "QuarnoUI/BetaSupportCommands.h"

#include "QuarnoTelemetry/QuarnoSignals.h"
#include "QuarnoUI/BetaSupportWindow.h"
#include "QuarnoUI/FeedbackMenuItems.h"

#include <QMenu>

namespace quarno::BetaSupportCommands {

void addTo(QMenu& menu) {
    BetaSupportWindow::attach(QuarnoSignals::shared());
    addTo(menu, QuarnoSignals::shared());
}

void addTo(QMenu& menu, QuarnoSignals& frontEnd) {
    auto* items = new FeedbackMenuItems(frontEnd, &menu);
    if (!menu.isEmpty()) menu.addSeparator();
    menu.addActions(items->actions());
}

} // namespace quarno::BetaSupportCommands
