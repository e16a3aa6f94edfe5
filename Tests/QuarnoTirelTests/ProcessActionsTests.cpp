/*
 * Drives the ending of processes from the rows' menus and checks what is signalled, what the
 * confirmation says and what the list reports afterwards. A rig publishes samples into a dashboard
 * state, the section makes rows from them, and a row's menu leads to a confirmation whose button
 * sends the signal through the process control. Real children are used where the signal itself
 * matters, and a scripted control where users, start stamps or outcomes have to be chosen. A
 * sample must be shown before its row can be asked for. An ending is tied to a pid together with
 * its start stamp, because rows and pids both pass from one process to another.
 */
#include "DashboardRig.h"
#include "QuarnoProcessTestSupport/TestChildProcess.h"
#include "QuarnoTestSupport/QtPrinting.h"
#include "ScriptedProcessControl.h"

#include "QuarnoTirel/Sections/TirelCPUSection.h"
#include "QuarnoTirel/Sections/TirelDiskSection.h"
#include "QuarnoTirel/Sections/TirelNetworkSection.h"
#include "QuarnoTirel/Sections/TirelProcessActions.h"
#include "QuarnoTirel/Sections/TirelProcessConfirmation.h"
#include "QuarnoTirel/Sections/TirelProcessFailureNote.h"
#include "QuarnoTirel/Sections/TirelProcessRankings.h"
#include "QuarnoTirel/Sections/TirelProcessRowMenu.h"
#include "QuarnoTirel/Sections/TirelProcessSection.h"
#include "QuarnoTirel/Sections/TirelProcessTexts.h"
#include "QuarnoTirel/Views/TirelCardBody.h"
#include "QuarnoTirel/Views/TirelDashboardState.h"
#include "QuarnoTirel/Views/TirelSummaryCard.h"
#include "QuarnoTirel/Views/TirelText.h"
#include "QuarnoTirelCore/Platform/Linux/LinuxProcessControl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <unistd.h>

#include <csignal>

