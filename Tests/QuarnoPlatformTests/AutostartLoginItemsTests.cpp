/*
 * Checks the Linux login item, which is a desktop entry in an autostart folder. Every check gets
 * its own temporary tree with a user folder and a list of system-wide folders, so the real
 * configuration is not touched. Registering writes the user's entry, status reads whichever entry
 * takes precedence, and unregistering either deletes the user's entry or hides a system-wide one.
 * Registering answers at once, while unregistering reports through a callback that needs the event
 * loop to run.
 */
#include "QuarnoPlatform/Linux/AutostartLoginItems.h"
#include "QuarnoPlatform/Linux/DesktopEntryExec.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <unistd.h>

using quarno::AutostartLoginItems;
using quarno::LoginItems;
using quarno::LoginItemStatus;
namespace DesktopEntryExec = quarno::DesktopEntryExec;

namespace {

struct Folders {
    // Only the paths are set here. Neither folder exists until something writes into it, and some
    // checks rely on that to see whether the code created one.
    Folders() {
        user = dir.filePath("config");
        system = dir.filePath("xdg");
    }
    AutostartLoginItems items(const QString& identifier = "org.quarno.tirel",
                              const QString& program = "/opt/quarno/tirel") const {
        // The first system-wide folder, "empty", is never created, so a lookup has to pass over a
        // missing folder before it reaches the second.
        return AutostartLoginItems(identifier, program, "quarno Tirel", user, {dir.filePath("empty"), system});
    }
    void writeSystemEntry(const QByteArray& contents) const {
        QDir().mkpath(system + "/autostart");
        QFile file(system + "/autostart/org.quarno.tirel.desktop");
        // A failed assertion here leaves only this helper. The test is marked as failed but its
        // body goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    void writeUserEntry(const QByteArray& contents) const {
        QDir().mkpath(user + "/autostart");
        QFile file(user + "/autostart/org.quarno.tirel.desktop");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    QTemporaryDir dir;
    QString user, system;
};

LoginItems::Result unregisterAndWait(LoginItems& items) {
    // Two optionals are nested: the outer one tells whether the callback has run, the inner one
    // holds the failure reason, with nullopt for success. A timeout therefore returns a reason
    // text and cannot pass for success.
    std::optional<LoginItems::Result> outcome;
    items.unregisterItem([&](LoginItems::Result result) { outcome = result; });
    EXPECT_FALSE(outcome.has_value()) << "unregistering completes on a later turn of the event loop";
    EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 10000));
    return outcome.value_or(QString("no completion"));
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A missing or unreadable file gives the same empty array as an empty one, so existence is
    // checked separately where it matters.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(DesktopEntryExec, QuotesProgramPathsAsLaunchersReadThem) {
    // Two layers of escaping apply. Inside the quotes, a backslash goes before a double quote,
    // backtick, dollar sign or backslash; then the entry's string format doubles each backslash. A
    // dollar sign thus gets two backslashes in front, and a single backslash ends up as four. A
    // real line break or tab needs only the second layer and becomes \n or \t. A percent sign is
    // doubled, or launchers would take %f for a field code.
    const std::pair<QString, QString> cases[] = {
        {"/usr/bin/tirel", R"("/usr/bin/tirel")"},         {"/opt/My Apps/tirel", R"("/opt/My Apps/tirel")"},
        {"/opt/100%/tirel", R"("/opt/100%%/tirel")"},      {"/opt/%f/tirel", R"("/opt/%%f/tirel")"},
        {R"(/opt/a"b/tirel)", R"("/opt/a\\"b/tirel")"},    {"/opt/$HOME/tirel", R"("/opt/\\$HOME/tirel")"},
        {"/opt/`id`/tirel", R"("/opt/\\`id\\`/tirel")"},   {R"(/opt/a\b/tirel)", R"("/opt/a\\\\b/tirel")"},
        {"/opt/it's/tirel", R"("/opt/it's/tirel")"},       {"/opt/line\nbreak/t\tab", R"("/opt/line\nbreak/t\tab")"},
        {"/opt/Ünïcødé/tirel", R"("/opt/Ünïcødé/tirel")"},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(DesktopEntryExec::quotedArgument(path), expected) << path.toStdString();
}

TEST(AutostartLoginItems, RegisterWritesOneCompleteEntryAndStatusFollowsIt) {
    Folders folders;
    // The path has both a space and a percent sign, so the written Exec line shows that
    // registering uses the quoting: 100% is stored as 100%%.
    AutostartLoginItems items = folders.items("org.quarno.tirel", "/opt/My Apps/100%/tirel");
    EXPECT_EQ(items.status(), LoginItemStatus::notRegistered);
    EXPECT_EQ(items.registerItem(), std::nullopt);
    EXPECT_EQ(items.status(), LoginItemStatus::enabled);
    EXPECT_EQ(readFile(folders.user + "/autostart/org.quarno.tirel.desktop"),
              "[Desktop Entry]\nType=Application\nName=quarno Tirel\nExec=\"/opt/My Apps/100%%/tirel\"\n"
              "Terminal=false\nX-GNOME-Autostart-enabled=true\n");
    // Written through a temporary file: nothing else is left in the folder.
    EXPECT_EQ(QDir(folders.user + "/autostart").entryList(QDir::Files | QDir::Hidden),
              QStringList{"org.quarno.tirel.desktop"});

    // Registering twice must succeed and leave the item as removable as before, since the next
    // step expects one unregister to clear it.
    EXPECT_EQ(items.registerItem(), std::nullopt); // again: same single entry
    EXPECT_EQ(unregisterAndWait(items), std::nullopt);
    EXPECT_EQ(items.status(), LoginItemStatus::notRegistered);
    // With no system-wide entry to cover, the file is deleted and not just marked as hidden.
    EXPECT_FALSE(QFile::exists(folders.user + "/autostart/org.quarno.tirel.desktop"));
    EXPECT_EQ(unregisterAndWait(items), std::nullopt); // nothing to remove is no failure
}

// Follows the autostart rules. The user's file replaces a system-wide file of the same name as a
// whole, and an entry is off when its main group says Hidden=true or GNOME's switch says false.
TEST(AutostartLoginItems, StatusReadsTheEntryTheDesktopWouldUse) {
    struct Case {
        const char* name;
        QByteArray user, system;
        LoginItemStatus expected;
    };
    const QByteArray active = "[Desktop Entry]\nType=Application\nExec=tirel\n";
    // An empty array means that no file is written. Spaces around the equals sign are allowed, and
    // Hidden counts only inside [Desktop Entry], so the same key under a [Desktop Action x] group
    // changes nothing. The last user entry has no Exec line, yet it still shadows the active
    // system-wide one.
    const Case cases[] = {
        {"no entry", {}, {}, LoginItemStatus::notRegistered},
        {"ours", active, {}, LoginItemStatus::enabled},
        {"ours hidden", active + "Hidden=true\n", {}, LoginItemStatus::notRegistered},
        {"ours hidden, spaced", active + "Hidden = true\n", {}, LoginItemStatus::notRegistered},
        {"ours hidden=false", active + "Hidden=false\n", {}, LoginItemStatus::enabled},
        {"gnome switch off", active + "X-GNOME-Autostart-enabled=false\n", {}, LoginItemStatus::notRegistered},
        {"hidden only in another group", active + "[Desktop Action x]\nHidden=true\n", {}, LoginItemStatus::enabled},
        {"system-wide only", {}, active, LoginItemStatus::enabled},
        {"ours shadows system-wide", "[Desktop Entry]\nHidden=true\n", active, LoginItemStatus::notRegistered},
    };
    for (const Case& c : cases) {
        // A fresh tree for each case keeps one case's files from deciding the next one's status.
        Folders folders;
        if (!c.user.isEmpty()) folders.writeUserEntry(c.user);
        if (!c.system.isEmpty()) folders.writeSystemEntry(c.system);
        EXPECT_EQ(folders.items().status(), c.expected) << c.name;
    }
}

TEST(AutostartLoginItems, UnregisterHidesASystemWideEntryInsteadOfRemovingIt) {
    Folders folders;
    folders.writeSystemEntry("[Desktop Entry]\nType=Application\nExec=tirel\n");
    AutostartLoginItems items = folders.items();
    ASSERT_EQ(items.status(), LoginItemStatus::enabled);
    EXPECT_EQ(unregisterAndWait(items), std::nullopt);
    EXPECT_EQ(items.status(), LoginItemStatus::notRegistered);
    // Deleting the user's file would not help here, because the system-wide entry would take
    // effect again. A user entry with Hidden=true covers it instead.
    EXPECT_TRUE(readFile(folders.user + "/autostart/org.quarno.tirel.desktop").contains("\nHidden=true\n"));
    // Registering again must replace the hiding entry; otherwise the item would stay off.
    EXPECT_EQ(items.registerItem(), std::nullopt);
    EXPECT_EQ(items.status(), LoginItemStatus::enabled);
}

TEST(AutostartLoginItems, AnUnusableIdentifierIsNotFoundAndNeverNamesAFile) {
    // The identifier becomes a file name, so path separators, a leading dot, spaces and the empty
    // string are refused. The last one ends in a line break, which a pattern anchored with $ can
    // let through.
    for (const char* identifier : {"", "../evil", ".hidden", "org/quarno", "org.quarno tirel", "org.quarno.tirel\n"}) {
        Folders folders;
        AutostartLoginItems items = folders.items(identifier);
        EXPECT_EQ(items.status(), LoginItemStatus::notFound) << identifier;
        EXPECT_TRUE(items.registerItem().has_value()) << identifier;
        // Refusal has to come before any folder is made: the user folder itself must still be
        // absent.
        EXPECT_FALSE(QDir(folders.dir.path()).exists("config")) << identifier;
    }
    EXPECT_TRUE(AutostartLoginItems::isUsableIdentifier("org.quarno.tirel.review"));
}

TEST(AutostartLoginItems, AFailedWriteReportsTheReason) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    Folders folders;
    QDir().mkpath(folders.user + "/autostart");
    // Without write permission on the folder no file can be created in it, temporary or final, so
    // registering has to fail and say why.
    QFile::setPermissions(folders.user + "/autostart", QFile::ReadOwner | QFile::ExeOwner);
    const LoginItems::Result result = folders.items().registerItem();
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->isEmpty());
    // Write permission is given back because deleting files inside a folder needs it, and the
    // temporary tree is removed when the test ends.
    QFile::setPermissions(folders.user + "/autostart", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(AutostartLoginItems, AFileInPlaceOfTheFolderFailsWithAReasonAlsoAsRoot) {
    Folders folders;
    QDir().mkpath(folders.user);
    // A regular file takes the name the folder needs. No permission gets around that, so this
    // failure path is also exercised when the tests run as root.
    QFile blocker(folders.user + "/autostart");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const LoginItems::Result result = folders.items().registerItem();
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->isEmpty());
}
