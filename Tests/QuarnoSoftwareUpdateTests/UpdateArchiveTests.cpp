#include "QuarnoPlatform/SoftwareUpdate/UpdateArchive.h"

#include "UpdateTestSupport/TestArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarno {
namespace {

using testing::TestArchive;
using Kind = TestArchive::Kind;

std::optional<QString> unpack(const TestArchive& archive, const QString& destination) {
    const QByteArray bytes = archive.bytes();
    return UpdateArchive::extract(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                  static_cast<std::size_t>(bytes.size()), destination);
}

TEST(UpdateArchive, UnpacksFilesFoldersAndInsideLinks) {
    QTemporaryDir root;
    const QString stage = root.filePath("stage");
    ASSERT_TRUE(QDir().mkdir(stage));
    TestArchive archive;
    archive.add({"./", Kind::folder, {}, 0755})
        .file("Info.json", "{}")
        .file("bin/program", "#!/bin/sh\n", 0755)
        .add({"lib", Kind::folder, {}, 0755})
        .file("lib/libx.so.1", "elf")
        .add({"lib/libx.so", Kind::symlink, "libx.so.1"})
        .add({"bin/lib", Kind::symlink, "../lib"})
        .add({"bin/libx", Kind::symlink, "lib/libx.so"}); // through two links, still inside
    EXPECT_EQ(unpack(archive, stage), std::nullopt);
    EXPECT_TRUE(QFileInfo(stage + "/bin/program").isExecutable());
    EXPECT_EQ(QFileInfo(stage + "/lib/libx.so").symLinkTarget(),
              QFileInfo(stage + "/lib/libx.so.1").absoluteFilePath());
    QFile data(stage + "/lib/libx.so.1");
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    EXPECT_EQ(data.readAll(), "elf");
}

TEST(UpdateArchive, RefusesEntriesThatCouldEscapeOrAreSpecial) {
    struct Case {
        const char* name;
        TestArchive::Entry entry;
    } cases[] = {
        {"parent path", {"../x", Kind::file, "escaped"}},
        {"parent path inside", {"bin/../../x", Kind::file, "escaped"}},
        {"absolute path", {"/tmp/quarno-update-test-absolute", Kind::file, "escaped"}},
        {"absolute symlink", {"x", Kind::symlink, "/etc/passwd"}},
        {"escaping symlink", {"bin/x", Kind::symlink, "../../x"}},
        {"hard link", {"x", Kind::hardlink, "Info.json"}},
        {"setuid file", {"x", Kind::file, "run me", 04755}},
        {"setgid file", {"x", Kind::file, "run me", 02755}},
        {"character device", {"x", Kind::characterDevice, {}}},
        {"fifo", {"x", Kind::fifo, {}}},
    };
    for (const Case& c : cases) {
        QTemporaryDir root;
        const QString stage = root.filePath("stage/inner");
        ASSERT_TRUE(QDir().mkpath(stage));
        TestArchive archive;
        archive.file("Info.json", "{}").add(c.entry);
        EXPECT_TRUE(unpack(archive, stage).has_value()) << c.name;
        EXPECT_FALSE(QFileInfo::exists(root.filePath("x"))) << c.name;
        EXPECT_FALSE(QFileInfo::exists(root.filePath("stage/x"))) << c.name;
        EXPECT_FALSE(QFileInfo(stage + "/x").exists() && !QFileInfo(stage + "/x").isSymLink()) << c.name;
    }
    EXPECT_FALSE(QFileInfo::exists("/tmp/quarno-update-test-absolute"));
}

TEST(UpdateArchive, DoesNotWriteThroughALinkItUnpacked) {
    QTemporaryDir root;
    const QString stage = root.filePath("stage");
    ASSERT_TRUE(QDir().mkpath(stage));
    ASSERT_TRUE(QDir().mkpath(root.filePath("stage/sub")));
    TestArchive archive;
    archive.add({"sub/up", Kind::symlink, ".."}).file("sub/up/Info.json", "overwritten?");
    EXPECT_TRUE(unpack(archive, stage).has_value());
}

TEST(UpdateArchive, RefusesDataThatIsNoArchive) {
    QTemporaryDir root;
    const QByteArray junk(4096, '\x5a');
    EXPECT_TRUE(UpdateArchive::extract(reinterpret_cast<const unsigned char*>(junk.constData()),
                                       static_cast<std::size_t>(junk.size()), root.path()));
}

TEST(UpdateArchive, TreeCheckFindsWhatAnotherToolLeftBehind) {
    struct Case {
        const char* name;
        std::function<void(const QString&)> plant;
        bool refused;
    } cases[] = {
        {"plain tree",
         [](const QString& r) {
             QFile f(r + "/a");
             (void)f.open(QIODevice::WriteOnly);
         },
         false},
        {"absolute link", [](const QString& r) { (void)::symlink("/etc", QFile::encodeName(r + "/a").constData()); },
         true},
        {"escaping link", [](const QString& r) { (void)::symlink("../..", QFile::encodeName(r + "/a").constData()); },
         true},
        {"link that leaves through another",
         [](const QString& r) {
             QDir().mkdir(r + "/d");
             (void)::symlink("..", QFile::encodeName(r + "/d/up").constData());
             (void)::symlink("d/up/..", QFile::encodeName(r + "/a").constData());
         },
         true},
        {"link chain that stays inside",
         [](const QString& r) {
             QDir().mkdir(r + "/d");
             QFile f(r + "/d/file");
             (void)f.open(QIODevice::WriteOnly);
             (void)::symlink("..", QFile::encodeName(r + "/d/up").constData());
             (void)::symlink("d/up/d/file", QFile::encodeName(r + "/a").constData());
         },
         false},
        {"dangling link", [](const QString& r) { (void)::symlink("missing", QFile::encodeName(r + "/a").constData()); },
         true},
        {"link loop", [](const QString& r) { (void)::symlink("a", QFile::encodeName(r + "/a").constData()); }, true},
        {"fifo", [](const QString& r) { (void)::mkfifo(QFile::encodeName(r + "/a").constData(), 0600); }, true},
        {"setuid",
         [](const QString& r) {
             QFile f(r + "/a");
             (void)f.open(QIODevice::WriteOnly);
             (void)::chmod(QFile::encodeName(r + "/a").constData(), 04755);
         },
         true},
    };
    for (const Case& c : cases) {
        QTemporaryDir root;
        c.plant(root.path());
        EXPECT_EQ(UpdateArchive::checkTree(root.path()).has_value(), c.refused) << c.name;
    }
}

TEST(UpdateArchive, LinkRuleCountsLevels) {
    struct Case {
        const char* folder;
        const char* target;
        bool inside;
    } cases[] = {
        {"", "a", true},          {"", "./a", true},         {"", "..", false},
        {"", "../a", false},      {"a", "..", true},         {"a", "../b", true},
        {"a", "../..", false},    {"a/b", "../../c", true},  {"a/b", "../../../c", false},
        {"a", "b/../../c", true}, {"a", "../../a/b", false}, {"", "/a", false},
        {"", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpdateArchive::linkStaysInside(QString::fromLatin1(c.folder), QString::fromLatin1(c.target)),
                  c.inside)
            << c.folder << " -> " << c.target;
}

} // namespace
} // namespace quarno
