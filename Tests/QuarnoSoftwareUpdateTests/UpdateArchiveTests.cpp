/*
 * Checks what UpdateArchive accepts and refuses, through three entrances: extract() on archives
 * built in memory, checkTree() on folders already on disk, and linkStaysInside() on bare strings.
 * Extraction and tree tests work in temporary folders of their own, and most go through tables of
 * cases whose expected value is a refusal kind. An empty optional means accepted, so tests compare
 * with nullopt or look into the refusal.
 */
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
using Refused = UpdateArchive::Refusal::Kind;

// The defaults give the ordinary limits and no cancel flag, so a test names only what it varies.
std::optional<UpdateArchive::Refusal> unpack(const QByteArray& bytes, const QString& destination,
                                             const UpdateArchive::Limits& limits = {},
                                             const std::atomic<bool>* cancelled = nullptr) {
    return UpdateArchive::extract(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                  static_cast<std::size_t>(bytes.size()), destination, limits, cancelled);
}

std::optional<UpdateArchive::Refusal> unpack(const TestArchive& archive, const QString& destination) {
    return unpack(archive.bytes(), destination);
}

TEST(UpdateArchive, UnpacksFilesFoldersAndInsideLinks) {
    QTemporaryDir root;
    const QString stage = root.filePath("stage");
    ASSERT_TRUE(QDir().mkdir(stage));
    TestArchive archive;
    // The entry "./" names the destination itself and must be accepted. The last link resolves as
    // bin/libx to bin/lib/libx.so, where bin/lib leads to lib, then lib/libx.so to lib/libx.so.1,
    // a real file.
    archive.add({"./", Kind::folder, {}, 0755})
        .file("Info.json", "{}")
        .file("bin/program", "#!/bin/sh\n", 0755)
        .add({"lib", Kind::folder, {}, 0755})
        .file("lib/libx.so.1", "elf")
        .add({"lib/libx.so", Kind::symlink, "libx.so.1"})
        .add({"bin/lib", Kind::symlink, "../lib"})
        .add({"bin/libx", Kind::symlink, "lib/libx.so"}); // through two links, still inside
    EXPECT_EQ(unpack(archive, stage), std::nullopt);
    // The 0755 mode of the entry has to survive unpacking, or the program could not be started.
    EXPECT_TRUE(QFileInfo(stage + "/bin/program").isExecutable());
    // symLinkTarget() gives an absolute path even for a relative link, hence the comparison with
    // the absolute path of the library file.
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
        // One kind covers both privilege bits: 04755 (setuid) and 02755 (setgid) expect setuidBit.
        Refused kind;
    } cases[] = {
        {"parent path", {"../x", Kind::file, "escaped"}, Refused::pathOutside},
        {"parent path inside", {"bin/../../x", Kind::file, "escaped"}, Refused::pathOutside},
        {"absolute path", {"/tmp/quarno-update-test-absolute", Kind::file, "escaped"}, Refused::pathOutside},
        {"absolute symlink", {"x", Kind::symlink, "/etc/passwd"}, Refused::linkOutside},
        {"escaping symlink", {"bin/x", Kind::symlink, "../../x"}, Refused::linkOutside},
        {"dangling symlink", {"x", Kind::symlink, "missing"}, Refused::linkDangling},
        {"symlink to itself", {"x", Kind::symlink, "x"}, Refused::linkLoop},
        {"hard link", {"x", Kind::hardlink, "Info.json"}, Refused::hardLink},
        {"setuid file", {"x", Kind::file, "run me", 04755}, Refused::setuidBit},
        {"setgid file", {"x", Kind::file, "run me", 02755}, Refused::setuidBit},
        {"character device", {"x", Kind::characterDevice, {}}, Refused::specialFile},
        {"fifo", {"x", Kind::fifo, {}}, Refused::specialFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        // The destination lies two levels below the temporary root, so an escape by one or two
        // levels lands at stage/x or x, still inside the temporary folder where the checks below
        // can find it. For example, bin/../../x would end up at stage/x.
        const QString stage = root.filePath("stage/inner");
        ASSERT_TRUE(QDir().mkpath(stage));
        TestArchive archive;
        // A good file comes first, so the hard link case has an existing target and is refused for
        // being a hard link, not for a missing file.
        archive.file("Info.json", "{}").add(c.entry);
        const auto refusal = unpack(archive, stage);
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->kind, c.kind) << refusal->detail.toStdString();
        // The detail must not give away where on the disk the update was unpacked.
        EXPECT_FALSE(refusal->detail.contains(root.path())) << refusal->detail.toStdString();
        EXPECT_FALSE(QFileInfo::exists(root.filePath("x")));
        EXPECT_FALSE(QFileInfo::exists(root.filePath("stage/x")));
        // exists() follows links, so this looks for a real file or special file called x; a
        // symbolic link of that name may remain after the refusal.
        EXPECT_FALSE(QFileInfo(stage + "/x").exists() && !QFileInfo(stage + "/x").isSymLink());
    }
    // The absolute path case aims outside every temporary folder, so it is looked for once, after
    // all cases.
    EXPECT_FALSE(QFileInfo::exists("/tmp/quarno-update-test-absolute"));
}

