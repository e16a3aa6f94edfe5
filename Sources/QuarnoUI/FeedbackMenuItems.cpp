/*
 * Offers two menu actions that open the feedback window with the matching report type. The
 * constructor without a front end uses the shared one and attaches the window to it; the other
 * leaves attaching to its caller.
 */
#include "QuarnoUI/FeedbackMenuItems.h"

#include "QuarnoTelemetry/QuarnoSignals.h"
#include "QuarnoUI/BetaSupportWindow.h"

#include <QAction>

namespace quarno {

FeedbackMenuItems::FeedbackMenuItems(QObject* parent) : FeedbackMenuItems(QuarnoSignals::shared(), parent) {
    BetaSupportWindow::attach(QuarnoSignals::shared());
}

FeedbackMenuItems::FeedbackMenuItems(QuarnoSignals& frontEnd, QObject* parent)
    : QObject(parent), sendFeedback_(new QAction(sendFeedbackTitle(), this)),
      reportBug_(new QAction(reportBugTitle(), this)) {
    // With the front end as context the connection ends when it is destroyed, so the captured
    // reference isn't used afterwards.
    connect(sendFeedback_, &QAction::triggered, &frontEnd, [&frontEnd] { frontEnd.showSupport(false); });
    connect(reportBug_, &QAction::triggered, &frontEnd, [&frontEnd] { frontEnd.showSupport(true); });
}

} // namespace quarno
