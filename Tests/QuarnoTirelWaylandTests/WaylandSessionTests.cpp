// The app shell as a native Wayland client (no XWayland, no desktop portal): it starts,
// shows its windows, and every feature that needs more says why.

#include "QuarnoFoundation/Clock.h"
#include "QuarnoPlatform/DesktopCornerSettings.h"
#include "QuarnoPlatform/GlobalHotKey.h"
#include "QuarnoPlatform/GlobalPointerMonitor.h"
#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoPlatform/SystemEvents.h"
#include "QuarnoTelemetry/QuarnoSignals.h"
#include "QuarnoTirel/Shell/TirelDelegate.h"
#include "QuarnoTirel/Shell/TirelHotCorners.h"
#include "QuarnoTirel/Shell/TirelModel.h"
#include "QuarnoTirel/Shell/TirelPanel.h"
#include "QuarnoTirel/Shell/TirelPointer.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace quarno {
namespace {

struct FixedSampler final : TirelSampler {
    void sample(QObject* context, std::function<void(TirelSnapshot)> done) override {
        QTimer::singleShot(0, context, [done] {
            TirelSnapshot snapshot;
            snapshot.cpu = 12;
            snapshot.date = std::chrono::system_clock::now();
            done(snapshot);
        });
    }
    void reset() override {}
};

struct NoCorners final : DesktopCornerSettings {
    std::optional<CornerAction> read(const QString&) override { return CornerAction{0, 0}; }
};

struct UnlockedSession final : SystemEvents {
    UnlockedSession() { updateSession(Session{false, true}); }
};

TEST(WaylandSession, StartsAndSaysWhyShortcutAndCornersAreMissing) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
    QTemporaryDir folder;
    SettingsStore settings(folder.filePath(QStringLiteral("settings.json")));
    TirelDelegate::Services services;
    services.settings = &settings;
    services.usage = &QuarnoSignals::shared();
    services.clock = &Clock::system();
    services.sampler = std::make_unique<FixedSampler>();
    services.hotKey = GlobalHotKey::createDefault();
    services.pointerMonitor = GlobalPointerMonitor::createDefault();
    services.systemEvents = std::make_unique<UnlockedSession>();
    services.desktopCorners = std::make_unique<NoCorners>();
    services.pointer = TirelPointer::createDefault();
    TirelDelegate delegate(std::move(services));
    delegate.applicationDidFinishLaunching();

    ASSERT_TRUE(delegate.dashboardWindow());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(delegate.dashboardWindow()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return delegate.model().shortcutError().has_value(); }, 10000));
    EXPECT_TRUE(delegate.model().shortcutError().value_or(QString()).contains(QStringLiteral("Wayland")))
        << delegate.model().shortcutError().value_or(QString()).toStdString();

    settings.setValue(TirelHotCorners::enabledKey, true);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return delegate.model().hotCorners()->status() == TirelHotCorners::unavailableText; }, 5000));

    delegate.toggleOverlay();
    ASSERT_TRUE(delegate.overlayPanel());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(delegate.overlayPanel()));
    delegate.toggleOverlay();
    EXPECT_FALSE(delegate.model().overlayVisible);
    delegate.applicationWillTerminate();
}

} // namespace
} // namespace quarno
