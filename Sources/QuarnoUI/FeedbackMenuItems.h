#pragma once

#include <QList>
#include <QObject>

class QAction;

namespace quarno {

class QuarnoSignals;

// The two ways into the feedback window, "Send feedback…" and "Report a bug…", as
// actions that a menu or a row of buttons can carry.
class FeedbackMenuItems : public QObject {
    Q_OBJECT
public:
    static QString sendFeedbackTitle() { return tr("Send feedback…"); }
    static QString reportBugTitle() { return tr("Report a bug…"); }

    explicit FeedbackMenuItems(QObject* parent = nullptr);
    FeedbackMenuItems(QuarnoSignals& frontEnd, QObject* parent = nullptr);

    QAction* sendFeedback() const { return sendFeedback_; }
    QAction* reportBug() const { return reportBug_; }
    QList<QAction*> actions() const { return {sendFeedback_, reportBug_}; }

private:
    QAction* sendFeedback_;
    QAction* reportBug_;
};

} // namespace quarno
