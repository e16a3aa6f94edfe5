/*
 * Checks how desktop entries are parsed, how installed and running apps are found from them, and
 * how the view that lists them behaves. The parsing and discovery tests write real .desktop files
 * into temporary folders, and those files vanish with the folder objects. The view tests pass in
 * lambdas for the app list and the opener, so nothing is launched. Opening takes two steps, a
 * click and then a pass of the event loop, and the assertions look at the state between them.
 */
#include "QuarnoTestSupport/QtPrinting.h"

#include "QuarnoTirel/Sections/AppDirectory.h"
#include "QuarnoTirel/Sections/DesktopEntry.h"
#include "QuarnoTirel/Sections/QuarnoIntegrationView.h"
#include "QuarnoTirel/Sections/QuarnoLocalApp.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

namespace quarno {
namespace {

// Creates the parent folders first and replaces whatever the file held. The file closes when the
// helper returns, so a read right afterwards sees the full text. A failed ASSERT leaves only this
// helper, and the calling test goes on.
void write(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(FamilyApps, ExecLinesSplitByTheirQuotingRules) {
    // Field codes such as %U and %i vanish, while %% becomes one percent sign. A semicolon has no
    // meaning of its own, so "a;rm" stays one word. An unclosed quote voids the whole line instead
    // of giving a partial command.
    const std::pair<const char*, QStringList> cases[] = {
        {"orvan %U", {QStringLiteral("orvan")}},
        {"/opt/Orvan/orvan --new-window %f", {QStringLiteral("/opt/Orvan/orvan"), QStringLiteral("--new-window")}},
        {R"("/opt/My App/run" "a \"b\"" 100%%)",
         {QStringLiteral("/opt/My App/run"), QStringLiteral("a \"b\""), QStringLiteral("100%")}},
        {"a;rm -rf ~ %i %c %k", {QStringLiteral("a;rm"), QStringLiteral("-rf"), QStringLiteral("~")}},
        {R"("unterminated)", {}},
        {"", {}}};
    for (const auto& [exec, expected] : cases)
        EXPECT_EQ(DesktopEntry::arguments(QString::fromUtf8(exec)), expected) << exec;
}

TEST(FamilyApps, EntriesReadTheirMainGroupOnly) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.desktop"));
    // The file holds a backslash and an s in the name, which is read as a space. The Name[de] line
    // and the second group's Exec and Name must not replace the main values.
    write(path,
          "# comment\n[Desktop Entry]\nType=Application\nName=Or\\svan\nName[de]=Orwan\nExec=orvan %U\n"
          "Icon=orvan\n\n[Desktop Action New]\nExec=other\nName=New\n");
    const auto entry = DesktopEntry::read(path, QStringLiteral("a"));
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->isApplication());
    EXPECT_EQ(entry->name, QStringLiteral("Or van"));
    EXPECT_EQ(entry->exec, QStringLiteral("orvan %U"));
    EXPECT_EQ(entry->programName(), QStringLiteral("orvan"));
    EXPECT_TRUE(entry->runs(QStringLiteral("orvan"), QStringLiteral("orvan")));
    // The second name counts only when the first is empty: with "bash" as the first, a matching
    // second name is not enough.
    EXPECT_TRUE(entry->runs(QString(), QStringLiteral("orvan")));
    EXPECT_FALSE(entry->runs(QStringLiteral("bash"), QStringLiteral("orvan")));

    write(path, "[Other]\nType=Application\n");
    EXPECT_FALSE(DesktopEntry::read(path, QStringLiteral("a")));
    EXPECT_FALSE(DesktopEntry::read(dir.filePath(QStringLiteral("missing.desktop")), QStringLiteral("m")));
}

TEST(FamilyApps, DiscoveryFromTheDataFolders) {
    QTemporaryDir home;
    QTemporaryDir system;
    const auto apps = [](const QTemporaryDir& d, const char* id) {
        return d.filePath(QStringLiteral("applications/") + QString::fromUtf8(id) + QStringLiteral(".desktop"));
    };
    // The user's own copy comes before the system's.
    write(apps(home, "org.quarno.orvan"), "[Desktop Entry]\nType=Application\nName=Orvan\nExec=orvan-bin %U\n");
    // If this folder won, the entry would be a link and the app would not count as installed, as
    // with kadri below.
    write(apps(system, "org.quarno.orvan"), "[Desktop Entry]\nType=Link\nName=Orvan\nURL=https://example.org\n");
    write(apps(system, "org.quarno.lumet"), "[Desktop Entry]\nType=Application\nName=Lumet\nExec=lumet\n");
    write(apps(system, "org.quarno.pessa"), "[Desktop Entry]\nType=Application\nHidden=true\nExec=pessa\n");
    write(apps(system, "org.quarno.kadri"), "[Desktop Entry]\nType=Link\nURL=x\n");

    const AppDirectory directory({home.path(), system.path()});
    // Process 10 matches the program in the user's Exec line, orvan-bin, not the app's id or name.
    // Process 11 has no first name and matches nothing.
    const std::vector<AppDirectory::Process> processes = {
        {10, QStringLiteral("orvan-bin"), QStringLiteral("orvan-bin")}, {11, QString(), QStringLiteral("bash")}};
    const auto found = QuarnoLocalApp::discover(QuarnoLocalApp::catalog(), directory, processes);
    // Apps that are not found stay in the result, with a state that says so.
    ASSERT_EQ(found.size(), QuarnoLocalApp::catalog().size());
    std::map<QString, QString> states;
    for (const QuarnoLocalApp& app : found) states[app.id] = app.state();
    EXPECT_EQ(states[QStringLiteral("org.quarno.orvan")], QStringLiteral("Running"));
    EXPECT_EQ(states[QStringLiteral("org.quarno.lumet")], QStringLiteral("Installed"));
    EXPECT_EQ(states[QStringLiteral("org.quarno.pessa")], QStringLiteral("Not found"));
    EXPECT_EQ(states[QStringLiteral("org.quarno.kadri")], QStringLiteral("Not found"));
    EXPECT_EQ(states[QStringLiteral("org.quarno.velto")], QStringLiteral("Not found"));
    EXPECT_EQ(found.front().url, apps(home, "org.quarno.orvan"));
    for (const QuarnoLocalApp& app : QuarnoLocalApp::catalog()) EXPECT_NE(app.id, QStringLiteral("org.quarno.tirel"));
    // The file does exist along this path, so the lookup has to refuse the id itself.
    EXPECT_FALSE(directory.find(QStringLiteral("../applications/org.quarno.lumet")));
}

