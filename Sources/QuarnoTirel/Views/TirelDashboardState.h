#pragma once

#include "QuarnoTirel/Views/TirelHistorySeries.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <functional>

namespace quarno {

class AccessibilitySettings;
class SettingsStore;
class TirelModel;

// What every view of one dashboard reads: the model, the settings, the dashboard's own
// history length and process order, and one timer that ticks on each minute boundary.
// `changed` fires after each published snapshot or history and when the history length
// changes; views update their rows in place on it.
class TirelDashboardState : public QObject {
    Q_OBJECT
public:
    using Now = std::function<QDateTime()>;

    TirelDashboardState(TirelModel& model, SettingsStore& settings, AccessibilitySettings& accessibility,
                        bool compact, Now now = {}, QObject* parent = nullptr);

    static inline const QString clockZonesKey = QStringLiteral("tirelClockZones");

    TirelModel& model() const { return model_; }
    SettingsStore& settings() const { return settings_; }
    AccessibilitySettings& accessibility() const { return accessibility_; }
    const std::optional<TirelSnapshot>& snapshot() const;
    bool compact() const { return compact_; }

    int historyMinutes() const { return historyMinutes_; }
    void setHistoryMinutes(int minutes);
    QString sortBy() const { return sortBy_; }
    void setSortBy(const QString& key);
    QString clockZones() const;

    QDateTime now() const;
    TirelHistoryWindow window() const;

signals:
    void changed();
    void minuteTicked();
    void clockZonesChanged();
    void sortByChanged();

private:
    void armMinuteTimer();

    TirelModel& model_;
    SettingsStore& settings_;
    AccessibilitySettings& accessibility_;
    bool compact_;
    Now now_;
    int historyMinutes_ = 2;
    QString sortBy_ = QStringLiteral("cpu");
    QTimer minute_;
};

} // namespace quarno
