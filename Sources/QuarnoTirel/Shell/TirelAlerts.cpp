/*
 * Carries alerts from the rules to the user and into the record. A snapshot goes through the
 * engine, each alert it yields goes to deliver(), and finish() records the outcome, either at once
 * or when the notification server has answered. Two maps remember the notices: one finds the id to
 * replace, the other finds the rule when an action comes back to invoked(). They have to be
 * changed together.
 */
#include "QuarnoTirel/Shell/TirelAlerts.h"

#include "QuarnoFoundation/Clock.h"
#include "QuarnoPlatform/DesktopNotifications.h"
#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoTirel/Shell/TirelAlertPreferences.h"
#include "QuarnoTirel/Shell/TirelAlertTexts.h"
#include "QuarnoTirel/Shell/TirelModel.h"
#include "QuarnoTirel/Shell/TirelStatusItem.h"

namespace quarno {

namespace {

// Notices kept for replacing and for their actions; older ones are forgotten.
constexpr std::size_t keptNotices = 64;

QDateTime utc(std::chrono::system_clock::time_point date) {
    return QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count(), Qt::UTC);
}

} // namespace

TirelAlerts::TirelAlerts(TirelModel& model, SettingsStore& settings, const Clock& clock,
                         DesktopNotifications* notifications, Actions actions, QObject* parent)
    : QObject(parent), model_(model), settings_(settings), clock_(clock), notifications_(notifications),
      actions_(std::move(actions)), rules_(TirelAlertPreferences::read(settings)) {
    connect(&settings_, &SettingsStore::changed, this, [this](const QString& key) {
        // The record's key shares the prefix, and finish() writes it for every alert. Without the
        // exclusion each alert would make the rules be read again for nothing.
        if (key.startsWith(QLatin1String("tirelAlert")) && key != TirelAlertRecord::key)
            rules_ = TirelAlertPreferences::read(settings_);
    });
    connect(&model_, &TirelModel::snapshotChanged, this, [this] {
        if (model_.snapshot()) observe(*model_.snapshot());
    });
    if (notifications_) connect(notifications_, &DesktopNotifications::actionInvoked, this, &TirelAlerts::invoked);
}

TirelAlerts::~TirelAlerts() = default;

void TirelAlerts::setStatusItem(TirelStatusItem* status) { status_ = status; }

void TirelAlerts::observe(const TirelSnapshot& snapshot) {
    // The rules are handed over on each call, so a changed setting applies from the next snapshot.
    for (const auto& alert : engine_.observe(snapshot, clock_.uptime(), rules_)) deliver(alert);
}

void TirelAlerts::deliver(const TirelAlert& alert) {
    // The delivery starts empty, which tells finish() that the alert has not reached the user yet.
    TirelAlertRecord::Entry entry{
        utc(alert.date), alert.rule, TirelAlertTexts::summary(alert), TirelAlertTexts::body(alert), {}};
    if (!notifications_) {
        finish(std::move(entry));
        return;
    }
    // The start value is part of the key because a process id can be reused; a later process with
    // the same id gets a notice of its own.
    const Subject subject{alert.rule, alert.pid, alert.start};
    DesktopNotifications::Notice notice;
    notice.summary = entry.summary;
    notice.body = entry.body;
    notice.critical = alert.critical;
    // By desktop convention "default" is the click on the notification itself, while "show" is a
    // visible button; both lead to the same place.
    notice.actions = {{defaultAction, tr("Show")}, {showAction, tr("Show")}};
    if (auto own = TirelAlertTexts::action(alert.rule)) notice.actions.push_back(*own);
    if (const auto it = notices_.find(subject); it != notices_.end()) notice.replaces = it->second;
    // The answer may arrive after this object is gone, so the callback holds a guarded pointer and
    // checks it before touching a member.
    QPointer<TirelAlerts> self(this);
    notifications_->notify(notice, [self, subject, entry](std::optional<quint32> id) mutable {
        if (!self) return;
        if (id) {
            // Makes room only for a subject not yet known. The rule goes first, since its id is
            // read from the notice erased next.
            if (self->notices_.size() >= keptNotices && !self->notices_.contains(subject)) {
                self->noticeRules_.erase(self->notices_.begin()->second);
                self->notices_.erase(self->notices_.begin());
            }
            // The server may give a new id instead of reusing the old one. If 7 becomes 9, the
            // rule under 7 must go, or the second map would keep ids that no notice refers to.
            if (const auto old = self->notices_.find(subject); old != self->notices_.end() && old->second != *id)
                self->noticeRules_.erase(old->second);
            self->notices_[subject] = *id;
            self->noticeRules_[*id] = std::get<0>(subject);
            entry.delivery = QStringLiteral("notification");
        }
        self->finish(std::move(entry));
    });
}

void TirelAlerts::finish(TirelAlertRecord::Entry entry) {
    // Without a status item, or when it can't show the message, the alert is only recorded.
    if (entry.delivery.isEmpty())
        entry.delivery = status_ && status_->showMessage(entry.summary, entry.body) ? QStringLiteral("tray")
                                                                                    : QStringLiteral("recorded");
    // Stored before the signal, so a listener that reads the record again finds this entry.
    TirelAlertRecord::append(settings_, entry);
    emit recorded(entry);
}

void TirelAlerts::invoked(quint32 id, const QString& action) {
    const auto it = noticeRules_.find(id);
    // Ids not in the map, such as those of forgotten notices, are ignored.
    if (it == noticeRules_.end()) return;
    if (action == showAction || action == defaultAction) {
        if (actions_.show) actions_.show(TirelAlertTexts::module(it->second));
    } else if (action == TirelAlertTexts::openDiskMapAction && it->second == TirelAlertRule::startupDisk) {
        if (actions_.openDiskMap) actions_.openDiskMap();
    }
}

} // namespace quarno
