/*
 * Tests switching launch at login, from the rule that decides whether a build may use it, through
 * the controller, to the settings widget. A fake service records changes and holds back the end of
 * an unregistration, so the state in between can be examined; one test uses the real autostart
 * folder instead. Changes start from the event loop, so the tests wait for a condition before they
 * check results. The widget tests read the texts a user would see.
 */
#include "QuarnoPlatform/Linux/AutostartLoginItems.h"
#include "QuarnoUI/LaunchAtLoginController.h"
#include "QuarnoUI/LaunchAtLoginSettings.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "QuarnoTestSupport/QtPrinting.h"

#include <gtest/gtest.h>

using namespace quarno;
using Build = LaunchAtLoginController::Build;

namespace {

// Registration finishes inside the call, unregistration only when the test runs pending. With a
// failure set, neither alters the status, but both still count as a change.
class FakeLoginItems : public LoginItems {
public:
    LoginItemStatus status() const override {
        ++statusReads;
        return current;
    }
    Result registerItem() override {
        ++changes;
        if (!failure) current = afterRegister;
        return failure;
    }
    void unregisterItem(std::function<void(Result)> completion) override {
        ++changes;
        // The status changes at the call, ahead of the completion, so a test can see the new
        // status while the controller is still updating.
        if (!failure) current = LoginItemStatus::notRegistered;
        // The result is copied now; changing failure later does not affect an unregistration
        // already under way.
        pending = [completion, result = failure] { completion(result); };
    }
    bool openSettings() override { return true; }

    LoginItemStatus current = LoginItemStatus::notRegistered;
    LoginItemStatus afterRegister = LoginItemStatus::enabled;
    // Empty means success; a text is the reason the service gives for refusing.
    Result failure;
    mutable int statusReads = 0;
    int changes = 0;
    std::function<void()> pending; // an unregistration finishes when the test says so
};

// A program file inside a fake install tree, so the location rule can be tried in a temporary folder.
struct Tree {
    // The folder "optional" is there because its name begins with "opt": a plain comparison of
    // path prefixes would take it for an install folder.
    Tree() {
        for (const char* folder : {"usr/bin", "opt/quarno/sub", "optional/quarno", "home/.local/bin", "Downloads"})
            QDir().mkpath(dir.filePath(folder));
    }
    // Creates an empty file, since the location rule turns down a program that does not exist. The
    // folder must be one that the constructor made.
    QString program(const QString& relative) const {
        const QString path = dir.filePath(relative);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        return path;
    }
    // Here usr/local is listed but never created, so the rule also has to cope with an install
    // folder that is absent.
    QStringList folders() const {
        return {dir.filePath("usr"), dir.filePath("usr/local"), dir.filePath("opt"), dir.filePath("home/.local")};
    }
    // The defaults carry no review mark, so a row that gives just a path tests the location alone.
    Build build(const QString& programPath, const std::optional<QString>& identifier = QString("org.quarno.tirel"),
                const QStringList& keys = {"CFBundleIdentifier"}) const {
        return {identifier, keys, programPath, folders()};
    }
    QTemporaryDir dir;
};

// The test program itself, with its own folder counted as an install folder.
Build installedBuild() {
    // Uses a file that really exists in a listed folder, which makes the controller available
    // without a Tree.
    return {QString("org.quarno.tirel"),
            {},
            QCoreApplication::applicationFilePath(),
            {QCoreApplication::applicationDirPath()}};
}

} // namespace

