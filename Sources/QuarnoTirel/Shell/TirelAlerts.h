#pragma once

#ifndef Q_MOC_RUN
#include "QuarnoTirel/Shell/TirelAlertRecord.h"
#include "QuarnoTirel/Shell/TirelModule.h"
#include "QuarnoTirelCore/TirelAlertEngine.h"
#endif

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <tuple>

namespace quarno {

class Clock;
class DesktopNotifications;
class SettingsStore;
class TirelModel;
class TirelStatusItem;

// Runs the alert rules over every snapshot the model publishes and tells the user: a
// desktop notification (replacing the one of the same alert), else the tray icon's
// message, else nothing but the record. Main thread only; nothing here waits.
class TirelAlerts : public QObject {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(TirelModule)> show;
        std::function<void()> openDiskMap;
    };
    static inline const QString showAction = QStringLiteral("show");
    static inline const QString defaultAction = QStringLiteral("default");

    // `notifications` may be null (no session bus).
    TirelAlerts(TirelModel& model, SettingsStore& settings, const Clock& clock, DesktopNotifications* notifications,
                Actions actions, QObject* parent = nullptr);
    ~TirelAlerts() override;

    // Where an alert goes when no notification server takes it; may be none.
    void setStatusItem(TirelStatusItem* status);

    // Runs the rules over one snapshot; the model's are passed in as they arrive.
    void observe(const TirelSnapshot& snapshot);

signals:
    // After an alert was delivered (or found no way to the user) and recorded.
    void recorded(const TirelAlertRecord::Entry& entry);

private:
    using Subject = std::tuple<TirelAlertRule, std::int32_t, std::uint64_t>;
    void deliver(const TirelAlert& alert);
    void finish(TirelAlertRecord::Entry entry);
    void invoked(quint32 id, const QString& action);

    TirelModel& model_;
    SettingsStore& settings_;
    const Clock& clock_;
    QPointer<DesktopNotifications> notifications_;
    Actions actions_;
    QPointer<TirelStatusItem> status_;
    TirelAlertEngine engine_;
    TirelAlertSettings rules_;
    // The server's id of each alert's latest notice, and the rule of each id.
    std::map<Subject, quint32> notices_;
    std::map<quint32, TirelAlertRule> noticeRules_;
};

} // namespace quarno
