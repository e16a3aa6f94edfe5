/*
 * Runs the GUI in a live X11 session with a window manager, a system tray and a session bus. The
 * window tests read back what the window manager and the X server hold, through frame geometry, a
 * screen grab and the xprop tool, so Qt's own idea of the window is not enough to pass. The last
 * test plays the desktop portal itself and feeds a PortalColorScheme in the same process over the
 * bus. Answers from other processes arrive late, so the tests poll or wait before they compare.
 */
#include "QuarnoPlatform/Appearance.h"
#include "QuarnoPlatform/Linux/PortalColorScheme.h"
#include "QuarnoUI/AppTheme.h"
#include "QuarnoUI/QuarnoWindowChrome.h"
#include "QuarnoUI/WindowCanvas.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>

#include <gtest/gtest.h>

using namespace quarno;

TEST(GuiSession, HasAWindowManagerAndASystemTray) {
    // The window ids that this file hands to grabWindow and xprop are X11 ids, which holds only on
    // the xcb platform.
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    EXPECT_TRUE(QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 10000));
}

TEST(GuiSession, ChromedWindowKeepsItsFrameAndShowsTheCanvasUnderAWindowManager) {
    QWidget window;
    window.setWindowTitle("Dashboard");
    window.resize(420, 300);
    auto* content = new QLabel("content");
    content->setAlignment(Qt::AlignCenter);
    // The window gets no layout here, so the canvas is sized by hand on the next line to cover it
    // up to the corner that is grabbed later.
    quarnoWindowCanvas(content, AppTheme::canvas())->setParent(&window);
    window.findChild<WindowCanvas*>()->resize(window.size());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Nothing has called apply yet: showing a window that holds a canvas must be enough to chrome
    // it.
    EXPECT_TRUE(QuarnoWindowChrome::isApplied(&window));
    QTest::qWait(200); // let the window manager place and decorate it
    const QRect frame = window.frameGeometry();
    const QSize size = window.size();
    // A second apply must change nothing. The wait after it gives the window manager time to
    // react, so a late move or resize would still be caught.
    QuarnoWindowChrome::apply(&window);
    QTest::qWait(200);
    EXPECT_EQ(window.frameGeometry(), frame);
    EXPECT_EQ(window.size(), size);
    EXPECT_EQ(window.windowTitle(), "Dashboard");

    // A corner of the client area, as the X server shows it, is the canvas colour.
    const QImage shot = window.screen()->grabWindow(window.winId(), 2, 2, 8, 8).toImage();
    ASSERT_FALSE(shot.isNull());
    const QColor expected = AppTheme::canvas().resolved(window);
    // The grab starts 2 pixels in from the corner, so its pixel (4, 4) is near the edge of the
    // window and far from the centred label text.
    const QColor seen = shot.pixelColor(4, 4);
    // The three channel differences are added up: 2 off in each channel still passes (2 + 2 + 2 =
    // 6), 7 off in a single one fails.
    EXPECT_LE(std::abs(seen.red() - expected.red()) + std::abs(seen.green() - expected.green()) +
                  std::abs(seen.blue() - expected.blue()),
              6)
        << seen.name().toStdString() << " vs " << expected.name().toStdString();
}

namespace {

// Asks the X server through a separate process. A timeout or a failed start comes back as ordinary
// text, so it shows in the message of a failed comparison.
QString titleBarVariant(const QWidget& window) {
    QProcess xprop;
    xprop.start("xprop", {"-id", QString::number(window.winId()), "_GTK_THEME_VARIANT"});
    if (!xprop.waitForFinished(10000)) return "xprop did not finish";
    return QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
}

} // namespace

TEST(GuiSession, ChromedWindowAsksForATitleBarOfItsAppearance) {
    // The palette belongs to the whole application, so it is kept here and put back at the end for
    // the tests that follow.
    const QPalette saved = QApplication::palette();
    QApplication::setPalette(Appearance::palette(ColorScheme::light));
    QWidget window;
    window.setWindowTitle("Settings");
    QuarnoWindowChrome::apply(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(titleBarVariant(window), R"(_GTK_THEME_VARIANT(UTF8_STRING) = "light")");
    // The window is already on screen, so the new palette alone must update the property. Each try
    // of the poll starts xprop afresh.
    QApplication::setPalette(Appearance::palette(ColorScheme::dark));
    EXPECT_TRUE(QTest::qWaitFor([&] { return titleBarVariant(window).endsWith(R"(= "dark")"); }, 10000))
        << titleBarVariant(window).toStdString();

    QWidget panel(nullptr, Qt::Tool); // not chromed: no hint
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    // For a property that is not set, xprop prints a line without an equals sign.
    EXPECT_FALSE(titleBarVariant(panel).contains("= "));
    QApplication::setPalette(saved);
}

namespace {

// Stands in for the desktop portal's settings interface on the private session bus.
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    // In the portal's numbering 1 is dark, 2 is light and 0 is no preference.
    uint colorScheme = 1;

public slots:
    QDBusVariant Read(const QString& group, const QString& key) {
        if (group != "org.freedesktop.appearance" || key != "color-scheme") return QDBusVariant(QVariant(QString()));
        // The portal wraps the value in a second variant.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant::fromValue(colorScheme))));
    }
};

} // namespace

TEST(GuiSession, PortalColorSchemeReadsAndFollowsThePortal) {
    // A named connection is separate from the shared sessionBus() one and can be closed by its
    // name at the end.
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "fake-portal");
    ASSERT_TRUE(bus.isConnected());
    FakePortal portal;
    // The object is registered before the service name is claimed, so a client that sees the name
    // appear can already call Read.
    ASSERT_TRUE(bus.registerObject("/org/freedesktop/portal/desktop", &portal, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(bus.registerService("org.freedesktop.portal.Desktop"));

    PortalColorScheme scheme;
    QSignalSpy changed(&scheme, &SystemColorScheme::changed);
    // The fake portal lives on this same thread, so its Read runs only while events are processed,
    // as qWaitFor does.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scheme.preferred().has_value(); }, 10000));
    EXPECT_EQ(scheme.preferred(), ColorScheme::dark);

    // The signal carries the value in one variant, whereas the reply to Read has two around it.
    const auto announce = [&](const QString& key, uint value) {
        QDBusMessage signal = QDBusMessage::createSignal("/org/freedesktop/portal/desktop",
                                                         "org.freedesktop.portal.Settings", "SettingChanged");
        signal << QString("org.freedesktop.appearance") << key
               << QVariant::fromValue(QDBusVariant(QVariant::fromValue(value)));
        ASSERT_TRUE(bus.send(signal));
    };
    announce("accent-color", 1); // another setting: ignored
    announce("color-scheme", 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return scheme.preferred() == ColorScheme::light; }, 10000));
    announce("color-scheme", 0); // no preference
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scheme.preferred().has_value(); }, 10000));
    // The three changes are nothing to dark, dark to light, and light to nothing. The accent
    // colour message must not add a fourth.
    EXPECT_EQ(changed.count(), 3);

    bus.unregisterService("org.freedesktop.portal.Desktop");
    QDBusConnection::disconnectFromBus("fake-portal");
}

#include "SessionTests.moc"