// Each kind has a sentence of its own, and none shows a path or the library's words.
TEST(UpdateArchive, ArchivesThatAreNoUpdateAreRefusedEachWithItsOwnSentence) {
    // The archive holds three entries with 4 bytes of content in all. The cpio and zip variants
    // are copies that differ in format alone, so the format is what gets them refused.
    TestArchive good;
    good.file("Info.json", "{}").file("a", "a").file("b", "b");
    const QByteArray whole = good.bytes();
    TestArchive cpio = good;
    cpio.format = TestArchive::Format::cpioGzip;
    TestArchive zip = good;
    zip.format = TestArchive::Format::zip;
    // The limits are an entry count and then a byte count, and each limit case leaves the other
    // one wide: 3 entries against 2, and 4 bytes against 1. In the last case sub/up points to
    // "..", which is the destination itself and so a permitted link; the refusal is for sub/up/x,
    // which would be written through it.
    struct Case {
        const char* name;
        QByteArray bytes;
        UpdateArchive::Limits limits;
        Refused kind;
    } cases[] = {
        {"cut short", whole.left(whole.size() / 2), {}, Refused::damaged},
        {"not an archive", QByteArray(4096, '\x5a'), {}, Refused::wrongFormat},
        {"cpio under gzip", cpio.bytes(), {}, Refused::wrongFormat},
        {"zip", zip.bytes(), {}, Refused::wrongFormat},
        {"too many entries", whole, {2, qint64(1) << 30}, Refused::tooManyEntries},
        {"too large", whole, {100, 1}, Refused::tooLarge},
        {"empty", TestArchive::zeroFilled({}), {}, Refused::empty},
        {"writes through its own link",
         TestArchive()
             .add({"sub", Kind::folder, {}, 0755})
             .add({"sub/up", Kind::symlink, ".."})
             .file("sub/up/x", "x")
             .bytes(),
         {},
         Refused::writesThroughLink},
    };
    QStringList sentences;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        const auto refusal = unpack(c.bytes, root.path(), c.limits);
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->kind, c.kind) << refusal->detail.toStdString();
        EXPECT_FALSE(refusal->detail.contains(root.path())) << refusal->detail.toStdString();
        sentences << refusal->sentence();
    }
    // Walks through the kinds by number, which relies on the enumerators running from 0 without
    // gaps and on cancelled being the last. A kind added after it would go untested.
    for (int kind = 0; kind <= static_cast<int>(Refused::cancelled); ++kind) {
        const QString sentence = UpdateArchive::Refusal{static_cast<Refused>(kind), {}}.sentence();
        EXPECT_TRUE(sentence.startsWith(u"The update ") && sentence.endsWith(u'.')) << sentence.toStdString();
        sentences << sentence;
    }
    sentences.removeDuplicates();
    // The list mixes sentences from real refusals, which may carry a detail, with those made from
    // a bare kind. Fewer distinct ones than kinds means two kinds share a sentence; more would
    // mean that the wording changes with the detail.
    EXPECT_EQ(sentences.size(), static_cast<int>(Refused::cancelled) + 1) << "two kinds share a sentence";
}

