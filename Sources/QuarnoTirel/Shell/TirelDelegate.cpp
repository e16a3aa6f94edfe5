/*
 * Runs the app around one model: it builds the services' users, the tray menu, the windows and the
 * slide-in overlay, and routes actions between them. Construction only wires objects together;
 * applicationDidFinishLaunching() registers defaults, connects the callbacks and then starts
 * sampling. Windows are made on first use and hidden on closing, while the disk map's content is
 * thrown away and rebuilt. The overlay's state lives in the model's overlayVisible flag, which
 * changes before an animation ends. applicationWillTerminate() stops the activity and is also run
 * by the destructor.
 */
#include "QuarnoTirel/Shell/TirelDelegate.h"

#include "QuarnoDistribution/AppUpdates.h"
#include "QuarnoDistribution/QuarnoUpdateSignals.h"
#include "QuarnoFoundation/Clock.h"
#include "QuarnoPlatform/AccessibilitySettings.h"
#include "QuarnoPlatform/Appearance.h"
#include "QuarnoPlatform/BootClockTimer.h"
#include "QuarnoPlatform/CompositorStatus.h"
#include "QuarnoPlatform/DesktopCornerSettings.h"
#include "QuarnoPlatform/DesktopWorkArea.h"
#include "QuarnoPlatform/FreedMemory.h"
#include "QuarnoPlatform/GlobalHotKey.h"
#include "QuarnoPlatform/GlobalPointerMonitor.h"
#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoPlatform/SystemEvents.h"
#include "QuarnoStorageUI/StorageMapModel.h"
#include "QuarnoTelemetry/QuarnoSignals.h"
#include "QuarnoTirel/Shell/TirelAlerts.h"
#include "QuarnoTirel/Shell/TirelDismissMonitors.h"
#include "QuarnoTirel/Shell/TirelHotCorners.h"
#include "QuarnoTirel/Shell/TirelLongHistory.h"
#include "QuarnoTirel/Shell/TirelModel.h"
#include "QuarnoTirel/Shell/TirelOverlayMotion.h"
#include "QuarnoTirel/Shell/TirelPanel.h"
#include "QuarnoTirel/Shell/TirelPointer.h"
#include "QuarnoTirel/Shell/TirelShortcut.h"
#include "QuarnoTirel/Shell/TirelStatusItem.h"
#include "QuarnoTirel/Shell/TirelStorageView.h"
#include "QuarnoTirel/Shell/TirelWindowPlacement.h"
#include "QuarnoTirel/TirelProduct.h"
#include "QuarnoTirel/Views/TirelDashboard.h"
#include "QuarnoTirel/Views/TirelOverlay.h"
#include "QuarnoTirel/Views/TirelSettings.h"
#include "QuarnoTirel/Visuals/TirelCanvas.h"
#include "QuarnoTirel/Visuals/TirelPalette.h"
#include "QuarnoTirelStore/TirelHistoryExport.h"
#include "QuarnoUI/AppTheme.h"
#include "QuarnoUI/BetaSupportWindow.h"
#include "QuarnoUI/QuarnoWindowChrome.h"
#include "QuarnoUI/WindowCanvas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace quarno {

namespace {

// The sampling loop's wait on the suspend-counting clock.
class BootClockSleep final : public TirelLoopSleep {
public:
    void start(double seconds, std::function<void()> done) override { timer_.start(seconds, std::move(done)); }
    void cancel() override { timer_.cancel(); }

private:
    BootClockTimer timer_;
};

// Room for the window manager's title bar, which is known only once the window is framed.
constexpr int titleBarAllowance = 40;

// A window of its own around a view, on the family canvas.
QWidget* makeWindow(QWidget* content, const QString& title, QSize size, Qt::WindowFlags flags) {
    // The window has no parent, so no other widget deletes it; the delegate's destructor does.
    auto* window = new QWidget(nullptr, flags);
    window->setWindowTitle(title);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(quarnoWindowCanvas(content, new TirelCanvas));
    window->resize(size);
    QuarnoWindowChrome::apply(window);
    return window;
}

QScreen* screenUnderPointer() {
    // screenAt() finds nothing when the pointer lies in a gap between screens. The primary screen
    // can be null too, when no screen is connected, so callers check the result.
    if (QScreen* screen = QGuiApplication::screenAt(QCursor::pos())) return screen;
    return QGuiApplication::primaryScreen();
}

// The frame is the window manager's: known only once it has framed the shown window.
void centreAndClamp(QWidget* window, bool clamp, QScreen* screen = screenUnderPointer()) {
    if (!screen) return;
    // Before the native window exists there is no handle and the margins count as zero;
    // fitOnceFramed() repeats the placement later with the real ones.
    const QMargins frame = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    window->setGeometry(
        TirelWindowPlacement::centred(window->size(), frame, DesktopWorkArea::available(*screen), clamp));
}

} // namespace

