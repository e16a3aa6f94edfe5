/*
 * Checks on a real X11 session with two monitors that the overlay and the dashboard keep to the
 * work area below a panel. The set-up waits for the monitors and the panel, moves the pointer onto
 * the laptop screen and starts the app. The tests then ask the X server where windows are and do
 * not rely on the positions Qt holds. Because the window manager acts in its own time, positions
 * are polled until they match or ten seconds pass.
 */
#include "QuarnoPlatform/SettingsStore.h"
#include "QuarnoShellTestSupport/SessionShellServices.h"
#include "QuarnoTestSupport/QtPrinting.h"
#include "QuarnoTirel/Shell/TirelDelegate.h"
#include "QuarnoTirel/Shell/TirelOverlayMotion.h"
#include "QuarnoTirel/Shell/TirelPanel.h"

#include <QCursor>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace quarno {
namespace {

// The session's Xvfb screen is 1600 × 1000 with trayer's 160 × 24 panel at the top right,
// reserving the top 24 pixels; with-two-monitors splits it so that the right monitor is a
// 1280 × 800 laptop screen under that panel.
const QRect laptop(320, 0, 1280, 800);
// The laptop screen less the 24 reserved pixels: 800 - 24 = 776 high.
const QRect laptopWorkArea(320, 24, 1280, 776);

// xcb allocates its replies with malloc and leaves them to the caller, so they are released with
// free and not delete.
template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_connection_t* connection() { return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection(); }

xcb_window_t root() { return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root; }

xcb_atom_t atom(const char* name) {
    // The 0 asks the server to create the atom when it does not exist yet, so a property nobody
    // has set still gets a valid name and simply reads as absent.
    Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection(), xcb_intern_atom(connection(), 0, uint16_t(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Where the X server has a window, in root coordinates: what is on the screen, not what Qt
// last asked for.
QRect onScreen(xcb_window_t window) {
    Owned<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection(), xcb_get_geometry(connection(), window), nullptr), &std::free);
    // A window's geometry is relative to its parent, which is the frame once a window manager has
    // wrapped it. Translating the window's own (0, 0) to the root gives the position on the
    // screen.
    Owned<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(connection(), xcb_translate_coordinates(connection(), window, root(), 0, 0),
                                        nullptr),
        &std::free);
    // A window can disappear between the two requests; the empty rectangle then fails the caller's
    // condition.
    if (!geometry || !origin) return {};
    return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
}

std::vector<std::uint32_t> cardinals(xcb_window_t window, const char* property, xcb_atom_t type) {
    Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection(), xcb_get_property(connection(), 0, window, atom(property), type, 0, 64),
                               nullptr),
        &std::free);
    // A property that is absent or of another type comes back with a format other than 32, and
    // gives an empty list.
    if (!reply || reply->format != 32) return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes, so 48 bytes make the 12 values of a partial strut.
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// trayer's window: the one that reserves a strut, searched two levels below the root.
std::optional<QRect> strutPanel(xcb_window_t parent = root(), int depth = 2) {
    Owned<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection(), xcb_query_tree(connection(), parent), nullptr), &std::free);
    if (!tree) return std::nullopt;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        if (cardinals(children[i], "_NET_WM_STRUT_PARTIAL", XCB_ATOM_CARDINAL).size() == 12)
            return onScreen(children[i]);
        // The second level finds a panel that sits inside a frame window. Each call goes one level
        // down, and at depth 1 the search stops.
        if (depth > 1)
            if (auto found = strutPanel(children[i], depth - 1)) return found;
    }
    return std::nullopt;
}

// The window with the window manager's frame around it.
QRect framedOnScreen(QWidget& window) {
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto extents = cardinals(id, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
    // The property is missing until the window manager has framed the window. The empty rectangle
    // lets a polling caller tell that state apart and keep waiting.
    if (extents.size() != 4) return {};
    // The extents come as left, right, top, bottom, while adjusted() takes left, top, right,
    // bottom; hence the order 0, 2, 1, 3.
    return onScreen(id).adjusted(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]));
}

void run(const QString& program, const QStringList& arguments) {
    ASSERT_EQ(QProcess::execute(program, arguments), 0) << program.toStdString();
}

// The order of the members matters: the settings file lies in the folder, and the delegate uses
// the settings, so it is destroyed before both.
struct WorkAreaSession : ::testing::Test {
    QTemporaryDir folder;
    SettingsStore settings{folder.filePath(QStringLiteral("settings.json"))};
    std::unique_ptr<TirelDelegate> delegate;

    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::screens().size() == 2; }, 10000));
        ASSERT_TRUE(QTest::qWaitFor([] { return strutPanel().has_value(); }, 10000));
        // (960, 400) is the middle of the laptop screen: 320 + 1280 / 2 and 800 / 2. The tests
        // expect the windows on that screen.
        run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("960"), QStringLiteral("400")});
        // Qt must have seen the pointer arrive before the app starts.
        ASSERT_TRUE(QTest::qWaitFor([] { return laptop.contains(QCursor::pos()); }, 10000));
        test::SessionShell shell;
        delegate = std::make_unique<TirelDelegate>(shell.services(settings));
        delegate->applicationDidFinishLaunching();
    }
};

TEST_F(WorkAreaSession, TheOverlayLeavesAStrutPanelUncovered) {
    // The set-up has already waited for the panel, so there is a value to read.
    const QRect panel = *strutPanel();
    ASSERT_TRUE(laptop.contains(panel)) << "the panel sits on the laptop screen";
    delegate->toggleOverlay();
    // Waits until the overlay has stopped moving and the server has its full width of 560, so the
    // next check does not measure it halfway.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            TirelPanel* overlay = delegate->overlayPanel();
            return overlay && overlay->isVisible() && !delegate->overlayMotion().isRunning() &&
                   onScreen(static_cast<xcb_window_t>(overlay->winId())).width() == 560;
        },
        10000));
    QRect overlay;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // The overlay fills the right edge of the work area: x is 320 + 1280 - 560 = 1040, and
            // it starts at 24, below the panel.
            overlay = onScreen(static_cast<xcb_window_t>(delegate->overlayPanel()->winId()));
            return overlay == QRect(1040, 24, 560, 776);
        },
        10000))
        << testing::PrintToString(overlay);
    EXPECT_FALSE(overlay.intersects(panel)) << testing::PrintToString(panel);
}

TEST_F(WorkAreaSession, TheDashboardOpensWithItsTitleBarInsideTheWorkArea) {
    delegate->showDashboard();
    QWidget* window = delegate->dashboardWindow();
    ASSERT_NE(window, nullptr);
    QRect framed;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // The frame is read again on each try, because the title bar is added only after the
            // window appears; an empty result means it is not there yet.
            framed = framedOnScreen(*window);
            return !framed.isEmpty() && laptopWorkArea.contains(framed);
        },
        10000))
        << testing::PrintToString(framed);
}

} // namespace
} // namespace quarno
