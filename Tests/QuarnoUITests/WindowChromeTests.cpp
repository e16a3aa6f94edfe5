/*
 * Checks on real widgets what the window chrome, the canvas and the combo box focus treatment
 * change, and what they leave alone. The chrome tests compare snapshots of a window taken around
 * apply(), the canvas test moves one canvas between two windows and clicks a button in it, and the
 * focus test compares rendered images. The application palette is shared by the whole process, so
 * the test that changes it restores it through a guard.
 */
#include "QuarnoPlatform/Appearance.h"
#include "QuarnoUI/AppTheme.h"
#include "QuarnoUI/QuarnoControlFocus.h"
#include "QuarnoUI/QuarnoWindowChrome.h"
#include "QuarnoUI/WindowCanvas.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTest>

#include "QuarnoTestSupport/QtPrinting.h"

#include <gtest/gtest.h>

using namespace quarno;

namespace {

// A snapshot of the properties the chrome tests watch. The defaulted comparison covers all fields,
// so a field added here is compared as soon as stateOf fills it.
struct WindowState {
    Qt::WindowFlags flags;
    QRect geometry;
    QColor window;
    bool autoFill;
    bool operator==(const WindowState&) const = default;
};

WindowState stateOf(const QWidget& w) {
    return {w.windowFlags(), w.geometry(), w.palette().color(QPalette::Window), w.autoFillBackground()};
}

// Restores the application palette a test changed.
struct AppPaletteGuard {
    // Saved when the guard is constructed, so the guard must be declared before the palette is
    // changed.
    QPalette saved = QApplication::palette();
    ~AppPaletteGuard() { QApplication::setPalette(saved); }
};

} // namespace

TEST(QuarnoWindowChrome, LeavesFramelessWindowsPanelsAndChildrenAlone) {
    QWidget frameless(nullptr, Qt::FramelessWindowHint);
    QWidget panel(nullptr, Qt::Tool);
    QWidget popup(nullptr, Qt::Popup);
    QWidget parent;
    QWidget child(&parent);
    // Covers the kinds of widget that apply() must skip: no frame, tool window, popup and child.
    // Their state has to stay equal and they must not be marked as applied.
    for (QWidget* w : {&frameless, &panel, &popup, &child}) {
        const WindowState before = stateOf(*w);
        QuarnoWindowChrome::apply(w);
        EXPECT_EQ(stateOf(*w), before);
        EXPECT_FALSE(QuarnoWindowChrome::isApplied(w));
    }
    // A null window must be accepted; the test passes here by not crashing.
    QuarnoWindowChrome::apply(nullptr);
}

TEST(QuarnoWindowChrome, FillsATitledWindowWithTheCanvasOnceAndKeepsItsFrame) {
    AppPaletteGuard guard;
    // Starts from a known scheme, so the expected canvas colour does not depend on the desktop's
    // setting.
    QApplication::setPalette(Appearance::palette(ColorScheme::light));
    QWidget window;
    window.setWindowTitle("Dashboard");
    window.setGeometry(100, 120, 900, 760);
    const QRect frame = window.geometry();
    QuarnoWindowChrome::apply(&window);
    const WindowState once = stateOf(window);
    QuarnoWindowChrome::apply(&window);
    // A second apply must change nothing, so the snapshots after the first and the second are
    // equal.
    EXPECT_EQ(stateOf(window), once);
    EXPECT_EQ(window.geometry(), frame);
    EXPECT_EQ(window.windowTitle(), "Dashboard");
    EXPECT_EQ(window.children().size(), 1); // one keeper, however often applied
    EXPECT_EQ(window.palette().color(QPalette::Window), AppTheme::canvas().light());
    EXPECT_TRUE(window.autoFillBackground());

    // The canvas follows the appearance; the other colours still come from the app.
    QApplication::setPalette(Appearance::palette(ColorScheme::dark));
    QCoreApplication::processEvents(); // Qt hands palette changes to widgets as posted events
    EXPECT_EQ(window.palette().color(QPalette::Window), AppTheme::canvas().dark());
    // The text colour has to turn dark-scheme too. It would stay light if the chrome had fixed the
    // whole palette and not just the window colour.
    EXPECT_EQ(window.palette().color(QPalette::WindowText),
              Appearance::palette(ColorScheme::dark).color(QPalette::WindowText));
}

TEST(WindowCanvas, ChromesWhicheverWindowItLandsInAndNeverTakesClicks) {
    QWidget first;
    auto* button = new QPushButton("Scan");
    WindowCanvas* canvas = quarnoWindowCanvas(button, AppTheme::canvas());
    // Gaining a parent is enough: the window counts as chromed before it is shown, and again when
    // the canvas moves on. The canvas ends as a child of `second`, which deletes it.
    canvas->setParent(&first);
    EXPECT_TRUE(QuarnoWindowChrome::isApplied(&first));

    QWidget second;
    canvas->setParent(&second);
    EXPECT_TRUE(QuarnoWindowChrome::isApplied(&second));

    second.resize(300, 200);
    canvas->resize(300, 200);
    second.show();
    // Showing the window makes Qt settle pending layouts, which the geometry and click checks
    // below rely on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    EXPECT_EQ(canvas->background()->geometry(), canvas->rect());
    EXPECT_TRUE(canvas->background()->testAttribute(Qt::WA_TransparentForMouseEvents));
    QSignalSpy clicked(button, &QPushButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    EXPECT_EQ(clicked.count(), 1);
    // Where the content has nothing, the point belongs to the canvas, not the background.
    EXPECT_NE(canvas->childAt(canvas->rect().center()), canvas->background());
}

TEST(QuarnoControlFocus, ThePopUpDrawsNoFocusRing) {
    QComboBox plain, treated;
    for (QComboBox* box : {&plain, &treated}) {
        box->addItems({"System", "Light", "Dark"});
        // Gives both boxes the same starting style, so a difference can come only from the
        // treatment. setStyle() takes no ownership, so they can share it.
        box->setStyle(QApplication::style());
    }
    quarnoControlFocus(&treated, AppTheme::controlAccent(), 5);
    quarnoControlFocus(&treated, true, AppTheme::controlAccent(), 5); // twice is once
    EXPECT_TRUE(hasQuarnoControlFocus(&treated));
    EXPECT_FALSE(hasQuarnoControlFocus(&plain));

    // Draws the frame and the label through the box's own style into an image. Focus is set as
    // flags in the option, so the box needs neither to be shown nor to hold real focus, and the
    // two renders of a box differ in those flags alone.
    const auto render = [](QComboBox& box, bool focused) {
        QStyleOptionComboBox option;
        option.initFrom(&box);
        option.rect = QRect(0, 0, 120, 28);
        option.currentText = "Dark";
        // A box that was never shown is not in an active window, so initFrom() leaves out the
        // active state and it is added here.
        option.state |= QStyle::State_Enabled | QStyle::State_Active;
        if (focused) option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        QImage image(120, 28, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        box.style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, &box);
        box.style()->drawControl(QStyle::CE_ComboBoxLabel, &option, &painter, &box);
        return image;
    };
    EXPECT_EQ(render(treated, true), render(treated, false));
    // The test would prove nothing if the plain style drew focus the same way.
    if (QApplication::style()->name().compare("fusion", Qt::CaseInsensitive) == 0) {
        EXPECT_NE(render(plain, true), render(plain, false));
    }
}
