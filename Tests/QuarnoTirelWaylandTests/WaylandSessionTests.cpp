// The app shell as a native Wayland client (no XWayland, no desktop portal): it starts,
// shows its windows, and every feature that needs more says why.

#include "QuarnoShellTestSupport/SessionShellServices.h"
#include "QuarnoTirel/Shell/TirelHotCorners.h"
#include "QuarnoTirel/Shell/TirelModel.h"
#include "QuarnoTirel/Shell/TirelPanel.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace quarno {
namespace {

TEST(WaylandSession, StartsAndSaysWhyShortcutAndCornersAreMissing) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
    QTemporaryDir folder;
    SettingsStore settings(folder.filePath(QStringLiteral("settings.json")));
    test::SessionShell shell;
    TirelDelegate delegate(shell.services(settings));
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