namespace quarno {
namespace {

using test::DashboardRig;
using testing::TestChildProcess;

// The order of the members matters: the base provides the model, the store and the accessibility
// settings that the state is built on, and the section is built on the state. Destruction runs the
// other way, so nothing outlives what it refers to.
struct ProcessRig : DashboardRig {
    // The clock passed in gives the same instant on each call, so no result depends on when the
    // tests run.
    TirelDashboardState state{model, settings.store, accessibility, false,
                              [] { return QDateTime::fromSecsSinceEpoch(1'798'711'200, Qt::UTC); }};
    TirelProcessSection section{state};
    int second = 0;

    // The default control sends real signals to real processes. Tests with invented pids pass a
    // scripted one, because an invented pid may belong to some running program.
    explicit ProcessRig(std::shared_ptr<ProcessControl> control = std::make_shared<LinuxProcessControl>()) {
        state.setProcessControl(std::move(control));
        // The delay is the grace period between a quit and the offer to force it. At zero, the
        // tests do not have to sit it out.
        state.processActions().setForceQuitDelay(0);
    }

    // Each call dates its sample two seconds after the one before, starting at 2, so time moves
    // forward. The events are processed before returning, so that rows and menus can be asked for
    // right away.
    void show(std::vector<ProcessSample> processes) {
        TirelSnapshot s;
        s.date = test::at(second += 2);
        s.processes = std::move(processes);
        publish(std::move(s));
        QCoreApplication::processEvents();
    }
    // Throws when the pid has no row, which ends the test with a message instead of a null access.
    // The reference belongs to the row, not to the process: after another show() the same object
    // may stand for a different pid.
    TirelProcessRowMenu& menu(std::int32_t pid) {
        TirelProcessRowMenu* found = section.rankings()->menu(pid);
        if (!found) throw std::runtime_error("no row for the pid");
        return *found;
    }
    // A hidden note counts as no failure, whatever text it still holds.
    QString failure() const {
        const auto* note = section.rankings()->failureNote();
        return note->isHidden() ? QString() : note->text();
    }
};

// The start stamp is set apart because it is half of a process's identity: pid 7 with stamp 70 and
// pid 7 with another stamp are two processes.
ProcessSample sampled(std::int32_t pid, std::uint64_t start, std::string name, double cpu = 1) {
    ProcessSample p = test::process(pid, std::move(name), cpu, 4096);
    p.start = start;
    return p;
}

// Takes the child's real start stamp, so the real process control finds the process under the
// identity shown in the row. The name is free and need not be that of the program.
ProcessSample sampled(const TestChildProcess& child, std::string name = "sleeper", double cpu = 1) {
    return sampled(child.pid(), child.startStamp(), std::move(name), cpu);
}

// The text has to match exactly. Null means there is no such item, which some tests expect, as for
// the reveal item of a process without a readable program.
QAction* action(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (a->text() == text) return a;
    return nullptr;
}

// Picks an ending from the row's menu and answers its confirmation.
TirelProcessConfirmation* choose(TirelProcessRowMenu& row, const QString& item) {
    QMenu* menu = row.openMenu(QPoint(10, 10));
    QAction* chosen = action(menu, item);
    // A missing or disabled item gives null, so callers must assert the result before they use it.
    if (!chosen || !chosen->isEnabled()) return nullptr;
    // trigger() stands for the click. It returns while the confirmation is still open and
    // unanswered, which lets a test look at it, change the rows behind it and then answer it.
    chosen->trigger();
    menu->close();
    return row.confirmation();
}

// Takes the whole path with the real control and a real child: first a force quit that is
// cancelled, then a quit that is confirmed. The same child serves both, so its survival of the
// first part is needed for the second.
TEST(ProcessActions, QuitFromTheMenuEndsARealChildAfterConfirmation) {
    ProcessRig rig;
    auto child = TestChildProcess::start();
    ASSERT_TRUE(child);
    rig.show({sampled(*child)});
    TirelProcessRowMenu& row = rig.menu(child->pid());
    const QString pid = QString::number(child->pid());
    // Help and the accessible description name the pid, the user and the command line.
    EXPECT_TRUE(row.help().startsWith(QStringLiteral("sleeper · PID ") + pid)) << row.help().toStdString();
    // The user's name is only known for certain when the tests run as root; for other users the
    // second half makes the check pass.
    EXPECT_TRUE(row.help().contains(QStringLiteral("\nUser: root")) || ::getuid() != 0) << row.help().toStdString();
    EXPECT_TRUE(row.help().contains(QStringLiteral("QuarnoTirelTests"))) << row.help().toStdString();
    EXPECT_EQ(rig.section.rankings()->row(child->pid())->accessibleDescription(), row.help());

    // Force Quit, then Cancel: nothing is sent.
    TirelProcessConfirmation* confirmation = choose(row, QStringLiteral("Force Quit sleeper"));
    ASSERT_TRUE(confirmation);
    EXPECT_TRUE(confirmation->detail().contains(QStringLiteral("unsaved work in it is lost")));
    // Cancel is the default button so that a stray Return cannot end a process. The key press
    // below proves that it acts, and the child must still be running after it.
    EXPECT_TRUE(confirmation->cancelButton()->isDefault());
    EXPECT_FALSE(confirmation->endButton()->isDefault());
    QTest::keyClick(confirmation, Qt::Key_Return); // Return is Cancel
    EXPECT_FALSE(confirmation->isVisible());
    EXPECT_TRUE(child->running());

    confirmation = choose(row, QStringLiteral("Quit sleeper"));
    ASSERT_TRUE(confirmation);
    EXPECT_EQ(confirmation->message(), QStringLiteral("Quit “sleeper”?"));
    EXPECT_TRUE(confirmation->detail().startsWith(QStringLiteral("sleeper (PID %1) belongs to ").arg(pid)))
        << confirmation->detail().toStdString();
    confirmation->endButton()->click();
    // waitForEnd() gives the signal that ended the child. SIGTERM here shows that Quit asked the
    // process to end and did not kill it.
    EXPECT_EQ(child->waitForEnd(), SIGTERM);
    EXPECT_EQ(rig.failure(), QString());
}

TEST(ProcessActions, AQuitThatIsIgnoredLeadsToForceQuitOnTheRow) {
    ProcessRig rig;
    // The first option makes the child ignore the quit signal, so it outlives the first
    // confirmation.
    auto child = TestChildProcess::start(TestChildProcess::Options{true, {}, {}});
    ASSERT_TRUE(child);
    rig.show({sampled(*child)});
    TirelProcessRowMenu& row = rig.menu(child->pid());
    // The section is not shown in this test, so isVisible() would be false in any case.
    // isVisibleTo() tells whether the button would appear if the list were shown.
    EXPECT_FALSE(row.forceQuitButton()->isVisibleTo(rig.section.rankings()));
    TirelProcessConfirmation* confirmation = choose(row, QStringLiteral("Quit sleeper"));
    ASSERT_TRUE(confirmation);
    confirmation->endButton()->click();
    // Waits until the signal has reached the child. The offer that follows is then due to a quit
    // that arrived and was ignored, not to one still on its way.
    ASSERT_TRUE(child->waitForQuitSignal());
    // Still running after the grace period: the row offers Force Quit in place.
    ASSERT_TRUE(QTest::qWaitFor([&] { return row.forceQuitButton()->isVisibleTo(rig.section.rankings()); }, 10000));
    row.forceQuitButton()->click();
    confirmation = row.confirmation();
    ASSERT_TRUE(confirmation);
    // The button in the row does not kill at once. It leads to a confirmation of its own, which
    // carries the force quit signal.
    EXPECT_EQ(confirmation->signal(), ProcessSignal::forceQuit);
    confirmation->endButton()->click();
    EXPECT_EQ(child->waitForEnd(), SIGKILL);
}

// The confirmation is for one pid and start stamp. When another process has the pid by the time
// the button is pressed, that process must be left alone and the user told that the first is gone.
TEST(ProcessActions, APidReusedBeforeTheConfirmationIsNotSignalled) {
    if (::getuid() != 0) GTEST_SKIP() << "giving a child a chosen pid needs root";
    ProcessRig rig;
    auto first = TestChildProcess::start();
    ASSERT_TRUE(first);
    // The pid and stamp are copied now, as the first child will have ended when they are needed.
    const pid_t pid = first->pid();
    const std::uint64_t start = first->startStamp();
    rig.show({sampled(*first)});
    // The menu opened and the confirmation is up; then the process ends and its pid is reused.
    TirelProcessConfirmation* confirmation = choose(rig.menu(pid), QStringLiteral("Force Quit sleeper"));
    ASSERT_TRUE(confirmation);
    ::kill(pid, SIGKILL);
    // A pid is not given out again until the ended process has been waited for, so the second
    // child can only be started after this.
    ASSERT_TRUE(first->waitForEnd());
    TestChildProcess::Options samePid;
    samePid.pid = pid;
    auto second = TestChildProcess::start(samePid);
    // Start stamps are coarse enough for two quick starts to share one, and then the two children
    // could not be told apart. The loop ends the new child and starts another until the stamp
    // differs, at most 1000 times. The reset() must come first, because the old child holds the
    // pid the next one needs.
    for (int again = 0; again < 1000 && second && second->startStamp() == start; ++again) {
        second.reset();
        second = TestChildProcess::start(samePid);
    }
    if (!second) GTEST_SKIP() << "another program took the pid";
    ASSERT_NE(second->startStamp(), start);

    // The answer still concerns the first child, whose identity no longer matches the process at
    // that pid, so the result is "No such process" and the second child keeps running.
    confirmation->endButton()->click();
    EXPECT_EQ(rig.failure(), QStringLiteral("Could not end sleeper: No such process"));
    EXPECT_TRUE(second->running());
}

// Rows are reused between samples: the first row goes from make to cc1 and then to ld. The open
// menu and the confirmation must stay with the process they were opened for, or a user would end
// whatever had moved under the pointer.
TEST(ProcessActions, AnOpenMenuKeepsToItsProcessWhenItsRowShowsAnother) {
    auto control = std::make_shared<test::ScriptedProcessControl>();
    // Processes are filed under pid and start stamp, each with its user id, user name and command
    // line. Using the control's own uid makes them the user's, which keeps their endings enabled.
    control->processes[{7, 70}] = {control->uid, "ada", "make -j4", std::nullopt};
    control->processes[{8, 80}] = {control->uid, "ada", "cc1 main.c", std::nullopt};
    control->processes[{9, 90}] = {control->uid, "ada", "ld -o app", std::nullopt};
    ProcessRig rig(control);
    rig.show({sampled(7, 70, "make", 90), sampled(8, 80, "cc1", 10)});
    TirelProcessRowMenu& first = rig.menu(7);
    QMenu* menu = first.openMenu(QPoint(10, 10));
    // The next samples give the first row to other processes while the menu is open.
    rig.show({sampled(8, 80, "cc1", 90), sampled(7, 70, "make", 10)});
    // Comparing addresses proves that the row object is the same and has merely changed its
    // process; without that the rest of the test would show nothing.
    ASSERT_EQ(&rig.menu(8), &first);
    EXPECT_EQ(first.identity(), (ProcessIdentity{8, 80}));
    EXPECT_TRUE(first.help().startsWith(QStringLiteral("cc1 · PID 8\nUser: ada"))) << first.help().toStdString();
    // The menu was opened for make and still offers to quit it, although its row already describes
    // cc1.
    QAction* quit = action(menu, QStringLiteral("Quit make"));
    ASSERT_TRUE(quit && quit->isEnabled());
    quit->trigger();
    menu->close();
    TirelProcessConfirmation* confirmation = first.confirmation();
    ASSERT_TRUE(confirmation);
    EXPECT_EQ(confirmation->message(), QStringLiteral("Quit “make”?"));
    EXPECT_TRUE(confirmation->detail().startsWith(QStringLiteral("make (PID 7)")))
        << confirmation->detail().toStdString();
    // A third process takes the row while the confirmation is open. The signal must still go to
    // pid 7 with stamp 70, neither to cc1 nor to ld.
    rig.show({sampled(9, 90, "ld", 90)});
    EXPECT_EQ(first.identity(), (ProcessIdentity{9, 90}));
    confirmation->endButton()->click();
    ASSERT_EQ(control->sent.size(), 1u);
    EXPECT_EQ(control->sent[0].first, (ProcessIdentity{7, 70}));
    EXPECT_EQ(control->sent[0].second, ProcessSignal::quit);
    // A failure names the process the confirmation was for.
    control->answer = SignalOutcome::notPermitted;
    menu = first.openMenu(QPoint(10, 10));
    rig.show({sampled(8, 80, "cc1", 90)});
    action(menu, QStringLiteral("Force Quit ld"))->trigger();
    menu->close();
    ASSERT_TRUE(first.confirmation());
    EXPECT_EQ(first.confirmation()->message(), QStringLiteral("Force quit “ld”?"));
    first.confirmation()->endButton()->click();
    EXPECT_EQ(control->sent.back().first, (ProcessIdentity{9, 90}));
    EXPECT_EQ(rig.failure(), QStringLiteral("Could not end ld: Operation not permitted"));
}

// The endings stay in the menu but are disabled, each with its reason as tooltip, while copying
// the command line keeps working.
TEST(ProcessActions, OtherUsersAndTheAppItselfHaveTheEndingsDisabled) {
    ProcessRig rig;
    std::unique_ptr<TestChildProcess> other;
    // Only root can start a child as another user, so without root just the row of the test
    // program itself is checked. As root, the system would allow the signal, so the disabled item
    // must come from comparing the users and not from a refused signal.
    if (::getuid() == 0) {
        TestChildProcess::Options nobody;
        nobody.user = 65534;
        other = TestChildProcess::start(nobody);
        ASSERT_TRUE(other);
    }
    const auto self = static_cast<std::int32_t>(::getpid());
    // The test program takes its own real pid and start stamp, so that the control recognises the
    // row as the app itself.
    std::vector<ProcessSample> shown{sampled(self, *testing::processStartStamp(::getpid()), "tirel")};
    if (other) shown.push_back(sampled(*other, "other"));
    rig.show(shown);

    struct Case {
        std::int32_t pid;
        QString name, reason;
        bool revealable;
    };
    std::vector<Case> cases{
        {self, QStringLiteral("tirel"), QStringLiteral("This is quarno Tirel itself; quit it from its menu."), true}};
    if (other)
        cases.push_back({other->pid(), QStringLiteral("other"), QStringLiteral("Belongs to another user"), false});
    for (const Case& c : cases) {
        QMenu* menu = rig.menu(c.pid).openMenu(QPoint(10, 10));
        for (const QString& title :
             {QStringLiteral("Quit %1").arg(c.name), QStringLiteral("Force Quit %1").arg(c.name)}) {
            QAction* ending = action(menu, title);
            ASSERT_TRUE(ending) << title.toStdString();
            EXPECT_FALSE(ending->isEnabled()) << title.toStdString();
            EXPECT_EQ(ending->toolTip(), c.reason);
        }
        QAction* copy = action(menu, QStringLiteral("Copy Command Line"));
        ASSERT_TRUE(copy);
        copy->trigger();
        // Both command lines hold the name of the test program: the child is run from it, and the
        // other row is the program itself.
        EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("QuarnoTirelTests")));
        if (c.revealable) {
            EXPECT_TRUE(action(menu, QStringLiteral("Reveal Program in File Manager")));
        }
        menu->close();
    }
    if (other) {
        EXPECT_TRUE(other->running());
    }
}

TEST(ProcessActions, FailuresShowOneLineUnderTheList) {
    auto control = std::make_shared<test::ScriptedProcessControl>();
    control->processes[{7, 70}] = {control->uid, "ada", "make -j4", std::nullopt};
    ProcessRig rig(control);
    rig.show({sampled(7, 70, "make")});
    const std::vector<std::pair<SignalOutcome, QString>> cases{
        {SignalOutcome::notPermitted, QStringLiteral("Could not end make: Operation not permitted")},
        {SignalOutcome::noSuchProcess, QStringLiteral("Could not end make: No such process")},
        {SignalOutcome::failed, QStringLiteral("Could not end make: the system refused the signal")},
    };
    // The same row is used for each outcome, so every new failure has to replace the line of the
    // one before.
    for (const auto& [outcome, text] : cases) {
        control->answer = outcome;
        TirelProcessConfirmation* confirmation = choose(rig.menu(7), QStringLiteral("Quit make"));
        ASSERT_TRUE(confirmation);
        confirmation->endButton()->click();
        EXPECT_EQ(rig.failure(), text);
    }
    // Refused signals are recorded too, so three attempts give three entries.
    EXPECT_EQ(control->sent.size(), 3u);
    // A process without a readable program offers no reveal; one that ended offers no ending.
    QMenu* menu = rig.menu(7).openMenu(QPoint(10, 10));
    EXPECT_FALSE(action(menu, QStringLiteral("Reveal Program in File Manager")));
    menu->close();
    // The control forgets the process while the last sample still shows its row. The menu must
    // therefore ask the control anew on opening and not rely on the sample or on its previous
    // opening.
    control->processes.clear();
    menu = rig.menu(7).openMenu(QPoint(10, 10));
    EXPECT_FALSE(action(menu, QStringLiteral("Quit make"))->isEnabled());
    EXPECT_EQ(action(menu, QStringLiteral("Quit make"))->toolTip(), QStringLiteral("This process has ended."));
    menu->close();
}

// Pids are shown only to tell apart rows that share a name, so they must come and go as the set of
// names changes.
TEST(ProcessActions, RowsWithTheSameNameShowTheirPids) {
    // The control starts without any process, so at first nothing can be described beyond what the
    // samples hold.
    auto control = std::make_shared<test::ScriptedProcessControl>();
    ProcessRig rig(control);
    rig.show({sampled(11, 1, "cc1plus", 90), sampled(12, 1, "cc1plus", 80), sampled(13, 1, "ld", 70)});
    // The section is sized and shown because the check below reads a label's width, which needs a
    // real layout.
    rig.section.resize(480, 600);
    rig.section.show();
    // A pid that is not shown has no text and takes no room.
    const auto showsPid = [&](std::int32_t pid) {
        // Lets the layout settle before the width is read.
        QCoreApplication::processEvents();
        const TirelText* label = rig.menu(pid).pidText();
        const bool shown = label->isVisibleTo(rig.section.rankings()) && label->width() > 0;
        EXPECT_EQ(label->text(), shown ? QString::number(pid) : QString()) << pid;
        return shown;
    };
    for (const auto& [pid, shown] : std::vector<std::pair<std::int32_t, bool>>{{11, true}, {12, true}, {13, false}})
        EXPECT_EQ(showsPid(pid), shown) << pid;
    // One of them ends: the other's name is unique again.
    rig.show({sampled(11, 1, "cc1plus", 90), sampled(13, 1, "ld", 70)});
    EXPECT_FALSE(showsPid(11));
    // Help of a process that could not be described: name and pid, plain text.
    EXPECT_EQ(rig.menu(11).help(), QStringLiteral("cc1plus · PID 11"));
    // The same process runs another program (same pid and start, a new name): described anew.
    control->processes[{13, 1}] = {control->uid, "ada", "/usr/bin/ld.gold -o app", std::nullopt};
    // Pid 13 keeps its start stamp, so the identity alone would not reveal the change; the new
    // name has to cause a fresh description.
    rig.show({sampled(11, 1, "cc1plus", 90), sampled(13, 1, "ld.gold", 70)});
    EXPECT_EQ(rig.menu(13).help(), QStringLiteral("ld.gold · PID 13\nUser: ada\n/usr/bin/ld.gold -o app"));
    // Later samples of the same processes keep it as the name's tooltip.
    rig.show({sampled(11, 1, "cc1plus", 90), sampled(13, 1, "ld.gold", 70)});
    // Relies on the name being the first text in the row. The check of its text below confirms
    // that the right label was found.
    const auto* name =
        qobject_cast<const TirelText*>(rig.section.rankings()->row(13)->findChildren<TirelText*>().value(0));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), QStringLiteral("ld.gold"));
    EXPECT_EQ(name->toolTip(), TirelProcessTexts::toolTip(rig.menu(13).help()));
}

TEST(ProcessActions, AnOpenTooltipFollowsItsRowToTheProcessItShowsNow) {
    auto control = std::make_shared<test::ScriptedProcessControl>();
    control->processes[{21, 1}] = {control->uid, "ada", "make -j4", std::nullopt};
    control->processes[{22, 1}] = {control->uid, "ada", "cc1 main.c", std::nullopt};
    ProcessRig rig(control);
    rig.show({sampled(21, 1, "make", 90), sampled(22, 1, "cc1", 10)});
    rig.section.resize(480, 600);
    rig.section.show();
    QCoreApplication::processEvents();
    const auto nameOf = [&](std::int32_t pid) {
        return rig.section.rankings()->row(pid)->findChildren<TirelText*>().value(0);
    };
    TirelText* pointed = nameOf(21);
    ASSERT_TRUE(pointed);
    // There is no real pointer in the test, so the label is marked by hand as being under it
    // before the tooltip is opened on it.
    pointed->setAttribute(Qt::WA_UnderMouse);
    QToolTip::showText(pointed->mapToGlobal(QPoint(4, 4)), pointed->toolTip(), pointed);
    ASSERT_TRUE(QToolTip::isVisible());
    // The rows swap processes: the open tooltip names the one under the pointer now.
    rig.show({sampled(22, 1, "cc1", 90), sampled(21, 1, "make", 10)});
    // The same label must now belong to pid 22; otherwise the tooltip's new text would not come
    // from a row that changed its process.
    EXPECT_EQ(nameOf(22), pointed);
    EXPECT_EQ(QToolTip::text(), TirelProcessTexts::toolTip(rig.menu(22).help()));
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("cc1 main.c"))) << QToolTip::text().toStdString();
    // The tooltip is shared by the whole application and would otherwise stay open into later
    // tests.
    QToolTip::hideText();
}