TEST(UpdateArchive, StopsWhenCancelled) {
    QTemporaryDir root;
    // The flag is set before the call, so extraction has to notice it before writing its first
    // file; the folder must stay empty.
    const std::atomic<bool> cancelled{true};
    const auto refusal = unpack(TestArchive().file("Info.json", "{}").bytes(), root.path(), {}, &cancelled);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->kind, Refused::cancelled);
    EXPECT_TRUE(QDir(root.path()).isEmpty());
}

TEST(UpdateArchive, TreeCheckFindsWhatAnotherToolLeftBehind) {
    struct Case {
        const char* name;
        // Gets the path of a fresh temporary folder and creates there what the check should find.
        std::function<void(const QString&)> plant;
        // An empty value means the tree must be accepted.
        std::optional<Refused> refused;
    } cases[] = {
        {"plain tree",
         [](const QString& r) {
             QFile f(r + "/a");
             (void)f.open(QIODevice::WriteOnly);
         },
         std::nullopt},
        {"absolute link", [](const QString& r) { (void)::symlink("/etc", QFile::encodeName(r + "/a").constData()); },
         Refused::linkOutside},
        {"escaping link", [](const QString& r) { (void)::symlink("../..", QFile::encodeName(r + "/a").constData()); },
         Refused::linkOutside},
        {"link that leaves through another",
         [](const QString& r) {
             // Read as text, d/up/.. goes down two levels and up one, and seems to stay inside.
             // But d/up leads to the root of the tree, so the following ".." leaves it; the check
             // has to follow links to see this.
             QDir().mkdir(r + "/d");
             (void)::symlink("..", QFile::encodeName(r + "/d/up").constData());
             (void)::symlink("d/up/..", QFile::encodeName(r + "/a").constData());
         },
         Refused::linkOutside},
        {"link chain that stays inside",
         [](const QString& r) {
             // The counterpart to the case above: d/up leads back to the root and d/file goes down
             // again, so passing through a link that points upwards is no reason to refuse.
             QDir().mkdir(r + "/d");
             // The chain needs a real file at its end, otherwise it would count as dangling.
             QFile f(r + "/d/file");
             (void)f.open(QIODevice::WriteOnly);
             (void)::symlink("..", QFile::encodeName(r + "/d/up").constData());
             (void)::symlink("d/up/d/file", QFile::encodeName(r + "/a").constData());
         },
         std::nullopt},
        {"dangling link", [](const QString& r) { (void)::symlink("missing", QFile::encodeName(r + "/a").constData()); },
         Refused::linkDangling},
        {"link loop",
         [](const QString& r) {
             (void)::symlink("b", QFile::encodeName(r + "/a").constData());
             (void)::symlink("a", QFile::encodeName(r + "/b").constData());
         },
         Refused::linkLoop},
        {"fifo", [](const QString& r) { (void)::mkfifo(QFile::encodeName(r + "/a").constData(), 0600); },
         Refused::specialFile},
        {"setuid",
         [](const QString& r) {
             // Opening creates the file with ordinary permissions; the setuid bit is added by
             // chmod afterwards.
             QFile f(r + "/a");
             (void)f.open(QIODevice::WriteOnly);
             (void)::chmod(QFile::encodeName(r + "/a").constData(), 04755);
         },
         Refused::setuidBit},
    };
    for (const Case& c : cases) {
        QTemporaryDir root;
        c.plant(root.path());
        const auto refusal = UpdateArchive::checkTree(root.path());
        // Reduces the refusal to its kind, so that one comparison covers both accepted and refused
        // trees.
        EXPECT_EQ(refusal ? std::optional(refusal->kind) : std::nullopt, c.refused) << c.name;
    }
}

// The rule works on the text of the folder and target, with nothing on disk. Depth starts at the
// folder's level and must not drop below 0 at any step: from a/b, "../../c" goes 2, 1, 0, 1 and
// stays inside, while "../../../c" reaches -1. From a, "../../a/b" is outside too, although its
// later parts go down again.
TEST(UpdateArchive, LinkRuleCountsLevels) {
    struct Case {
        const char* folder;
        const char* target;
        // Depth 0 is the root itself and still inside, so ".." from a passes. An absolute target
        // and an empty one are both refused.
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
