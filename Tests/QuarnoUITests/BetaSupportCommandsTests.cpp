/*
 * Checks that the support entries go below a menu's own items and that each one asks for the
 * support window with its own report type.
 */
#include "QuarnoUI/BetaSupportCommands.h"

#include "QuarnoTestSupport/QtPrinting.h"
#include "SupportFixture.h"

#include <QAction>
#include <QMenu>

namespace quarno::test {
namespace {

using BetaSupportCommandsTests = SupportFixture;

TEST_F(BetaSupportCommandsTests, TheGroupFollowsTheMenuItemsAndOpensTheWindowWithItsReportType) {
    auto frontEnd = makeSignals(false);
    std::vector<bool> shown;
    // The presenter only records its argument in place of opening a window: true for a bug, false
    // for feedback.
    frontEnd->setSupportPresenter([&shown](bool bug) { shown.push_back(bug); });
    QMenu menu;
    menu.addAction(QStringLiteral("Dashboard"));
    BetaSupportCommands::addTo(menu, *frontEnd);

    const QList<QAction*> actions = menu.actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[2]->text(), QStringLiteral("Send feedback…"));
    EXPECT_EQ(actions[3]->text(), QStringLiteral("Report a bug…"));
    // The lower entry is triggered first, so the recorded order must follow the triggers and
    // feedback is the type left at the end.
    actions[3]->trigger();
    actions[2]->trigger();
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    EXPECT_FALSE(frontEnd->feedbackIsBug());
}

} // namespace
} // namespace quarno::test
