/*
 * Drives the whole tray application inside a real X11 session and checks what the user would see:
 * tray, menu, overlay, global shortcut, dashboard and disk map. The fixture launches a delegate
 * over a settings file of its own; tests then act through the delegate, a changed setting, or
 * outside programs such as xdotool and xcompmgr. Most effects arrive on later turns of the event
 * loop, so results are polled with qWaitFor, which keeps that loop running. The session needs a
 * system tray and must start without a compositor.
 */
#include "QuarnoPlatform/AppTranslations.h"
#include "QuarnoPlatform/DesktopCornerSettings.h"
#include "QuarnoPlatform/GlobalHotKey.h"
#include "QuarnoPlatform/GlobalPointerMonitor.h"
#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoPlatform/SystemEvents.h"
#include "QuarnoShellTestSupport/SessionShellServices.h"
#include "QuarnoStorageUI/StorageMapModel.h"
#include "QuarnoTelemetry/QuarnoSignals.h"
#include "QuarnoTirel/Shell/TirelDelegate.h"
#include "QuarnoTirel/Shell/TirelModel.h"
#include "QuarnoTirel/Shell/TirelOverlayMotion.h"
#include "QuarnoTirel/Shell/TirelPanel.h"
#include "QuarnoTirel/Shell/TirelPointer.h"
#include "QuarnoTirel/Shell/TirelStatusItem.h"
#include "QuarnoTirel/Views/TirelOverlay.h"
#include "QuarnoTirel/Visuals/TirelOverlayBackdrop.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace quarno {
namespace {

using test::ScriptedSystem;

// Member order matters. The settings need the folder's path when they are built, and since members
// are destroyed in reverse, the delegate goes before the settings it was given and the folder goes
// last.
struct ShellSession : ::testing::Test {
    QTemporaryDir folder;
    SettingsStore settings{folder.filePath(QStringLiteral("settings.json"))};
    std::unique_ptr<TirelDelegate> delegate;
    std::shared_ptr<int> resets;
    ScriptedSystem* system = nullptr;

    void SetUp() override {
        // The shell ends with this function, so the reset counter and the system handle are copied
        // into members for the tests to use.
        test::SessionShell shell;
        delegate = std::make_unique<TirelDelegate>(shell.services(settings));
        resets = shell.resets;
        system = shell.system;
        delegate->applicationDidFinishLaunching();
    }

    // The panel counts as visible while it is still sliding, so visibility alone would let a test
    // read a geometry from the middle of the motion. A panel that doesn't exist yet gives false.
    bool overlayResting() const {
        auto* panel = delegate->overlayPanel();
        return panel && panel->isVisible() && !delegate->overlayMotion().isRunning();
    }
};

TEST_F(ShellSession, TrayShowsTheLiveFigureAndTheMenu) {
    // The outside tools used in these tests speak to an X server, so another platform plugin would
    // make later failures hard to read.
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    ASSERT_TRUE(QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 10000));
    auto* status = delegate->statusItem();
    EXPECT_TRUE(QTest::qWaitFor([&] { return status->trayIcon()->isVisible(); }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return status->titleText() == QStringLiteral("CPU 43%"); }, 10000));
    EXPECT_EQ(status->trayIcon()->toolTip(), QStringLiteral("Quarno Tirel"));

    QStringList titles;
    // actions() lists separators too, with empty text, so the exact comparison also fixes that
    // there are none and that the order holds.
    for (QAction* action : delegate->menu()->actions()) titles << action->text();
    EXPECT_EQ(titles, (QStringList{"Check for Updates…", "Update Settings…", "Send feedback…", "Report a bug…",
                                   "Show Dashboard", "Disk Map…", "Toggle Overlay", "Settings…", "Quit Quarno Tirel"}));
    // No call opened the dashboard: it has to appear from the launch alone.
    ASSERT_TRUE(delegate->dashboardWindow());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(delegate->dashboardWindow()));
    EXPECT_TRUE(delegate->model().dashboardVisible);
}