// Opens the menu by Shift+F10, by the menu key and by right click, on the process list, the cpu
// list, the summary card, the disk list and the traffic list. Each must give an enabled Quit for
// the same process.
TEST(ProcessActions, TheMenuOpensFromTheKeyboardAndOnEveryList) {
    auto control = std::make_shared<test::ScriptedProcessControl>();
    control->processes[{21, 5}] = {control->uid, "ada", "cargo build", std::nullopt};
    ProcessRig rig(control);
    TirelCPUSection cpu(rig.state);
    // Counts the clicks the card takes for itself; it must still be 0 after the right click on the
    // card's row.
    int toggled = 0;
    TirelSummaryCard card(
        rig.state, TirelModule::processes, TirelSummaryCard::Style::compact, [] { return false; }, [&] { ++toggled; },
        1.0);
    TirelDiskSection disk(rig.state);
    TirelNetworkSection network(rig.state);
    // One process feeds all five lists. It is given a disk rate for the disk list, and a traffic
    // entry that carries the pid and name but no start stamp.
    ProcessSample cargo = sampled(21, 5, "cargo");
    cargo.diskWriteBytesPerSecond = 4096;
    TirelSnapshot s;
    s.date = test::at(2);
    s.processes = {cargo};
    s.processNetwork = std::vector<ProcessNetworkSample>{{21, "cargo", 100, 10}};
    // Published directly, because show() fills in nothing but the processes and the traffic entry
    // is needed too.
    rig.publish(std::move(s));
    QCoreApplication::processEvents();

    QWidget* row = rig.section.rankings()->row(21);
    rig.section.show();
    // Performs the gesture and looks at the popup that is then active. An enabled Quit is asked
    // for, not just any menu, since that takes the right pid and start stamp. The popup is closed
    // each time, so the next call cannot mistake it for its own.
    auto openedBy = [&](QWidget* target, const std::function<void()>& gesture) {
        gesture();
        QMenu* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* quit = popup ? action(popup, QStringLiteral("Quit cargo")) : nullptr;
        const bool opened = quit && quit->isEnabled();
        if (popup) popup->close();
        QCoreApplication::processEvents();
        return opened && target;
    };
    EXPECT_TRUE(openedBy(row, [&] { QTest::keyClick(row, Qt::Key_F10, Qt::ShiftModifier); }));
    EXPECT_TRUE(openedBy(row, [&] {
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(2, 2), row->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(row, &menuKey);
    }));
    cpu.show();
    card.resize(300, card.sizeHint().height());
    card.show();
    QWidget* cpuRow = cpu.findChild<TirelProcessRankings*>()->row(21);
    ASSERT_TRUE(cpuRow);
    const TirelCardBody* body = card.findChild<TirelCardBody*>();
    ASSERT_TRUE(body && body->processMenu(0));
    EXPECT_EQ(body->processMenu(0)->identity(), (ProcessIdentity{21, 5}));
    // The menu object is a child of the row it serves, so its parent is the widget to aim at.
    auto* cardRow = static_cast<QWidget*>(body->processMenu(0)->parent());
    // The card takes every click itself; a right click on its row still opens the row's menu.
    EXPECT_TRUE(openedBy(cardRow, [&] {
        // The point is 4 in from the row's left edge at half its height, turned into the card's
        // coordinates because the event is sent to the card and not to the row.
        const QPoint at = cardRow->mapTo(&card, QPoint(4, cardRow->height() / 2));
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, card.mapToGlobal(at));
        QCoreApplication::sendEvent(&card, &click);
    }));
    EXPECT_EQ(toggled, 0);
    // The disk and traffic rows too; a traffic row takes its start stamp from the process list.
    QWidget* diskRow = disk.processRow(21);
    QWidget* trafficRow = network.trafficRow(21);
    ASSERT_TRUE(diskRow && trafficRow);
    disk.show();
    network.show();
    // For the traffic row, an enabled Quit proves that stamp 5 was found by pid in the process
    // list; its own entry could not supply it.
    for (QWidget* target : {cpuRow, diskRow, trafficRow})
        EXPECT_TRUE(openedBy(target, [&] {
            QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2), target->mapToGlobal(QPoint(2, 2)));
            QCoreApplication::sendEvent(target, &click);
        }));
}

} // namespace
} // namespace quarno