TEST(LaunchAtLoginController, ReviewBuildsAndUninstalledCopiesAreUnavailable) {
    Tree tree;
    const QString installed = tree.program("opt/quarno/sub/tirel");
    const QString downloaded = tree.program("Downloads/tirel");
    const QString lookalike = tree.program("optional/quarno/tirel");
    const QString inHome = tree.program("home/.local/bin/tirel");
    // The two links point in opposite directions. What counts is where the real file lies, not
    // where the link does: a link in Downloads to an installed program passes, one in usr/bin to a
    // download does not.
    const QString linked = tree.dir.filePath("Downloads/link-to-installed");
    ASSERT_TRUE(QFile::link(installed, linked));
    const QString linkedOut = tree.dir.filePath("usr/bin/link-to-downloaded");
    ASSERT_TRUE(QFile::link(downloaded, linkedOut));

    const QString review = LaunchAtLoginController::reviewText();
    const QString notInstalled = LaunchAtLoginController::notInstalledText();
    struct Case {
        const char* name;
        Build build;
        std::optional<QString> expected;
    };
    // The review check comes first and wins over the location. In the identifier, "review" must be
    // a whole part between dots, so ".review.nightly" matches and ".reviewer" does not. For keys a
    // prefix is enough, so "QuarnoReviewer" matches. Both comparisons respect case, and a missing
    // identifier is no obstacle.
    const Case cases[] = {
        {"installed under /opt", tree.build(installed), std::nullopt},
        {"installed under ~/.local", tree.build(inHome), std::nullopt},
        {"run from Downloads", tree.build(downloaded), notInstalled},
        {"folder only starts like /opt", tree.build(lookalike), notInstalled},
        {"link into an install folder", tree.build(linked), std::nullopt},
        {"link from an install folder to elsewhere", tree.build(linkedOut), notInstalled},
        {"missing program", tree.build(tree.dir.filePath("opt/gone")), notInstalled},
        {"review suffix", tree.build(installed, QString("org.quarno.tirel.review")), review},
        {"review inside", tree.build(installed, QString("org.quarno.tirel.review.nightly")), review},
        {"review key", tree.build(installed, QString("org.quarno.tirel"), {"QuarnoReviewLibrary"}), review},
        {"review key prefix", tree.build(installed, QString("org.quarno.tirel"), {"QuarnoReviewer"}), review},
        {"review wins over location", tree.build(downloaded, QString("org.quarno.tirel.review")), review},
        {"case counts", tree.build(installed, QString("org.quarno.tirel.Review")), std::nullopt},
        {"key case counts", tree.build(installed, QString("org.quarno.tirel"), {"quarnoReviewLibrary"}), std::nullopt},
        {"reviewer is not review", tree.build(installed, QString("org.quarno.tirel.reviewer")), std::nullopt},
        {"no identifier", tree.build(installed, std::nullopt), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(LaunchAtLoginController::unavailableReasonFor(c.build), c.expected) << c.name;
}

TEST(LaunchAtLoginController, UnavailableBuildsOnlyReadTheStatus) {
    FakeLoginItems service;
    service.current = LoginItemStatus::enabled;
    // The review identifier makes this build unavailable. The switch still reports the real
    // status, here enabled.
    LaunchAtLoginController controller(service, {QString("org.quarno.tirel.review"), {}, {}, {}});
    EXPECT_TRUE(controller.isRegistered());
    // This would be a real change, from enabled to off, so a count of 0 shows that it was refused
    // and not merely unnecessary.
    controller.setEnabled(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(service.changes, 0);
    EXPECT_FALSE(controller.isUpdating());
}

TEST(LaunchAtLoginController, StatusMapsToTheSwitch) {
    // An item that waits for approval counts as on, because it is registered; one that was not
    // found counts as off.
    const std::pair<LoginItemStatus, bool> cases[] = {{LoginItemStatus::notRegistered, false},
                                                      {LoginItemStatus::enabled, true},
                                                      {LoginItemStatus::requiresApproval, true},
                                                      {LoginItemStatus::notFound, false}};
    for (const auto& [status, registered] : cases) {
        FakeLoginItems service;
        service.current = status;
        LaunchAtLoginController controller(service, installedBuild());
        EXPECT_EQ(controller.isRegistered(), registered) << int(status);
    }
}

TEST(LaunchAtLoginController, ChangesRunLaterRefuseASecondOneAndReportFailures) {
    FakeLoginItems service;
    LaunchAtLoginController controller(service, installedBuild());
    controller.setEnabled(true);
    // Updating is set inside the call, before the service has been asked, which is what lets the
    // next line be refused.
    EXPECT_TRUE(controller.isUpdating());
    controller.setEnabled(false); // refused while updating
    EXPECT_TRUE(QTest::qWaitFor([&] { return !controller.isUpdating(); }, 10000));
    // A count of 1 and the enabled status show that the refused call was dropped, not queued for
    // later.
    EXPECT_EQ(service.changes, 1);
    EXPECT_EQ(controller.status(), LoginItemStatus::enabled);
    EXPECT_EQ(controller.errorMessage(), std::nullopt);

    service.failure = QString("Permission denied");
    controller.setEnabled(false);
    // Waits for the service to receive the request; the completion is then in the test's hands.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(service.pending); }, 10000));
    EXPECT_TRUE(controller.isUpdating()); // until the service completes
    // Runs the completion directly, and the controller must have left the updating state by the
    // time it returns.
    service.pending();
    EXPECT_FALSE(controller.isUpdating());
    EXPECT_EQ(controller.errorMessage(), "Could not change launch at login: Permission denied");
    EXPECT_TRUE(controller.isRegistered()); // what the service reports afterwards

    // Asking for what the service already has starts nothing and keeps the message.
    service.failure.reset();
    // The failed change left the item enabled, so switching on asks for the state it already has.
    const int before = service.changes;
    controller.setEnabled(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(service.changes, before);
    EXPECT_FALSE(controller.isUpdating());
    EXPECT_EQ(controller.errorMessage(), "Could not change launch at login: Permission denied");
}

TEST(LaunchAtLoginController, DrivesARealAutostartFolder) {
    QTemporaryDir config;
    // The program path has a space in it and the configuration folder is temporary, so the user's
    // own autostart entries are not touched. The controller gets a separate build description,
    // which is what makes it available.
    AutostartLoginItems service("org.quarno.tirel", "/opt/quarno tirel/tirel", "quarno Tirel", config.path(), {});
    LaunchAtLoginController controller(service, installedBuild());
    EXPECT_EQ(controller.status(), LoginItemStatus::notRegistered);
    controller.setEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.isUpdating(); }, 10000));
    EXPECT_EQ(controller.status(), LoginItemStatus::enabled);
    // The entry is named after the identifier. Switching off must remove the file, not just mark
    // it as disabled.
    EXPECT_TRUE(QFile::exists(config.filePath("autostart/org.quarno.tirel.desktop")));
    controller.setEnabled(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.isUpdating(); }, 10000));
    EXPECT_EQ(controller.status(), LoginItemStatus::notRegistered);
    EXPECT_FALSE(QFile::exists(config.filePath("autostart/org.quarno.tirel.desktop")));
    EXPECT_EQ(controller.errorMessage(), std::nullopt);
}

