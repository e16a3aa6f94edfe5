/*
 * Runs DockPresence and the background quit question against real Qt windows and a fake activation
 * object that records the policy. Window events queue a reconcile, which a later event loop turn
 * runs, so the tests turn the loop by hand and look at the policy before and after. Explicit
 * requests such as choosing the background are checked without a turn, because they must act at
 * once. The quit tests drive the modal dialog from a timer and then check windows, termination
 * count and policy together.
 */
#include "QuarnoUI/BackgroundQuitConfirmation.h"
#include "QuarnoUI/DockPresence.h"

#include "QuarnoTestSupport/QtPrinting.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace quarno;
using Policy = ApplicationActivation::Policy;

namespace {

class FakeActivation : public ApplicationActivation {
public:
    Policy policy() const override { return current; }
    void setPolicy(Policy policy) override {
        current = policy;
        // Counts calls, not differences: setting the policy it already has still adds one, so a
        // count of 0 proves that nothing was set.
        ++changes;
    }
    // Asked once by every reconcile that gets past the holds.
    bool isHidden() const override {
        // This counter stands for the number of reconciles, so it holds only while a reconcile
        // asks for the hidden state exactly once.
        ++reconciles;
        return hidden;
    }
    void unhide() {
        // The flag is cleared before the signal, so a slot that asks isHidden() during the emit
        // already gets false.
        hidden = false;
        emit didUnhide();
    }

    Policy current = Policy::accessory;
    bool hidden = false;
    int changes = 0;
    mutable int reconciles = 0;
};

struct Rig {
    // Start queues a first reconcile; settling runs it here, so a test begins with nothing pending
    // and, having no window yet, with the accessory policy.
    Rig() {
        presence.start();
        settle();
    }
    ~Rig() { windows.clear(); }

    // The rig owns the widget and the caller gets a plain pointer that stays good until the rig
    // goes; growth of the vector moves the owners, not the widgets. Pass show as false to get a
    // window that was never shown.
    QWidget* window(Qt::WindowFlags flags = Qt::Window, bool show = true) {
        auto widget = std::make_unique<QWidget>(nullptr, flags);
        widget->resize(200, 120);
        if (show) widget->show();
        windows.push_back(std::move(widget));
        return windows.back().get();
    }
    // Lets the window system's own follow-up events arrive and every queued reconcile run.
    static void settle() {
        // Work handled in one pass may queue more for the next, which is why a single pass is not
        // enough here.
        for (int turn = 0; turn < 5; ++turn) QCoreApplication::processEvents();
    }
    // Delivers the event synchronously and without a loop turn. It does not change the window
    // itself: after a sent Hide event the widget is still visible.
    static void notify(QWidget* window, QEvent::Type type) {
        QEvent event(type);
        QApplication::sendEvent(window, &event);
    }

    // Order matters: presence is built with a reference to activation, so activation must come
    // first and be destroyed last.
    FakeActivation activation;
    DockPresence presence{activation};
    std::vector<std::unique_ptr<QWidget>> windows;
};

} // namespace

TEST(DockPresence, ManyWindowEventsInOneTurnMakeOneReconcile) {
    Rig rig;
    QWidget* first = rig.window();
    QWidget* second = rig.window();
    Rig::settle();
    // Drops the reconciles caused by setup, so the count below belongs to the five events alone.
    rig.activation.reconciles = 0;

    Rig::notify(first, QEvent::Hide);
    Rig::notify(second, QEvent::WindowStateChange);
    Rig::notify(first, QEvent::Show);
    Rig::notify(second, QEvent::Close);
    Rig::notify(first, QEvent::WindowStateChange);
    EXPECT_TRUE(rig.presence.isPending());
    EXPECT_EQ(rig.activation.reconciles, 0);
    // One pass on purpose: five events must have left a single queued reconcile. The policy stays
    // regular because both windows are really still shown.
    QCoreApplication::processEvents();
    EXPECT_FALSE(rig.presence.isPending());
    EXPECT_EQ(rig.activation.reconciles, 1);
    EXPECT_EQ(rig.activation.current, Policy::regular);
}

