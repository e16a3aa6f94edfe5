#pragma once

#include "QuarnoPlatform/CompositorStatus.h"
#include "QuarnoPlatform/DesktopCornerSettings.h"
#include "QuarnoPlatform/DesktopNotifications.h"
#include "QuarnoPlatform/GlobalHotKey.h"
#include "QuarnoPlatform/GlobalPointerMonitor.h"
#include "QuarnoPlatform/ScreenEdgeReservation.h"
#include "QuarnoPlatform/SystemEvents.h"
#include "QuarnoTirel/Shell/TirelModule.h"
#include "QuarnoTirel/Shell/TirelOverlayGeometry.h"
#include "QuarnoTirel/Shell/TirelPanel.h"
#include "QuarnoTirel/Shell/TirelPointer.h"
#include "QuarnoTirel/Shell/TirelSampler.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QMenu;
class QWidget;

namespace quarno {

class AppUpdates;
class Clock;
class DesktopCornerSettings;
class GlobalHotKey;
class GlobalPointerMonitor;
class QuarnoSignals;
class SettingsStore;
class StorageMapModel;
class SystemEvents;
class TirelDismissMonitors;
class TirelLongHistory;
class TirelModel;
class TirelOverlayMotion;
class TirelPanel;
class TirelPointer;
class TirelSampler;
class TirelShortcut;
class TirelStatusItem;
class TirelAlerts;
class TirelDashboard;
class QuarnoUpdateSignals;

// The app's spine: owns every long-lived object of the shell, puts the app in the tray,
// keeps the live CPU figure there, opens the dashboard, settings and overlay, follows
// settings, sleep and wake, and tears everything down at quit. Main thread only.
class TirelDelegate : public QObject {
    Q_OBJECT
public:
    // The platform pieces; tests pass fakes, `standard()` the desktop's own.
    struct Services {
        SettingsStore* settings = nullptr;
        QuarnoSignals* usage = nullptr;
        const Clock* clock = nullptr;
        std::unique_ptr<TirelSampler> sampler;
        std::unique_ptr<GlobalHotKey> hotKey;
        std::unique_ptr<GlobalPointerMonitor> pointerMonitor;
        std::unique_ptr<SystemEvents> systemEvents;
        std::unique_ptr<DesktopCornerSettings> desktopCorners;
        std::unique_ptr<TirelPointer> pointer;
        // The desktop's own when left empty.
        std::unique_ptr<CompositorStatus> compositor;
        // Corners the desktop watches for us where the pointer cannot be followed; may be none.
        std::unique_ptr<ScreenEdgeReservation> screenEdges;
        // The history file; none kept when empty.
        std::string historyPath;
        // The desktop's notification server; without one, alerts go to the tray or the record.
        std::unique_ptr<DesktopNotifications> notifications;
    };
    static Services standard(std::unique_ptr<TirelSampler> sampler);

    explicit TirelDelegate(Services services, QObject* parent = nullptr);
    ~TirelDelegate() override;

    void applicationDidFinishLaunching();
    void applicationWillTerminate();

    void showFeedback();
    void showBugReport();
    void showDashboard();
    void showStorage();
    void toggleOverlay();
    void dismissOverlay(bool animated);
    void resizeOverlay(bool hasDetail);
    void showSettings();
    // The dashboard with the module's detail open.
    void showModule(TirelModule module);
    void quit();
    void applyAppearance();

    TirelModel& model() const { return *model_; }
    TirelStatusItem* statusItem() const { return status_.get(); }
    QMenu* menu() const { return menu_.get(); }
    QWidget* dashboardWindow() const { return dashboard_; }
    QWidget* settingsWindow() const { return settings_; }
    QWidget* storageWindow() const { return storageWindow_; }
    // The disk map's content, made on each opening and deleted on each closing.
    QWidget* storageView() const { return storageView_; }
    StorageMapModel& storageModel() const { return *storageModel_; }
    TirelPanel* overlayPanel() const { return overlay_; }
    TirelOverlayMotion& overlayMotion() const { return *overlayMotion_; }
    TirelAlerts* alerts() const { return alerts_.get(); }
    TirelDashboard* dashboardContent() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sampled();
    void fitOnceFramed(QObject* watched);
    std::optional<QRect> overlayTargetFrame() const;
    bool reduceMotion() const;
    void installDismissMonitors();
    void releaseStorage();

    Services services_;
    std::unique_ptr<QuarnoUpdateSignals> updateSignals_;
    std::unique_ptr<AppUpdates> updates_;
    // Outlives the model, which records into it.
    std::unique_ptr<TirelLongHistory> longHistory_;
    std::unique_ptr<TirelModel> model_;
    std::unique_ptr<TirelStatusItem> status_;
    std::unique_ptr<QMenu> menu_;
    QPointer<QWidget> dashboard_;
    QPointer<TirelDashboard> dashboardContent_;
    QPointer<QWidget> settings_;
    QPointer<QWidget> storageWindow_;
    QPointer<QWidget> storageView_;
    bool trimsAfterNextProjection_ = false;
    std::vector<QObject*> unframed_;
    std::unique_ptr<StorageMapModel> storageModel_;
    QPointer<TirelPanel> overlay_;
    std::unique_ptr<TirelDismissMonitors> monitors_;
    std::unique_ptr<TirelShortcut> shortcut_;
    std::unique_ptr<TirelAlerts> alerts_;
    std::vector<QMetaObject::Connection> observers_;
    std::unique_ptr<TirelOverlayMotion> overlayMotion_;
    bool overlayHasDetail_ = false;
    TirelOverlayGeometry::Edge overlayEdge_ = TirelOverlayGeometry::Edge::right;
    bool terminated_ = false;
};

} // namespace quarno