// Fills in the services for normal running. Settings, usage and clock are shared instances that
// are only pointed to, while the sampler is handed over by the caller and moved on.
TirelDelegate::Services TirelDelegate::standard(std::unique_ptr<TirelSampler> sampler) {
    Services services;
    services.settings = &SettingsStore::standard();
    services.usage = &QuarnoSignals::shared();
    services.clock = &Clock::system();
    services.sampler = std::move(sampler);
    services.hotKey = GlobalHotKey::createDefault();
    services.pointerMonitor = GlobalPointerMonitor::createDefault();
    services.systemEvents = SystemEvents::createDefault();
    services.desktopCorners = DesktopCornerSettings::createDefault();
    services.pointer = TirelPointer::createDefault();
    services.screenEdges = ScreenEdgeReservation::createDefault();
    services.compositor = CompositorStatus::createDefault();
    services.historyPath = TirelHistoryExport::defaultPath();
    services.notifications =
        DesktopNotifications::createDefault(QStringLiteral("Quarno Tirel"), TirelProduct::bundleIdentifier);
    return services;
}

TirelDelegate::TirelDelegate(Services services, QObject* parent) : QObject(parent), services_(std::move(services)) {
    // The update signals come first because AppUpdates is built on a reference to them.
    updateSignals_ = std::make_unique<QuarnoUpdateSignals>(*services_.usage);
    updates_ = std::make_unique<AppUpdates>(*updateSignals_);
    storageModel_ = std::make_unique<StorageMapModel>();
    // A new scan drops the previous one, which the content lets go of once the new
    // projection replaces it: only then is its memory free to go back.
    connect(storageModel_.get(), &StorageMapModel::inventoryChanged, this,
            [this] { trimsAfterNextProjection_ = trimsAfterNextProjection_ || !storageModel_->inventory(); });
    // A projection signal that comes while there is no projection leaves the flag set for the next
    // one. The zero timer puts the trim after the other receivers of this signal, which may still
    // be replacing their old content. Clearing the flag keeps later projections of the same scan
    // from trimming again.
    connect(storageModel_.get(), &StorageMapModel::projectionChanged, this, [this] {
        if (!trimsAfterNextProjection_ || !storageModel_->projection()) return;
        trimsAfterNextProjection_ = false;
        QTimer::singleShot(0, this, [] { FreedMemory::returnToSystem(); });
    });
    auto corners = std::make_unique<TirelHotCorners>(*services_.settings, *services_.desktopCorners,
                                                     *services_.systemEvents, *services_.pointer, *services_.clock);
    // The screen edges are set before the corners move into the model; from then on they are
    // reached through model_->hotCorners().
    corners->setScreenEdges(services_.screenEdges.get());
    model_ = std::make_unique<TirelModel>(std::move(services_.sampler), std::make_unique<BootClockSleep>(),
                                          *services_.settings, std::move(corners));
    // An empty path means running without a long history: none is created and the model is not
    // given one.
    if (!services_.historyPath.empty()) {
        longHistory_ = std::make_unique<TirelLongHistory>(services_.historyPath, *services_.settings);
        model_->setLongHistory(longHistory_.get());
    }
    overlayMotion_ = std::make_unique<TirelOverlayMotion>(*services_.clock);
    monitors_ = std::make_unique<TirelDismissMonitors>(services_.pointerMonitor.get());
    // Services put together by a caller may come without a compositor status, but toggleOverlay()
    // and the connection below need one.
    if (!services_.compositor) services_.compositor = CompositorStatus::createDefault();
    connect(services_.compositor.get(), &CompositorStatus::changed, this, [this](bool active) {
        // The overlay is made on first use, so an earlier change has no panel to tell;
        // toggleOverlay() reads the current state when it makes one.
        if (overlay_) overlay_->setCompositorActive(active);
    });
}

