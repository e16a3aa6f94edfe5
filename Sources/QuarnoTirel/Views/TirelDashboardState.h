#pragma once

#include "QuarnoTirel/Views/TirelHistorySeries.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

namespace quarno {

class AccessibilitySettings;
class ProcessControl;
class SettingsStore;
class TirelModel;
class TirelProcessActions;

// What every view of one dashboard reads: the model, the settings, the dashboard's own
// history length and process order, and one timer that ticks on each minute boundary.
// `changed` fires once per published sample and when the history length changes; views
// update their rows in place on it. While the dashboard is off screen a sample only marks
// the state stale, and `changed` fires once when it shows again.
class TirelDashboardState : public QObject {
    Q_OBJECT
public:
    using Now = std::function<QDateTime()>;

    TirelDashboardState(TirelModel& model, SettingsStore& settings, AccessibilitySettings& accessibility, bool compact,
                        Now now = {}, QObject* parent = nullptr);
    ~TirelDashboardState() override;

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

    // Describing and ending the processes the rows show; the machine's own unless a
    // control was set (tests, screenshots).
    TirelProcessActions& processActions();
    void setProcessControl(std::shared_ptr<ProcessControl> control);

    // Whether the views are on screen (a state with no dashboard always is).
    void setShown(bool shown);
    bool shown() const { return shown_; }

    QDateTime now() const;
    TirelHistoryWindow window() const;
    // Whether the window is one of the long ones read from the history file.
    bool longWindow() const;

signals:
    void changed();
    void minuteTicked();
    void clockZonesChanged();
    void sortByChanged();

private:
    void armMinuteTimer();
    void sampled();
    void loadLongWindow();

    TirelModel& model_;
    SettingsStore& settings_;
    AccessibilitySettings& accessibility_;
    bool compact_;
    Now now_;
    int historyMinutes_ = 2;
    QString sortBy_ = QStringLiteral("cpu");
    QTimer minute_;
    bool shown_ = true;
    bool stale_ = false;
    std::unique_ptr<TirelProcessActions> processActions_;
};

} // namespace quarno