namespace {

struct Section {
    // The widget owns the controller, but the service belongs to the test and must outlive the
    // section.
    explicit Section(FakeLoginItems& service, const Build& build = installedBuild())
        : widget("Open Quarno Tirel automatically when you log in.",
                 std::make_unique<LaunchAtLoginController>(service, build)) {
        widget.show();
    }
    // Collects labels first and buttons second, which is the order the expected lists rely on.
    // Visibility is judged relative to the widget, so the result does not depend on the window
    // itself being on screen.
    QStringList visibleTexts() const {
        QStringList texts;
        for (const QLabel* label : widget.findChildren<QLabel*>())
            if (label->isVisibleTo(&widget)) texts << label->text();
        for (const QPushButton* button : widget.findChildren<QPushButton*>())
            if (button->isVisibleTo(&widget)) texts << button->text();
        return texts;
    }
    LaunchAtLoginSettings widget;
};

} // namespace

TEST(LaunchAtLoginSettings, ShowsExactlyOneExplanation) {
    FakeLoginItems approval;
    approval.current = LoginItemStatus::requiresApproval;
    Section needsApproval(approval);
    EXPECT_TRUE(needsApproval.widget.toggle()->isChecked());
    // The approval text replaces the general description, and the button for the system settings
    // appears with it.
    EXPECT_EQ(needsApproval.visibleTexts(),
              (QStringList{"Startup", LaunchAtLoginSettings::approvalText(), "Open Startup Applications Settings"}));

    FakeLoginItems missing;
    missing.current = LoginItemStatus::notFound;
    Section notFound(missing);
    EXPECT_FALSE(notFound.widget.toggle()->isChecked());
    // A missing item can still be switched on, so the toggle stays usable and the general
    // description is shown.
    EXPECT_TRUE(notFound.widget.toggle()->isEnabled());
    EXPECT_EQ(notFound.visibleTexts(), (QStringList{"Startup", "Open Quarno Tirel automatically when you log in."}));

    FakeLoginItems review;
    // Approval is needed here as well, yet the review text must win and the settings button must
    // stay away.
    review.current = LoginItemStatus::requiresApproval;
    Section unavailable(review, {QString("org.quarno.tirel.review"), {}, {}, {}});
    EXPECT_FALSE(unavailable.widget.toggle()->isEnabled());
    EXPECT_EQ(unavailable.visibleTexts(), (QStringList{"Startup", LaunchAtLoginController::reviewText()}));
}