TirelDelegate::~TirelDelegate() {
    // Activity stops first, then the parentless windows are deleted here in the body, while the
    // model and the other members their content refers to still exist.
    applicationWillTerminate();
    delete dashboard_;
    delete settings_;
    delete storageWindow_;
    delete overlay_;
}

void TirelDelegate::applicationDidFinishLaunching() {
    services_.usage->start();
    BetaSupportWindow::setBackground([] { return new TirelCanvas(AccessibilitySettings::shared()); });
    BetaSupportWindow::attach(*services_.usage);
    // The callbacks below are held by other objects, so they capture a QPointer, which turns null
    // once the delegate is destroyed, and check it before use.
    QPointer<TirelDelegate> self(this);
    // An update waits while a disk scan or projection runs.
    updates_->start(
        [self] { return self && (self->storageModel_->isScanning() || self->storageModel_->isProjecting()); });
    // Registered ahead of the shortcut, the alerts and the first window, which are given these
    // settings further down.
    services_.settings->registerDefaults({{QStringLiteral("tirelInterval"), 2.0},
                                          {QStringLiteral("tirelEdge"), QStringLiteral("right")},
                                          {QStringLiteral("tirelShortcut"), QStringLiteral("p")},
                                          {QStringLiteral("appearance"), QStringLiteral("dark")}});
    // With the tray icon present the app goes on after its last window closes; eventFilter()
    // handles the case without a tray.
    QApplication::setQuitOnLastWindowClosed(false);

    status_ = std::make_unique<TirelStatusItem>();
    menu_ = std::make_unique<QMenu>();
    menu_->addAction(updates_->menuItem(menu_.get()));
    menu_->addAction(updates_->preferencesMenuItem(menu_.get()));
    menu_->addAction(tr("Send feedback…"), this, [self] {
        if (self) self->showFeedback();
    });
    menu_->addAction(tr("Report a bug…"), this, [self] {
        if (self) self->showBugReport();
    });
    // The member pointer lets one loop connect the entries that differ only in title, method and
    // key. An empty key sequence sets no shortcut.
    struct Item {
        QString title;
        void (TirelDelegate::*action)();
        QKeySequence key;
    };
    const Item items[] = {
        {tr("Show Dashboard"), &TirelDelegate::showDashboard, {}},
        {tr("Disk Map…"), &TirelDelegate::showStorage, {}},
        //: Shows or hides the slide-in overlay
        {tr("Toggle Overlay"), &TirelDelegate::toggleOverlay, {}},
        {tr("Settings…"), &TirelDelegate::showSettings, QKeySequence(QStringLiteral("Ctrl+,"))},
        {tr("Quit Quarno Tirel"), &TirelDelegate::quit, QKeySequence(QStringLiteral("Ctrl+Q"))},
    };
    for (const auto& item : items) {
        // The method pointer is copied into the handler, since the table is local to this
        // function. QPointer has no operator for member pointers, hence data().
        QAction* entry = menu_->addAction(item.title, this, [self, action = item.action] {
            if (self) (self.data()->*action)();
        });
        entry->setShortcut(item.key);
    }
    connect(menu_.get(), &QMenu::aboutToShow, this, [this] { updates_->validateMenu(menu_.get()); });
    status_->setMenu(menu_.get());
    // No reading exists before the first sample, so the title starts without one; sampled()
    // replaces it.
    status_->setTitle(TirelStatusItem::title(std::nullopt));
    status_->setToolTip(QStringLiteral("Quarno Tirel"));
    status_->show();

    // Set before model_->start() below, so that the first sample already reaches the tray title.
    model_->didSample = [self] {
        if (self) self->sampled();
    };

    TirelAlerts::Actions alertActions;
    alertActions.show = [self](TirelModule module) {
        if (self) self->showModule(module);
    };
    alertActions.openDiskMap = [self] {
        if (self) self->showStorage();
    };
    // The alerts hold references to the model, settings and clock, and get the status item
    // separately once they exist.
    alerts_ = std::make_unique<TirelAlerts>(*model_, *services_.settings, *services_.clock,
                                            services_.notifications.get(), std::move(alertActions));
    alerts_->setStatusItem(status_.get());

    shortcut_ = std::make_unique<TirelShortcut>(*services_.hotKey, *services_.settings, *model_);
    connect(shortcut_.get(), &TirelShortcut::activated, this, &TirelDelegate::toggleOverlay);
    shortcut_->update();

    // Wraps work so that it is queued to the event loop instead of running inside the signal. The
    // sender has finished by the time it runs, and the pointer is checked again because the
    // delegate may have gone in between. Two signals in a row queue two runs.
    auto later = [self](auto work) {
        return [self, work] {
            QMetaObject::invokeMethod(
                self,
                [self, work] {
                    if (self) work(*self);
                },
                Qt::QueuedConnection);
        };
    };
    // These connections are kept in a list so that applicationWillTerminate() can cut them before
    // the delegate itself is destroyed.
    observers_.push_back(connect(services_.settings, &SettingsStore::changed, this, later([](TirelDelegate& d) {
                                     d.shortcut_->update();
                                     d.applyAppearance();
                                 })));
    // The model is reset on both sides of a suspend: when sleep is announced and again after
    // waking.
    observers_.push_back(connect(services_.systemEvents.get(), &SystemEvents::didWake, this,
                                 later([](TirelDelegate& d) { d.model_->reset(); })));
    observers_.push_back(connect(services_.systemEvents.get(), &SystemEvents::willSleep, this,
                                 later([](TirelDelegate& d) { d.model_->reset(); })));

    // A hot corner may only open the overlay. Without the check, reaching the corner again would
    // close it, because toggleOverlay() works both ways.
    model_->hotCorners()->onActivate = [self] {
        if (self && !self->model_->overlayVisible) self->toggleOverlay();
    };
    model_->hotCorners()->start();
    model_->start();
    showDashboard();
}