// Under a German desktop the menu and the window titles are German, and the keys stay with their
// items. QUARNO_TRAY_MENU_SCREENSHOT names a PNG of the open menu.
TEST(ShellSessionGerman, TheTrayMenuAndTheWindowTitlesSpeakGerman) {
    // Must exist before the delegate launches and builds its texts. That is why this test doesn't
    // use the fixture, whose SetUp would launch first. The region falls away, so "de-DE" gives
    // "de".
    const AppTranslations german({"de-DE"});
    ASSERT_EQ(german.language(), "de");
    QTemporaryDir folder;
    SettingsStore settings(folder.filePath(QStringLiteral("settings.json")));
    test::SessionShell shell;
    TirelDelegate delegate(shell.services(settings));
    delegate.applicationDidFinishLaunching();
    QStringList titles;
    for (QAction* action : delegate.menu()->actions()) titles << action->text();
    EXPECT_EQ(titles,
              (QStringList{"Nach Aktualisierungen suchen …", "Aktualisierungseinstellungen …", "Rückmeldung senden …",
                           "Fehler melden …", "Übersicht anzeigen", "Speicherplatzkarte …", "Leiste ein-/ausblenden",
                           "Einstellungen …", "Quarno Tirel beenden"}));
    const auto actions = delegate.menu()->actions();
    // Guards the fixed indexes below: 7 is the settings item and 8 the quit item.
    ASSERT_EQ(actions.size(), 9);
    EXPECT_EQ(actions[7]->shortcut(), QKeySequence(QStringLiteral("Ctrl+,")));
    EXPECT_EQ(actions[8]->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    delegate.showStorage();
    ASSERT_TRUE(delegate.storageWindow());
    EXPECT_EQ(delegate.storageWindow()->windowTitle(), QStringLiteral("Quarno Tirel — Speicherplatzkarte"));
    if (const QByteArray shot = qgetenv("QUARNO_TRAY_MENU_SCREENSHOT"); !shot.isEmpty()) {
        // popup() returns at once, whereas exec() would block the test until the menu closed.
        delegate.menu()->popup(QPoint(40, 40));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(delegate.menu()));
        QTest::qWait(300);
        EXPECT_TRUE(delegate.menu()->grab().save(QString::fromLocal8Bit(shot)));
        delegate.menu()->hide();
    }
    delegate.applicationWillTerminate();
}

TEST_F(ShellSession, OverlaySlidesInAtTheEdgeAndOut) {
    delegate->toggleOverlay();
    ASSERT_TRUE(QTest::qWaitFor([&] { return overlayResting(); }, 10000));
    const QRect visible = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = delegate->overlayPanel()->geometry();
    EXPECT_EQ(frame.width(), 560);
    // QRect::right() is the last column inside, x + width - 1, so both sides use the same
    // convention. On an area of 1920 columns from 0 it is 1919, and a panel 560 wide starts at
    // 1360.
    EXPECT_EQ(frame.right(), visible.right());
    EXPECT_EQ(frame.height(), visible.height());
    EXPECT_TRUE(delegate->model().overlayVisible);

    delegate->toggleOverlay();
    // The model flips at once, but the panel stays on screen until it has slid out, hence the wait
    // for it below.
    EXPECT_FALSE(delegate->model().overlayVisible);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !delegate->overlayPanel()->isVisible(); }, 10000));

    // Changed while the overlay is hidden, so the next opening has to pick up the new edge.
    settings.setValue(QStringLiteral("tirelEdge"), QStringLiteral("left"));
    delegate->toggleOverlay();
    ASSERT_TRUE(QTest::qWaitFor([&] { return overlayResting(); }, 10000));
    EXPECT_EQ(delegate->overlayPanel()->geometry().x(), visible.x());
    // xdotool sends the key to whichever window has the focus, so Escape would go astray before
    // the panel is active.
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate->overlayPanel()->isActiveWindow(); }, 10000));
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !delegate->model().overlayVisible; }, 10000));
}

TEST_F(ShellSession, OverlayFollowsACompositorComingAndGoing) {
    delegate->toggleOverlay();
    ASSERT_TRUE(QTest::qWaitFor([&] { return overlayResting(); }, 10000));
    TirelPanel* panel = delegate->overlayPanel();
    auto* content = panel->findChild<TirelOverlay*>();
    ASSERT_TRUE(content);
    // A precondition of the rest: with a compositor already running, the opaque half of the test
    // would have nothing to check.
    EXPECT_FALSE(panel->isComposited()) << "this session starts without a compositor";
    EXPECT_FALSE(panel->testAttribute(Qt::WA_TranslucentBackground));
    // Without a compositor there is no alpha blending, so the mask cuts the window's shape.
    EXPECT_FALSE(panel->mask().isEmpty());
    EXPECT_DOUBLE_EQ(content->backdrop()->canvasOpacity(), 1) << "a solid backdrop, no grey or black corners";
    delegate->toggleOverlay();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->isVisible(); }, 10000));

    QProcess compositor;
    compositor.start(QStringLiteral("xcompmgr"), {});
    ASSERT_TRUE(compositor.waitForStarted(5000));
    // A started process is not yet a working compositor. The panel is hidden here and must become
    // translucent before it is shown again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel->testAttribute(Qt::WA_TranslucentBackground); }, 10000));
    delegate->toggleOverlay();
    ASSERT_TRUE(QTest::qWaitFor([&] { return overlayResting(); }, 10000));
    EXPECT_TRUE(panel->isComposited());
    EXPECT_TRUE(content->isComposited());
    EXPECT_TRUE(panel->mask().isEmpty()) << "antialiased edges instead of a mask";
    EXPECT_DOUBLE_EQ(content->backdrop()->canvasOpacity(), 0.88);

    compositor.terminate();
    ASSERT_TRUE(compositor.waitForFinished(5000));
    // This time the compositor goes while the overlay is open. Mask and full opacity must return
    // on the visible panel, whereas the translucent attribute is checked only after the overlay
    // has been toggled off.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !content->isComposited(); }, 10000));
    EXPECT_FALSE(panel->mask().isEmpty());
    EXPECT_DOUBLE_EQ(content->backdrop()->canvasOpacity(), 1);
    delegate->toggleOverlay();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel->testAttribute(Qt::WA_TranslucentBackground); }, 10000));
}