TEST(DockPresence, WhichWindowsKeepTheAppListed) {
    // A window counts when it is shown and either has a title bar or was registered as an editor
    // window. Minimised still counts as shown. CustomizeWindowHint without further hints takes
    // away the default title bar, so that window behaves like the frameless one.
    struct Case {
        const char* what;
        Qt::WindowFlags flags;
        bool registered;
        bool minimized;
        bool shown;
        Policy expected;
    } cases[] = {
        {"titled window", Qt::Window, false, false, true, Policy::regular},
        {"titled dialog", Qt::Dialog, false, false, true, Policy::regular},
        {"minimised titled window", Qt::Window, false, true, true, Policy::regular},
        {"hidden titled window", Qt::Window, false, false, false, Policy::accessory},
        {"tool panel", Qt::Tool, false, false, true, Policy::accessory},
        {"frameless window", Qt::Window | Qt::FramelessWindowHint, false, false, true, Policy::accessory},
        {"window without title", Qt::Window | Qt::CustomizeWindowHint, false, false, true, Policy::accessory},
        {"registered tool panel", Qt::Tool, true, false, true, Policy::regular},
        {"registered frameless window", Qt::Window | Qt::FramelessWindowHint, true, false, true, Policy::regular},
        {"registered but hidden", Qt::Tool, true, false, false, Policy::accessory},
    };
    for (const Case& c : cases) {
        // A fresh rig per row, since a window left over from the row before could keep the policy
        // regular.
        Rig rig;
        QWidget* window = rig.window(c.flags, c.shown);
        if (c.minimized) window->showMinimized();
        if (c.registered) rig.presence.registerEditorWindow(window);
        Rig::settle();
        EXPECT_EQ(rig.activation.current, c.expected) << c.what;
    }
}

TEST(DockPresence, HoldsFreezeThePolicyUntilReleased) {
    Rig rig;
    QWidget* window = rig.window();
    Rig::settle();
    ASSERT_EQ(rig.activation.current, Policy::regular);

    // Taking a hold queues nothing. While it lasts, closing the last window leaves the policy at
    // regular even after the loop has turned.
    const QUuid hold = rig.presence.retainActivationPolicy();
    EXPECT_FALSE(rig.presence.isPending());
    window->close();
    Rig::settle();
    EXPECT_EQ(rig.activation.current, Policy::regular);

    // An identifier that was never handed out is ignored: it neither ends the real hold nor queues
    // a reconcile.
    rig.presence.releaseActivationPolicy(QUuid::createUuid());
    EXPECT_FALSE(rig.presence.isPending());
    rig.presence.releaseActivationPolicy(hold);
    EXPECT_TRUE(rig.presence.isPending());
    Rig::settle();
    EXPECT_EQ(rig.activation.current, Policy::accessory);
    // Releasing the same hold twice is harmless; the second call finds nothing to release and
    // queues nothing.
    rig.presence.releaseActivationPolicy(hold);
    EXPECT_FALSE(rig.presence.isPending());
}

TEST(DockPresence, AHiddenAppKeepsItsPolicyUntilUnhidden) {
    Rig rig;
    QWidget* window = rig.window();
    Rig::settle();
    ASSERT_EQ(rig.activation.current, Policy::regular);
    // Set directly, without a signal, so the reconcile that follows the close is the one to find
    // the app hidden and leave the policy alone.
    rig.activation.hidden = true;
    window->close();
    Rig::settle();
    EXPECT_EQ(rig.activation.current, Policy::regular);
    rig.activation.unhide();
    EXPECT_TRUE(rig.presence.isPending());
    Rig::settle();
    EXPECT_EQ(rig.activation.current, Policy::accessory);
}

TEST(DockPresence, BackgroundWindowsStopCountingUntilTheyAreActiveAgain) {
    Rig rig;
    QWidget* first = rig.window();
    rig.window();
    Rig::settle();
    ASSERT_EQ(rig.activation.current, Policy::regular);

    // Both windows stay visible; they merely stop counting. The settle afterwards makes sure that
    // a queued reconcile does not count them again.
    rig.presence.didChooseBackground();
    EXPECT_EQ(rig.activation.current, Policy::accessory); // at once, not on the next turn
    Rig::settle();
    EXPECT_EQ(rig.activation.current, Policy::accessory);

    // Activating one of the two windows is enough to list the app again, and it takes effect
    // before the event returns.
    Rig::notify(first, QEvent::WindowActivate);
    EXPECT_EQ(rig.activation.current, Policy::regular);
    Rig::settle();
    EXPECT_EQ(rig.activation.current, Policy::regular);
}