void TirelDelegate::sampled() {
    const auto& snapshot = model_->snapshot();
    // Without a snapshot the title gets no value, the same as at launch.
    status_->setTitle(TirelStatusItem::title(snapshot ? snapshot->cpu : std::nullopt));
    // Worked out anew after a sample because the event filter reports closing but not minimising;
    // a minimised dashboard thus counts as hidden from the next sample on.
    model_->dashboardVisible = dashboard_ && dashboard_->isVisible() && !dashboard_->isMinimized();
}

void TirelDelegate::applyAppearance() {
    Appearance::shared().setForcedScheme(
        AppTheme::scheme(services_.settings->stringValue(QStringLiteral("appearance")).value_or(QString())));
}

void TirelDelegate::showDashboard() {
    // Read before the window is shown, so that the event at the end counts an opening or a restore
    // from minimised, but not a mere raise of a dashboard already in view.
    const bool wasVisible = dashboard_ && dashboard_->isVisible() && !dashboard_->isMinimized();
    if (!dashboard_) {
        QPointer<TirelDelegate> self(this);
        TirelDashboard::Actions actions;
        actions.toggleOverlay = [self] {
            if (self) self->toggleOverlay();
        };
        actions.showSettings = [self] {
            if (self) self->showSettings();
        };
        actions.analyzeStorage = [self] {
            if (self) self->showStorage();
        };
        actions.track = [self](QuarnoEvent event) {
            if (self) self->services_.usage->track(event);
        };
        auto* content =
            new TirelDashboard(*model_, *services_.settings, AccessibilitySettings::shared(), false, false, actions);
        dashboardContent_ = content;
        dashboard_ = makeWindow(content, QStringLiteral("quarno Tirel"), QSize(900, 760), Qt::Window);
        dashboard_->setMinimumSize(460, 400);
        // The tray menu's keys, where the window has the focus.
        auto* quitKey = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Q")), dashboard_);
        connect(quitKey, &QShortcut::activated, this, &TirelDelegate::quit);
        auto* settingsKey = new QShortcut(QKeySequence(QStringLiteral("Ctrl+,")), dashboard_);
        connect(settingsKey, &QShortcut::activated, this, &TirelDelegate::showSettings);
        // Through this filter the delegate sees the window close, and sees the moves and
        // activations that fitOnceFramed() waits for.
        dashboard_->installEventFilter(this);
        centreAndClamp(dashboard_, true);
        // Until the window manager has framed it, the window stays listed here for a second
        // placement.
        unframed_.push_back(dashboard_);
    }
    applyAppearance();
    dashboard_->showNormal();
    dashboard_->raise();
    dashboard_->activateWindow();
    model_->dashboardVisible = true;
    if (!wasVisible && dashboard_->isVisible()) services_.usage->track(QuarnoEvent::tirelDashboard);
}