TEST_F(ShellSession, GlobalShortcutOpensAndClosesTheOverlay) {
    // Nothing was set, so the default combination must have registered at launch; otherwise the
    // key presses below would prove nothing.
    ASSERT_EQ(delegate->model().shortcutError(), std::nullopt);
    auto press = [] {
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+alt+super+p")});
    };
    press();
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate->model().overlayVisible; }, 10000));
    // Lets the slide finish, so that the second press meets a resting overlay.
    ASSERT_TRUE(QTest::qWaitFor([&] { return overlayResting(); }, 10000));
    press();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !delegate->model().overlayVisible; }, 10000));

    settings.setValue(QStringLiteral("tirelShortcut"), QStringLiteral("off"));
    // That nothing happens can't be polled for. The first pause lets the changed setting take
    // effect, and the one after the press gives a wrong reaction time to show.
    QTest::qWait(100);
    press();
    QTest::qWait(300);
    EXPECT_FALSE(delegate->model().overlayVisible) << "an unregistered shortcut does nothing";
}

TEST_F(ShellSession, ACombinationHeldByAnotherProgramGivesTheErrorText) {
    // Another X client takes Ctrl+Alt+Super+M first.
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(other));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(other);
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, 0x006d);
    ASSERT_TRUE(codes);
    // In the usual X modifier map, Mod1 is Alt and Mod4 is Super.
    const std::uint16_t ctrlAltSuper = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
    // Waits for the server's answer, so the grab is in force before the setting changes. Null
    // means no error.
    ASSERT_FALSE(xcb_request_check(
        other, xcb_grab_key_checked(other, 0, root, ctrlAltSuper, codes[0], XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)));
    // The key code list comes from malloc and belongs to the caller; the symbol table has its own
    // release call.
    std::free(codes);
    xcb_key_symbols_free(symbols);

    settings.setValue(QStringLiteral("tirelShortcut"), QStringLiteral("m"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return delegate->model().shortcutError().has_value(); }, 10000));
    // 10 is the X error code BadAccess, which the server returns when another client already holds
    // the same key and modifiers.
    EXPECT_EQ(delegate->model().shortcutError(),
              QStringLiteral("Shortcut unavailable (10). Choose another combination."));
    // The other client still holds its grab, so the error must clear because a free combination
    // was chosen.
    settings.setValue(QStringLiteral("tirelShortcut"), QStringLiteral("space"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !delegate->model().shortcutError().has_value(); }, 10000));
    // Closing the connection also ends its grab, so the combination is free again for later tests.
    xcb_disconnect(other);
}