TEST(LaunchAtLoginSettings, AScreenReadersToggleSwitchesAndShowingTheStatusDoesNot) {
    FakeLoginItems service;
    Section section(service);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(section.widget.toggle());
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    // Goes through the accessibility action and not a mouse click, so it checks that a screen
    // reader's toggle reaches the service.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    // Waits for the toggle to be enabled again too, because it is disabled while a change is
    // running.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.changes == 1 && section.widget.toggle()->isEnabled(); }, 10000));
    EXPECT_EQ(service.current, LoginItemStatus::enabled);
    EXPECT_TRUE(section.widget.toggle()->isChecked());

    // Switched off elsewhere: the window shows it without switching anything itself.
    service.current = LoginItemStatus::notRegistered;
    // Emits Qt's signal by hand to imitate the user returning to the app; the widget must read the
    // status again at once.
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_FALSE(section.widget.toggle()->isChecked());
    // Changes start from the event loop, so a wrongly triggered one would need this time to show
    // up in the count.
    QTest::qWait(50);
    EXPECT_EQ(service.changes, 1);
}

TEST(LaunchAtLoginSettings, ShowsProgressThenTheFailureAndPicksUpOutsideChanges) {
    FakeLoginItems service;
    service.current = LoginItemStatus::enabled;
    service.failure = QString("Disk full");
    Section section(service);
    section.widget.toggle()->click(); // switch off
    // Disabled straight after the click, before the service is asked, so a second click cannot
    // start another change.
    EXPECT_FALSE(section.widget.toggle()->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(service.pending); }, 10000));
    EXPECT_TRUE(section.visibleTexts().contains("Updating startup preference…"));
    service.pending();
    EXPECT_TRUE(section.widget.toggle()->isEnabled());
    // The toggle goes back to on, since the failed removal left the item enabled; the message
    // explains why.
    EXPECT_TRUE(section.widget.toggle()->isChecked());
    EXPECT_FALSE(section.visibleTexts().contains("Updating startup preference…"));
    EXPECT_TRUE(section.visibleTexts().contains("Could not change launch at login: Disk full"));

    // Switched off in the desktop's settings, then the window is shown again.
    service.current = LoginItemStatus::notRegistered;
    section.widget.hide();
    // Showing the window again must read the status anew; no application signal is sent for this
    // step.
    section.widget.show();
    EXPECT_FALSE(section.widget.toggle()->isChecked());
    // Switched on there, then the user comes back to the app.
    service.current = LoginItemStatus::enabled;
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(section.widget.toggle()->isChecked());
}