TirelDashboard* TirelDelegate::dashboardContent() const { return dashboardContent_; }

void TirelDelegate::showModule(TirelModule module) {
    // Opening comes first because it creates the content. The details are toggled only when
    // collapsed, as a toggle would close a module that is already expanded.
    showDashboard();
    if (dashboardContent_ && !dashboardContent_->isExpanded(module)) dashboardContent_->toggleDetails(module);
}

void TirelDelegate::showSettings() {
    if (!settings_) {
        auto* content = new TirelSettings(*model_, *services_.settings, AccessibilitySettings::shared());
        // The whole General tab shows, unless the screen is too small for it; then it scrolls.
        QSize size = content->sizeHint();
        // Width and height are limited separately: a hint of 700 x 1100 on a work area of 1920 x
        // 1040 becomes 700 x 1000, with 40 pixels left for the title bar. Without a screen the
        // hint is used as it is.
        if (QScreen* screen = screenUnderPointer())
            size = size.boundedTo(DesktopWorkArea::available(*screen).size() - QSize(0, titleBarAllowance));
        settings_ = makeWindow(content, tr("Quarno Tirel Settings"), size,
                               Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        settings_->setFixedSize(size);
        // Placed without clamping, since the size was already limited above. The window is not
        // listed in unframed_, so it is not placed a second time.
        centreAndClamp(settings_, false);
    }
    settings_->show();
    settings_->raise();
    settings_->activateWindow();
}

void TirelDelegate::showStorage() {
    if (!storageWindow_) {
        storageWindow_ = new QWidget(nullptr, Qt::Window);
        storageWindow_->setWindowTitle(tr("Quarno Tirel — Disk Map"));
        auto* layout = new QVBoxLayout(storageWindow_);
        layout->setContentsMargins(0, 0, 0, 0);
        storageWindow_->resize(1080, 720);
        storageWindow_->setMinimumSize(840, 580);
        QuarnoWindowChrome::apply(storageWindow_);
        storageWindow_->installEventFilter(this);
        centreAndClamp(storageWindow_, true);
        unframed_.push_back(storageWindow_);
    }
    // Tested apart from the window, because closing the disk map drops the view but keeps the
    // window; the next opening then needs new content in the old layout.
    if (!storageView_) {
        storageView_ = new TirelStorageView(*storageModel_);
        storageWindow_->layout()->addWidget(storageView_);
    }
    // The counterpart of the close() in releaseStorage(), called before the window is shown again.
    storageModel_->reopen();
    applyAppearance();
    storageWindow_->showNormal();
    storageWindow_->raise();
    storageWindow_->activateWindow();
}

void TirelDelegate::showFeedback() { services_.usage->showSupport(false); }
void TirelDelegate::showBugReport() { services_.usage->showSupport(true); }

void TirelDelegate::quit() { QCoreApplication::quit(); }

bool TirelDelegate::reduceMotion() const { return AccessibilitySettings::shared().reduceMotion(); }

std::optional<QRect> TirelDelegate::overlayTargetFrame() const {
    std::vector<TirelOverlayGeometry::Screen> screens;
    std::optional<std::size_t> main;
    const auto all = QGuiApplication::screens();
    for (QScreen* screen : all) {
        // The size before the push is the index this screen is about to get. If the primary screen
        // comes second in the list, main becomes 1.
        if (screen == QGuiApplication::primaryScreen()) main = screens.size();
        screens.push_back({screen->geometry(), DesktopWorkArea::available(*screen)});
    }
    const auto visible = TirelOverlayGeometry::visibleFrameUnder(QCursor::pos(), screens, main);
    if (!visible) return std::nullopt;
    // Relies on overlayEdge_ and overlayHasDetail_, so both must be up to date before the call;
    // toggleOverlay() sets the edge just ahead of it.
    return TirelOverlayGeometry::targetFrame(*visible, overlayHasDetail_, overlayEdge_);
}

void TirelDelegate::toggleOverlay() {
    // The flag decides here, not the panel's visibility. While the overlay is still sliding out
    // the flag is already false, so a second toggle brings it back instead of dismissing it again.
    if (model_->overlayVisible) {
        dismissOverlay(true);
        return;
    }
    // Read at an opening, so a changed edge setting does not move an overlay that is already out.
    overlayEdge_ = TirelOverlayGeometry::edge(services_.settings->stringValue(QStringLiteral("tirelEdge")));
    const auto target = overlayTargetFrame();
    // With no usable screen nothing has been changed yet, and the overlay simply stays closed.
    if (!target) return;
    if (!overlay_) {
        QPointer<TirelDelegate> self(this);
        TirelOverlay::Actions actions;
        actions.close = [self] {
            if (self) self->dismissOverlay(true);
        };
        actions.detailChanged = [self](bool open) {
            if (self) self->resizeOverlay(open);
        };
        actions.track = [self](QuarnoEvent event) {
            if (self) self->services_.usage->track(event);
        };
        actions.openDashboard = [self] {
            if (!self) return;
            // The overlay leaves without animation here, so it is hidden before the new window
            // appears.
            self->dismissOverlay(false);
            self->showDashboard();
        };
        actions.openSettings = [self] {
            if (!self) return;
            self->dismissOverlay(false);
            self->showSettings();
        };
        overlay_ = new TirelPanel;
        auto* layout = new QVBoxLayout(overlay_);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* content = new TirelOverlay(*model_, *services_.settings, AccessibilitySettings::shared(), actions);
        layout->addWidget(content);
        connect(overlay_, &TirelPanel::compositedChanged, content, &TirelOverlay::setComposited);
        // The panel learns the compositor's state first, because the content's starting state is
        // then read from the panel. The connection above covers later changes.
        overlay_->setCompositorActive(services_.compositor->isActive());
        content->setComposited(overlay_->isComposited());
        overlay_->setGeometry(*target);
    }
    const bool wasVisible = overlay_->isVisible();
    // Stops a slide-out that may still be running; its finish would hide the panel that is being
    // opened.
    overlayMotion_->cancel();
    model_->overlayVisible = true;
    applyAppearance();
    const bool still = reduceMotion();
    // The panel is still on screen from an unfinished slide-out. It keeps its present place and
    // opacity, from which the animation below brings it back.
    if (wasVisible) {
        overlay_->raise();
        overlay_->activateWindow();
    } else {
        // A fresh opening starts beyond the edge and fully transparent, then slides in. With
        // reduced motion it starts at its final place and opacity.
        overlay_->setGeometry(still ? *target : TirelOverlayGeometry::outward(*target, overlayEdge_));
        overlay_->setWindowOpacity(still ? 1 : 0);
        overlay_->show();
        overlay_->raise();
        overlay_->activateWindow();
        if (overlay_->isVisible()) services_.usage->track(QuarnoEvent::tirelOverlay);
    }
    overlayMotion_->cancel();
    if (still) {
        // Needed for a panel caught halfway through leaving, which was not placed above.
        overlay_->setGeometry(*target);
        overlay_->setWindowOpacity(1);
    } else {
        overlayMotion_->run(overlay_, *target, 1, TirelOverlayMotion::enterDuration, true);
    }
    installDismissMonitors();
}

void TirelDelegate::installDismissMonitors() {
    QPointer<TirelDelegate> self(this);
    // The pinned state is passed as a function, not as a value, so pinning an overlay that is
    // already open still takes effect.
    monitors_->install(
        overlay_, [self] { return self && self->model_->pinned(); },
        [self] {
            if (self) self->dismissOverlay(true);
        });
}

void TirelDelegate::dismissOverlay(bool animated) {
    if (!model_->overlayVisible) return;
    // The flag is cleared before the other steps, so a second dismissal set off by them returns at
    // once. Dropping the pin makes the next opening start unpinned.
    model_->overlayVisible = false;
    model_->setPinned(false);
    monitors_->remove();
    if (!overlay_) return;
    // Measured from the present geometry, so a panel dismissed while still sliding in leaves from
    // where it is.
    const QRect target = TirelOverlayGeometry::outward(overlay_->geometry(), overlayEdge_);
    if (!animated || reduceMotion()) {
        overlayMotion_->cancel();
        overlay_->setGeometry(target);
        overlay_->setWindowOpacity(0);
        overlay_->hide();
        return;
    }
    // The panel can be deleted before the animation ends, so the finishing step holds a guarded
    // pointer.
    QPointer<TirelPanel> panel = overlay_;
    overlayMotion_->run(overlay_, target, 0, TirelOverlayMotion::leaveDuration, false, [panel] {
        if (panel) panel->hide();
    });
}

void TirelDelegate::resizeOverlay(bool hasDetail) {
    // Remembered even while the overlay is hidden, so that the next opening gets the matching
    // size.
    overlayHasDetail_ = hasDetail;
    if (!model_->overlayVisible || !overlay_) return;
    // A slide-in still running would go on towards the old frame. Stopping it can leave the panel
    // half transparent, which is why the opacity is set to 1 below.
    overlayMotion_->cancel();
    if (auto target = overlayTargetFrame()) {
        overlay_->setGeometry(*target);
        overlay_->setWindowOpacity(1);
    }
}

bool TirelDelegate::eventFilter(QObject* watched, QEvent* event) {
    // Either event can be the first after the window manager has added its frame, so both lead to
    // the check.
    if (event->type() == QEvent::Move || event->type() == QEvent::WindowActivate) fitOnceFramed(watched);
    if (watched == dashboard_ && event->type() == QEvent::Close) {
        model_->dashboardVisible = false;
        // Without a tray nothing would be left to reopen or quit the app from.
        if (!QSystemTrayIcon::isSystemTrayAvailable())
            QMetaObject::invokeMethod(this, &TirelDelegate::quit, Qt::QueuedConnection);
        // Closing only hides: the window and its state stay for the next opening.
        static_cast<QCloseEvent*>(event)->accept();
    }
    // Leaves the window itself in place and drops just the scan and the view.
    if (watched == storageWindow_ && event->type() == QEvent::Close) releaseStorage();
    return QObject::eventFilter(watched, event);
}

// A closed disk map keeps no scan: the model lets go of it and the content (its chart
// pictures, list rows and their references to the scan) goes with the window's closing.
// Once the content is gone, the freed pages go back to the system.
void TirelDelegate::releaseStorage() {
    storageModel_->close();
    storageModel_->release();
    // Dropping the scan may have set this flag through inventoryChanged. The trim is arranged
    // below, so a later projection need not do it.
    trimsAfterNextProjection_ = false;
    if (!storageView_) return FreedMemory::returnToSystem();
    // Forgotten at once, so that an opening before the deletion makes new content.
    QWidget* view = storageView_;
    storageView_ = nullptr;
    // destroyed is emitted while the view is still being torn down; the zero timer delays the trim
    // until the deletion has finished.
    connect(view, &QObject::destroyed, this,
            [this] { QTimer::singleShot(0, this, [] { FreedMemory::returnToSystem(); }); });
    view->hide();
    view->deleteLater();
}

// A new window was placed before it had a title bar; once the window manager has framed
// it, it is placed again so that the frame fits the work area as well.
void TirelDelegate::fitOnceFramed(QObject* watched) {
    const auto found = std::find(unframed_.begin(), unframed_.end(), watched);
    if (found == unframed_.end()) return;
    auto* window = static_cast<QWidget*>(watched);
    // Zero margins mean that no frame is known yet, so the window stays listed and a later move or
    // activation tries again.
    if (!window->windowHandle() || window->windowHandle()->frameMargins().isNull()) return;
    // Removed before it is placed again, as that placement causes a move event which would
    // otherwise lead back here.
    unframed_.erase(found);
    // The window is the timer's context, so deleting it cancels the call. Its own screen is passed
    // because the pointer may have moved to another one since the opening.
    QTimer::singleShot(0, window, [window] { centreAndClamp(window, true, window->screen()); });
}

void TirelDelegate::applicationWillTerminate() {
    // The destructor calls this as well, so a second run must do nothing.
    if (terminated_) return;
    terminated_ = true;
    overlayMotion_->cancel();
    if (model_->hotCorners()) model_->hotCorners()->stop();
    model_->cancel();
    monitors_->remove();
    storageModel_->close();
    // The shortcut and the status item are made at launch, so they are still null if the delegate
    // is destroyed without having launched.
    if (shortcut_) shortcut_->stop();
    for (const auto& observer : observers_) disconnect(observer);
    observers_.clear();
    if (status_) status_->hide();
}

} // namespace quarno