// Moves a key symbol to another key code for the test's length, as a new layout does.
class KeyboardRemap {
public:
    // Reads the server's whole key table, finds the key that holds the symbol and an unused one,
    // and swaps their roles. When the table can't be read or either key is missing, it returns
    // early with moved_ still false, so callers have to check moved().
    KeyboardRemap(xcb_keysym_t keysym, xcb_keysym_t replacement) : connection_(xcb_connect(nullptr, nullptr)) {
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        first_ = setup->min_keycode;
        // X key codes run from 8 to 255 at most, so the count is no more than 248 and fits in
        // eight bits.
        count_ = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
        auto* reply =
            xcb_get_keyboard_mapping_reply(connection_, xcb_get_keyboard_mapping(connection_, first_, count_), nullptr);
        if (!reply) return;
        perCode_ = reply->keysyms_per_keycode;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
        // The symbols lie inside the reply, so they have to be copied out before it is freed.
        original_.assign(syms, syms + std::size_t{count_} * perCode_);
        std::free(reply);
        const std::size_t width = perCode_;
        // The table is flat, with one row of width symbols for each key code. With a width of 7,
        // symbol 2 of row 3 is at 3 * 7 + 2 = 23. Rows count from 0, not from the first key code.
        auto at = [width](std::size_t code, std::size_t i) { return code * width + i; };
        std::optional<std::size_t> from, to;
        // Testing before the decrement takes effect lets the unsigned index run down to 0 without
        // wrapping.
        for (std::size_t code = count_; code-- > 0;) {
            bool empty = true, holds = false;
            for (std::size_t i = 0; i < width; ++i) {
                empty = empty && original_[at(code, i)] == 0;
                holds = holds || original_[at(code, i)] == keysym;
            }
            // Going downwards, the first empty row found is kept, so the target is the highest
            // one. The source is overwritten on each match and ends as the lowest.
            if (empty && !to) to = code;
            if (holds) from = code;
        }
        if (!from || !to) return;
        std::vector<xcb_keysym_t> changed = original_;
        for (std::size_t i = 0; i < width; ++i) {
            // The whole row moves, so the shifted and other levels of the key go along with it.
            changed[at(*to, i)] = original_[at(*from, i)];
            // The first two columns are the plain and the shifted level. The rest become 0, X's
            // mark for no symbol, so the old key no longer yields what it did.
            changed[at(*from, i)] = i < 2 ? replacement : 0;
        }
        apply(changed);
        moved_ = true;
    }
    ~KeyboardRemap() {
        // The key table belongs to the server and would outlast this connection, so without
        // restoring it every later test and program would see the moved key.
        if (moved_) apply(original_);
        xcb_disconnect(connection_);
    }
    bool moved() const { return moved_; }

private:
    // Sends the full table and waits until the server has handled it. The server then tells all
    // clients that the mapping changed, which is the signal a program needs to look up its key
    // codes again.
    void apply(const std::vector<xcb_keysym_t>& map) {
        xcb_request_check(connection_,
                          xcb_change_keyboard_mapping_checked(connection_, count_, first_, perCode_, map.data()));
        xcb_flush(connection_);
    }
    xcb_connection_t* connection_;
    xcb_keycode_t first_ = 0;
    std::uint8_t count_ = 0;
    std::uint8_t perCode_ = 0;
    // The table as it was before the change, kept for the destructor.
    std::vector<xcb_keysym_t> original_;
    // Set only after a changed table was sent, so the destructor never writes back a table that
    // wasn't read.
    bool moved_ = false;
};

TEST_F(ShellSession, TheShortcutFollowsTheKeyToItsNewKeyCode) {
    ASSERT_EQ(delegate->model().shortcutError(), std::nullopt);
    // Takes the shortcut's p away from its key code. As a local it puts the keyboard back before
    // the fixture is torn down.
    KeyboardRemap remap(0x0070, 0x0071);
    ASSERT_TRUE(remap.moved());
    // Time for the delegate to hear of the new mapping and move its grab.
    QTest::qWait(300);
    // xdotool looks p up in the current mapping and presses the new key code, so a grab left on
    // the old one would miss it.
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+alt+super+p")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return delegate->model().overlayVisible; }, 5000));
    EXPECT_EQ(delegate->model().shortcutError(), std::nullopt);
}

TEST_F(ShellSession, SleepAndWakeEachDropTheRateBaselines) {
    system->sleep();
    system->wake();
    // No event loop has run since the two calls, so a count above zero would mean the work was
    // done inside them.
    EXPECT_EQ(*resets, 0) << "the work runs on a later turn";
    EXPECT_TRUE(QTest::qWaitFor([&] { return *resets == 2; }, 10000));
}

TEST_F(ShellSession, DiskMapWindowIsKeptAndClosingStopsTheModelAndDropsItsContent) {
    delegate->showStorage();
    QWidget* window = delegate->storageWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quarno Tirel — Disk Map"));
    EXPECT_TRUE(delegate->storageModel().isOpen());
    // A QPointer turns null when its widget is destroyed, which lets the test watch the deletion
    // without a dangling pointer.
    QPointer<QWidget> content = delegate->storageView();
    ASSERT_TRUE(content);
    window->close();
    // The model must stop within close() itself, while the content may go on a later turn.
    EXPECT_FALSE(delegate->storageModel().isOpen());
    // The content, which holds the scan's pictures and rows, goes with the closing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return content.isNull(); }, 5000));
    delegate->showStorage();
    // The same window comes back, only with fresh content in it, so a pointer to the window stays
    // good across closing.
    EXPECT_EQ(delegate->storageWindow(), window);
    ASSERT_TRUE(delegate->storageView());
    EXPECT_EQ(delegate->storageView()->parentWidget(), window);
    EXPECT_TRUE(delegate->storageModel().isOpen());
}

} // namespace
} // namespace quarno