TEST(DockPresence, NothingHappensBeforeStart) {
    FakeActivation activation;
    DockPresence presence(activation);
    QWidget window;
    window.show();
    // Before start this call must leave no trace: the visible window still counts once start has
    // run.
    presence.didChooseBackground();
    QCoreApplication::processEvents();
    EXPECT_EQ(activation.changes, 0);
    EXPECT_EQ(activation.reconciles, 0);

    presence.start();
    // The second start adds no reconcile of its own; the count below stays at 1.
    presence.start();
    QCoreApplication::processEvents();
    EXPECT_EQ(activation.reconciles, 1);
    EXPECT_EQ(activation.current, Policy::regular); // the window was not sent to the background
}

TEST(DockPresence, PrepareToShowListsTheAppAtOnce) {
    Rig rig;
    ASSERT_EQ(rig.activation.current, Policy::accessory);
    // No window exists yet, and no loop turn follows: the policy must change inside the call,
    // ahead of the window that is about to appear.
    rig.presence.prepareToShow();
    EXPECT_EQ(rig.activation.current, Policy::regular);
}

TEST(BackgroundQuitConfirmation, AlertTextsAndButtons) {
    const QString base =
        "Keep running in background closes the window. The menu bar icon and enabled shortcuts stay available.";
    // While busy, the text gains a sentence and the quit button is disabled, but keep running
    // stays the default and Escape still means cancel.
    for (bool busy : {false, true}) {
        BackgroundQuitConfirmation::Alert alert = BackgroundQuitConfirmation::makeAlert("Lumet", busy);
        EXPECT_EQ(alert.box->text(), "Keep Lumet running?");
        EXPECT_EQ(
            alert.box->informativeText(),
            busy ? base + " Your current task will continue. Finish or cancel it before quitting the app." : base);
        EXPECT_EQ(alert.keepRunning->text(), "Keep running in background");
        EXPECT_EQ(alert.quit->text(), "Quit app");
        EXPECT_EQ(alert.cancel->text(), "Cancel");
        EXPECT_EQ(alert.box->defaultButton(), alert.keepRunning);
        EXPECT_EQ(alert.box->escapeButton(), alert.cancel);
        EXPECT_EQ(alert.quit->isEnabled(), !busy) << "busy " << busy;
    }
}

TEST(BackgroundQuitConfirmation, EachAnswerDoesItsPart) {
    enum class Answer { keepRunning, quit, escape };
    struct Case {
        Answer answer;
        bool windowsHidden;
        int terminations;
        Policy policy;
    } cases[] = {
        {Answer::keepRunning, true, 0, Policy::accessory},
        {Answer::quit, false, 1, Policy::regular},
        {Answer::escape, false, 0, Policy::regular},
    };
    for (const Case& c : cases) {
        Rig rig;
        QWidget* document = rig.window();
        // The tool panel must survive every answer: keep running hides the titled document window
        // and leaves panels visible.
        QWidget* panel = rig.window(Qt::Tool);
        Rig::settle();
        int terminations = 0;
        // Queued before the request, because the request blocks in the dialog's own event loop;
        // the timer fires inside that loop and answers the dialog.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            if (c.answer == Answer::escape) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            const QString title = c.answer == Answer::quit ? "Quit app" : "Keep running in background";
            for (QAbstractButton* button : box->buttons())
                if (button->text() == title) button->click();
        });
        BackgroundQuitConfirmation::request("Lumet", false, rig.presence, [&] { ++terminations; });
        EXPECT_EQ(document->isHidden(), c.windowsHidden) << int(c.answer);
        EXPECT_TRUE(panel->isVisible()) << int(c.answer);
        EXPECT_EQ(terminations, c.terminations) << int(c.answer);
        // Checked without settling, so the accessory policy must already be in place when the
        // request returns.
        EXPECT_EQ(rig.activation.current, c.policy) << int(c.answer);
    }
}
