/*
 * Checks the parts of the shell that the user sees: the figure in the tray and the settings form
 * for the hot corner. The tray tests set titles and compare the pictures that come out, including
 * what drawing them does to Qt's shared pixmap cache. The form tests change the fake surroundings,
 * call refresh() on the controller where a new desktop reading has to be taken in, and then look
 * at the widgets. The form is shown first, because isVisible() is false for any child of a hidden
 * window.
 */
#include "QuarnoPlatform/ScreenEdgeReservation.h"
#include "QuarnoTirel/Shell/TirelHotCornerSettings.h"
#include "QuarnoTirel/Shell/TirelHotCorners.h"
#include "QuarnoTirel/Shell/TirelStatusItem.h"

#include "ShellFakes.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QSystemTrayIcon>

#include <gtest/gtest.h>

#include <limits>

namespace quarno {
namespace {

using namespace quarno::test;

// A half goes up, so 42.5 becomes 43; formatting that rounds halves to even would give 42. Values
// that are missing or not finite show a dash rather than a number.
TEST(TirelStatusItem, TitleRoundsHalvesAwayFromZero) {
    const struct {
        std::optional<double> cpu;
        const char* expected;
    } cases[] = {
        {std::nullopt, "CPU —"},
        {std::numeric_limits<double>::quiet_NaN(), "CPU —"},
        {std::numeric_limits<double>::infinity(), "CPU —"},
        {42.5, "CPU 43%"},
        {99.5, "CPU 100%"},
        {0.3, "CPU 0%"},
        {0.0, "CPU 0%"},
        {7.49, "CPU 7%"},
    };
    for (const auto& c : cases) EXPECT_EQ(TirelStatusItem::title(c.cpu), QString::fromUtf8(c.expected));
}

// The icon keeps its square and label between figures: what a figure leaves behind must
// not show under the next one.
TEST(TirelStatusItem, AnIconDrawnAfterOtherFiguresEqualsOneDrawnAlone) {
    TirelStatusItem reused;
    // The widest figure comes first and a narrow one last, so remains of the earlier ones would
    // stick out beside it.
    for (const char* title : {"CPU 100%", "CPU 88%", "CPU —", "CPU 7%"}) reused.setTitle(QString::fromUtf8(title));
    TirelStatusItem fresh;
    fresh.setTitle(QStringLiteral("CPU 7%"));
    for (int size : {16, 22, 24, 32, 48, 64}) {
        const QImage a = reused.trayIcon()->icon().pixmap(size, size).toImage();
        const QImage b = fresh.trayIcon()->icon().pixmap(size, size).toImage();
        // Two null images compare equal, so without this check the comparison could pass with
        // nothing drawn.
        ASSERT_FALSE(a.isNull());
        EXPECT_EQ(a, b) << size;
    }
}

// A tray asks for the icon at its sizes after every new figure; the pictures handed out must
// not crowd out what the app keeps in Qt's pixmap cache for painting.
TEST(TirelStatusItem, NewFiguresLeaveTheApplicationsPixmapCacheAlone) {
    // The cache and its limit belong to the whole process, so the limit is kept here and restored
    // at the end for the tests that follow.
    const int limit = QPixmapCache::cacheLimit();
    QPixmapCache::clear();
    QPixmap kept(64, 64);
    kept.fill(Qt::red);
    // At 32 bits a pixel the kept picture takes 16 KiB, so a few cached icon pictures would
    // already push it out.
    QPixmapCache::setCacheLimit(64); // KiB: the kept picture and little more
    ASSERT_TRUE(QPixmapCache::insert(QStringLiteral("kept"), kept));
    TirelStatusItem item;
    QImage painted(22, 22, QImage::Format_ARGB32_Premultiplied);
    // Each round has a new figure, so pictures kept for earlier rounds cannot serve the later
    // ones.
    for (int n = 0; n < 100; ++n) {
        item.setTitle(QStringLiteral("CPU %1%").arg(n));
        const QIcon icon = item.trayIcon()->icon();
        for (int size : {16, 22, 24, 32, 48, 64, 128}) EXPECT_FALSE(icon.pixmap(size, size).isNull()) << size;
        // At a device pixel ratio of 2 the 22 pixel icon must come with 44 real pixels, or it
        // would look blurred on such a screen.
        EXPECT_EQ(icon.pixmap(QSize(22, 22), 2.0).size(), QSize(44, 44));
        EXPECT_EQ(icon.pixmap(128, 128).size(), QSize(64, 64)); // never made larger
        // Painting is a separate way to get at the icon, so it is tried along with pixmap(). The
        // painter ends with each round, which leaves the image free for the next one.
        QPainter painter(&painted);
        icon.paint(&painter, painted.rect());
    }
    QPixmap found;
    EXPECT_TRUE(QPixmapCache::find(QStringLiteral("kept"), &found));
    QPixmapCache::setCacheLimit(limit);
    QPixmapCache::clear();
}

// The surroundings are a base class because bases are built before members: the controller takes
// references to them in its initializer.
struct FormFixture : ::testing::Test, CornerSurroundings {
    TirelHotCorners corners{settings.store, desktop, system, pointer, clock};
};

// Three readings of one setting: the store keeps 0.15, the label shows it with one decimal, and
// the controller works with 0.2. The label says 0.1 because the nearest double to 0.15 lies
// slightly below it. Opening the form must not write the shown or the adjusted value back.
TEST_F(FormFixture, WaitShowsTheStoredValueAndShowingNeverWritesIt) {
    settings.store.setValue(TirelHotCorners::delayKey, 0.15);
    TirelHotCornerSettings form(corners, settings.store);
    form.show();
    EXPECT_EQ(form.waitLabel()->text(), QStringLiteral("0.1 s"));
    EXPECT_EQ(settings.store.numberValue(TirelHotCorners::delayKey), 0.15);
    EXPECT_DOUBLE_EQ(corners.delay(), 0.2);
}

TEST_F(FormFixture, ConflictRowsFollowTheController) {
    TirelHotCornerSettings form(corners, settings.store);
    form.show();
    EXPECT_FALSE(form.conflictLabel()->isVisible());
    EXPECT_TRUE(form.testButton()->isEnabled());

    desktop.reading = DesktopCornerSettings::CornerAction{2, 0x80000};
    // Changing the fake alone does nothing; refresh() makes the controller read it, and the open
    // form has to follow.
    corners.refresh();
    EXPECT_TRUE(form.conflictLabel()->isVisible());
    EXPECT_TRUE(form.suggestionButton()->isVisible());
    EXPECT_EQ(form.suggestionButton()->text(), QStringLiteral("Use Ctrl for Tirel"));
    EXPECT_FALSE(form.testButton()->isEnabled());
    // The suggestion is carried out by storing the other modifier, which the controller and the
    // form share through the settings.
    form.suggestionButton()->click();
    EXPECT_EQ(settings.store.stringValue(TirelHotCorners::modifierKey), QStringLiteral("control"));

    desktop.reading = DesktopCornerSettings::CornerAction{2, 0};
    corners.refresh();
    EXPECT_FALSE(form.suggestionButton()->isVisible()) << "no modifier avoids this conflict";
}

// A conflict normally disables the test button. While a test runs the same button is the one that
// cancels it, so it has to stay enabled when a conflict turns up in the middle.
TEST_F(FormFixture, TestButtonCancelsARunningTestEvenWithAConflict) {
    TirelHotCornerSettings form(corners, settings.store);
    form.show();
    form.testButton()->click();
    EXPECT_TRUE(corners.testing());
    EXPECT_EQ(form.testButton()->text(), QStringLiteral("Cancel Test"));
    EXPECT_TRUE(form.statusLabel()->isVisible());
    desktop.reading = DesktopCornerSettings::CornerAction{2, 0};
    corners.refresh();
    EXPECT_TRUE(form.testButton()->isEnabled());
    form.testButton()->click();
    EXPECT_FALSE(corners.testing());
    EXPECT_EQ(form.testButton()->text(), QStringLiteral("Test Corner"));

    form.enabledToggle()->click();
    EXPECT_EQ(settings.store.boolValue(TirelHotCorners::enabledKey), true);
}

// Reserves nothing and reports nothing reserved. The form test needs just an object to hand over,
// as its presence alone tells the controller that the desktop watches the edges.
struct EdgesOnly final : ScreenEdgeReservation {
    void reserve(const QString&) override {}
    void release() override {}
    bool reserved() const override { return false; }
};

// The rows say only what holds on the session: where KWin watches the corner there is
// no modifier or wait of the app's own, and where nothing can watch it nothing is
// promised.
TEST_F(FormFixture, RowsFitTheSession) {
    EdgesOnly edges;
    // The first two flags describe the session and the other four what the form may show.
    // Following the pointer allows the modifier, the wait and both promises. With watching by KWin
    // the modifier and wait give way to a note. With neither, the modifier and wait remain, but
    // the form claims neither that it works on every display nor that there is no conflict.
    const struct {
        const char* name;
        bool pointerFollowed;
        bool kwinWatches;
        bool modifierAndWait, watchNote, everyDisplay, noConflictTick;
    } sessions[] = {
        {"X11", true, false, true, false, true, true},
        {"KDE Wayland", false, true, false, true, true, true},
        {"other Wayland", false, false, true, false, false, false},
    };
    for (const auto& session : sessions) {
        pointer.global = session.pointerFollowed;
        corners.setScreenEdges(session.kwinWatches ? &edges : nullptr);
        // Built anew for each session, after the pointer and the edges are set, so it starts from
        // that session's state.
        TirelHotCornerSettings form(corners, settings.store);
        form.show();
        EXPECT_EQ(form.showsModifierAndWait(), session.modifierAndWait) << session.name;
        EXPECT_EQ(form.waitLabel()->isVisible(), session.modifierAndWait) << session.name;
        EXPECT_EQ(form.desktopWatchNote()->isVisible(), session.watchNote) << session.name;
        EXPECT_EQ(form.everyDisplayNote()->isVisible(), session.everyDisplay) << session.name;
        EXPECT_EQ(form.clearRow()->isVisible(), session.noConflictTick) << session.name;
    }
    // The controller belongs to the fixture and outlives `edges`, so it must let go of the pointer
    // before this function returns.
    corners.setScreenEdges(nullptr);
}

TEST_F(FormFixture, GnomesSwitchGetsItsOwnAdviceAndNoModifierSuggestion) {
    // The variable counts for the whole process, so its value is kept and put back for later
    // tests.
    const QByteArray before = qgetenv("XDG_CURRENT_DESKTOP");
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    settings.store.setValue(TirelHotCorners::cornerKey, QStringLiteral("tl"));
    // The same reading makes the form offer another modifier in the conflict test above. Here it
    // must not, so the difference comes from the desktop and the corner.
    desktop.reading = DesktopCornerSettings::CornerAction{2, 0x80000};
    TirelHotCornerSettings form(corners, settings.store);
    form.show();
    corners.refresh();
    EXPECT_TRUE(form.conflictLabel()->isVisible());
    EXPECT_TRUE(form.adviceLabel()->text().contains(QStringLiteral("Multitasking")));
    EXPECT_FALSE(form.adviceLabel()->text().contains(QStringLiteral("‘—’")));
    EXPECT_FALSE(form.suggestionButton()->isVisible());
    qputenv("XDG_CURRENT_DESKTOP", before);
}

} // namespace
} // namespace quarno
