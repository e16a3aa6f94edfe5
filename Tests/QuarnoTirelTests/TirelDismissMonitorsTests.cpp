/*
 * Opens a real panel and a second window, sends them mouse and key events, and counts how often
 * the installed monitors ask for dismissal. Input in a menu or dialog that descends from the panel
 * must leave the count alone, while a click elsewhere or Escape in the panel itself raises it.
 */
#include "QuarnoTirel/Shell/TirelDismissMonitors.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace quarno {
namespace {

TEST(TirelDismissMonitors, MenusAndDialogsOpenedFromThePanelBelongToIt) {
    QWidget panel;
    panel.setGeometry(0, 0, 300, 300);
    QWidget other;
    other.setGeometry(400, 0, 200, 200);
    panel.show();
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel) && QTest::qWaitForWindowExposed(&other));
    int dismissed = 0;
    TirelDismissMonitors monitors(nullptr);
    monitors.install(
        &panel, [] { return false; }, [&] { ++dismissed; });
    auto settled = [&] {
        QCoreApplication::processEvents();
        return dismissed;
    };

    // A row's context menu and the confirmation it leads to: clicks and Escape there
    // are theirs, and the panel stays.
    auto* row = new QWidget(&panel);
    // The menu hangs off a child of the panel, so it belongs to the panel only through the parent
    // chain. It lives on the stack and is destroyed before the panel, which therefore never
    // deletes it; the row is left to the panel.
    QMenu menu(row);
    menu.addAction(QStringLiteral("Quit sleeper"));
    menu.popup(panel.mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QTest::mousePress(menu.windowHandle(), Qt::RightButton, {}, QPoint(2, 2));
    QTest::keyClick(menu.windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(settled(), 0);
    QDialog confirmation(panel.window());
    confirmation.resize(200, 100);
    confirmation.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&confirmation));
    QTest::mouseClick(confirmation.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(confirmation.windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(settled(), 0);
    EXPECT_FALSE(confirmation.isVisible()) << "Escape reached the confirmation";

    // Elsewhere, the overlay goes as before.
    QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    // The callback only counts and hides nothing, so the panel is still up for the next key. The
    // step from 1 to 2 shows that the monitors stay installed after a dismissal.
    EXPECT_EQ(settled(), 1);
    QTest::keyClick(panel.windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(settled(), 2);
}

} // namespace
} // namespace quarno