TEST(FamilyApps, OpeningDisablesEveryButtonAndReportsAFailure) {
    std::vector<QuarnoLocalApp> apps = QuarnoLocalApp::catalog();
    // Two apps that can be opened and one that is running, which gets no button.
    apps.resize(3);
    apps[0].url = QStringLiteral("/x/a.desktop");
    apps[1].url = QStringLiteral("/x/b.desktop");
    apps[2].running = true;
    int opened = 0;
    bool succeed = true;
    // Both lambdas capture by reference, so later changes to succeed reach the opener.
    QuarnoIntegrationView view([&] { return apps; },
                               [&](const QuarnoLocalApp&) {
                                   ++opened;
                                   return succeed;
                               });
    view.refresh();
    // Becomes null if the row is deleted, so the later comparison shows that the same row survives
    // a failed opening.
    QPointer<QuarnoAppRow> first = view.row(apps[0].id);
    ASSERT_TRUE(first);
    ASSERT_NE(first->button(), nullptr);
    EXPECT_EQ(view.row(apps[2].id)->button(), nullptr);
    EXPECT_EQ(view.row(apps[2].id)->stateText(), QStringLiteral("Running"));

    succeed = false;
    first->button()->click();
    EXPECT_EQ(first->button()->text(), QStringLiteral("Opening…"));
    EXPECT_FALSE(first->button()->isEnabled());
    EXPECT_FALSE(view.row(apps[1].id)->button()->isEnabled());
    // The click has already changed the buttons, but the opener waits for the event loop. This
    // leaves the view a chance to show the new state first.
    EXPECT_EQ(opened, 0);

    QCoreApplication::processEvents();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(view.opening());
    EXPECT_EQ(view.launchError(), QStringLiteral("Could not open ") + apps[0].name +
                                      QStringLiteral(". Check that the app is still available."));
    EXPECT_EQ(view.row(apps[0].id), first.data());
    EXPECT_EQ(first->button()->text(), QStringLiteral("Open"));
    EXPECT_TRUE(first->button()->isEnabled());

    // The error stays through refreshes until the next opening.
    view.refresh();
    EXPECT_TRUE(view.launchError());
    succeed = true;
    view.row(apps[1].id)->button()->click();
    // The click itself clears the old error, before the opener has run.
    EXPECT_FALSE(view.launchError());
    QCoreApplication::processEvents();
    EXPECT_FALSE(view.launchError());
}

// Every element assistive technologies would reach from `face`, depth first.
void collect(QAccessibleInterface* face, std::vector<QAccessibleInterface*>& into) {
    // An invisible element ends the descent, so its children are left out too.
    if (!face || face->state().invisible) return;
    into.push_back(face);
    for (int i = 0; i < face->childCount(); ++i) collect(face->child(i), into);
}

TEST(FamilyApps, IconsAreLeftToTheNamesBesideThem) {
    std::vector<QuarnoLocalApp> apps = QuarnoLocalApp::catalog();
    apps.resize(2);
    apps[0].url = QStringLiteral("/x/a.desktop");
    QuarnoIntegrationView view([&] { return apps; }, [](const QuarnoLocalApp&) { return true; });
    view.refresh();
    // Without this the elements would count as invisible and collect would return none of them.
    view.show();
    std::vector<QAccessibleInterface*> faces;
    collect(QAccessible::queryAccessibleInterface(&view), faces);
    QStringList names;
    for (QAccessibleInterface* face : faces) {
        // Containers may go unnamed as long as they hold something. An icon exposed without a name
        // fails one of the two checks, whichever role it has.
        if (face->role() == QAccessible::Client || face->role() == QAccessible::Grouping) {
            EXPECT_GT(face->childCount(), 0) << "an empty, unnamed element";
            continue;
        }
        EXPECT_FALSE(face->text(QAccessible::Name).isEmpty()) << "role " << face->role();
        names << face->text(QAccessible::Name);
    }
    EXPECT_TRUE(names.contains(apps[0].name));
    // The button shows just "Open", so its accessible name adds the app to tell the rows apart.
    EXPECT_TRUE(names.contains(QStringLiteral("Open ") + apps[0].name));
}

} // namespace
} // namespace quarno
