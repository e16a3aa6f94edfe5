// The app shell as a native Wayland client (no XWayland, no desktop portal): it starts,
// shows its windows, and every feature that needs more says why.

#include "QuarnoShellTestSupport/SessionShellServices.h"
#include "QuarnoTirel/Shell/TirelHotCornerSettings.h"
#include "QuarnoTirel/Shell/TirelHotCorners.h"
#include "QuarnoTirel/Shell/TirelModel.h"
#include "QuarnoTirel/Shell/TirelPanel.h"
#include "QuarnoTirel/Views/TirelSettings.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace quarno {
namespace {

// One delegate goes through all the steps in turn, from start to termination, so a later step
// builds on the windows and settings left by the earlier ones.
TEST(WaylandSession, StartsAndSaysWhyShortcutAndCornersAreMissing) {
    // On another platform plugin the expected refusals would not apply, so the test stops here.
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
    QTemporaryDir folder;
    SettingsStore settings(folder.filePath(QStringLiteral("settings.json")));
    test::SessionShell shell;
    TirelDelegate delegate(shell.services(settings));
    delegate.applicationDidFinishLaunching();

    ASSERT_TRUE(delegate.dashboardWindow());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(delegate.dashboardWindow()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return delegate.model().shortcutError().has_value(); }, 10000));
    // Only the word is checked, which leaves the rest of the sentence free to change. value_or()
    // turns a missing error into a plain failure that prints an empty text.
    EXPECT_TRUE(delegate.model().shortcutError().value_or(QString()).contains(QStringLiteral("Wayland")))
        << delegate.model().shortcutError().value_or(QString()).toStdString();

    // Nothing but the stored setting changes here; the running app has to pick it up and set the
    // status itself.
    settings.setValue(TirelHotCorners::enabledKey, true);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return delegate.model().hotCorners()->status() == TirelHotCorners::unavailableText(); }, 5000));

    // The Hot Corners tab says it where the user looks.
    delegate.showSettings();
    ASSERT_TRUE(delegate.settingsWindow());
    auto* settingsView = delegate.settingsWindow()->findChild<TirelSettings*>();
    ASSERT_TRUE(settingsView);
    auto* cornersTab = delegate.settingsWindow()->findChild<TirelHotCornerSettings*>();
    ASSERT_TRUE(cornersTab);
    // isVisible() is true only when the widget and all its parents are shown, so the tab has to be
    // the current one and the window open before the label is checked.
    settingsView->tabs()->setCurrentWidget(cornersTab);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(delegate.settingsWindow()));
    EXPECT_TRUE(cornersTab->statusLabel()->isVisible());
    EXPECT_EQ(cornersTab->statusLabel()->text(), TirelHotCorners::unavailableText());
    // Pictures are saved only when the variable names a folder. The second picture switches to the
    // first tab, so this block has to come after the checks on the corners tab.
    if (const QString shots = qEnvironmentVariable("QUARNO_SHOT_DIR"); !shots.isEmpty()) {
        QDir().mkpath(shots);
        delegate.settingsWindow()->grab().save(QDir(shots).filePath(QStringLiteral("wayland-hot-corners.png")));
        settingsView->tabs()->setCurrentIndex(0);
        delegate.settingsWindow()->grab().save(QDir(shots).filePath(QStringLiteral("wayland-general.png")));
    }

    delegate.toggleOverlay();
    ASSERT_TRUE(delegate.overlayPanel());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(delegate.overlayPanel()));
    // The second call must hide the panel again, and the model's flag has to follow it.
    delegate.toggleOverlay();
    EXPECT_FALSE(delegate.model().overlayVisible);
    delegate.applicationWillTerminate();
}

} // namespace
} // namespace quarno
