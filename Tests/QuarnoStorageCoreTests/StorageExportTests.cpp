/*
 * Checks the JSON export of a storage inventory in both directions: inventories are written, read
 * back and compared, and hand-written texts show what the reader accepts, how it counts and where
 * it reports an error. exported() and imported() carry an inventory to text and back, and
 * imported() also checks the invariants of what it gets. Comparisons mostly use the text of
 * describe(), which lists the nodes, then the issues, then the state; withoutIssues() and
 * sortedNodes() drop what two listings may rightly differ in. The last test runs ncdu and gdu in a
 * child process and compares their results with ours.
 */
#include "QuarnoStorageCore/StorageExportReader.h"
#include "QuarnoStorageCore/StorageExportWriter.h"
#include "QuarnoStorageCore/StorageScanner.h"

#include "ChildProcess.h"
#include "InventoryChecks.h"
#include "QuarnoStorageTestSupport/FixtureTree.h"
#include "QuarnoStorageTestSupport/TestInventory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

namespace quarno {
namespace {

using testing::describe;
using testing::FixtureTree;
using ::testing::HasSubstr;
using testing::keepsInvariants;
using Reason = StorageExportError::Reason;

// The highest values StorageScanOptions keeps (2'000'000 entries clamp to 1'000'000), so the small
// trees here do not run into a limit by accident. Tests of the limits pass their own options.
StorageScanOptions generous() { return StorageScanOptions(1'000'000, 256, 900.0); }

// The writer delivers its text in pieces, so the sink appends each one and returns true for
// success. A caller that passes {} gets empty metadata, not the default argument; that matters
// where the bytes are compared with those of writeFile().
std::string exported(const StorageInventory& inventory, StorageExportMetadata metadata = {"quarno-tirel", "1", 1, {}}) {
    std::string text;
    EXPECT_TRUE(StorageExportWriter::write(inventory, metadata, [&](std::string_view bytes) {
        text.append(bytes);
        return true;
    }));
    return text;
}

// For text that is expected to be good. An error is recorded with its description and the whole
// text but does not end the test; the result is then null, so callers need ASSERT_TRUE before they
// dereference it.
std::shared_ptr<const StorageInventory> imported(std::string_view text,
                                                 const StorageScanOptions& options = generous()) {
    StorageExportReader::Result result = StorageExportReader::read(text, options);
    EXPECT_FALSE(result.error) << (result.error ? result.error->description() : "") << "\n" << text;
    if (!result.inventory) return nullptr;
    EXPECT_TRUE(result.inventory->isImported());
    EXPECT_TRUE(keepsInvariants(*result.inventory));
    return result.inventory;
}

// Binary mode keeps the bytes as they are, since names in these files may not be valid UTF-8. A
// file that cannot be opened gives an empty string, so the failure shows only in what the caller
// does with the text.
std::string read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// An issue line starts with "! ". The root's line starts with a space, because its path is empty
// in the description, and is kept like the other nodes.
std::string withoutIssues(const std::string& described) {
    std::istringstream text(described);
    std::string kept;
    for (std::string line; std::getline(text, line);)
        if (!line.starts_with("! ")) kept += line + "\n";
    return kept;
}

// The description without its issue lines and state, with the lines sorted: what two
// programs listing one tree in different orders agree on.
std::string sortedNodes(const StorageInventory& inventory) {
    std::istringstream text(describe(inventory));
    std::vector<std::string> lines;
    // A line break in a name splits its node's line in two: "new\nline" gives "new", which has no
    // space and is dropped, and "line file 11 ...", which is kept. Both sides of a comparison lose
    // the same half.
    for (std::string line; std::getline(text, line);)
        if (!line.empty() && line[0] != '!' && line.find(' ') != std::string::npos) lines.push_back(line);
    // This has to come before the sort, while the state is still last. It holds a space, as in
    // "complete 0", so the filter above lets it through.
    lines.pop_back(); // the state line
    std::sort(lines.begin(), lines.end());
    std::string joined;
    for (const auto& line : lines) joined += line + "\n";
    return joined;
}

TEST(StorageExport, AScanReadBackDescribesTheSameTree) {
    FixtureTree tree;
    tree.folder("docs");
    tree.file("docs/a.txt", 1000);
    // One file gets three names, two in one folder and one in another. Its 1000 bytes count once,
    // so comparing the descriptions also checks that the same name carries them after reading.
    tree.hardLink("docs/again.txt", "docs/a.txt");
    tree.folder("other");
    tree.hardLink("other/third.txt", "docs/a.txt");
    // The line break, the quotes, the backslash and the tab all need an escape in JSON. The
    // escapes are checked in the text, and the name itself through the descriptions.
    tree.file("line\nbreak \"quoted\" back\\slash\ttab", 7);
    tree.symlink("link", "docs");
    tree.folder("Tool.app");
    tree.file("Tool.app/binary", 300);
    tree.folder("empty");
    ::mkfifo(tree.path("pipe").c_str(), 0644);
    auto scanned = StorageScanner().scanHere(tree.root(), std::nullopt, generous(), nullptr);

    const std::string text = exported(*scanned, {"quarno-tirel", "1.0", 1798970000, "build-host"});
    EXPECT_THAT(text, ::testing::StartsWith("[1,2,{\"progname\":\"quarno-tirel\""));
    EXPECT_THAT(text, HasSubstr("\"name\":\"line\\nbreak \\\"quoted\\\" back\\\\slash\\ttab\""));
    auto again = imported(text);
    ASSERT_TRUE(again);
    EXPECT_EQ(describe(*again), describe(*scanned));
    // The root's name in the export is its whole path, while the items below carry only their own
    // names; the other paths are joined from these.
    EXPECT_EQ(again->url(0), tree.root());
    StorageExportReader::Result result = StorageExportReader::read(text, generous());
    EXPECT_EQ(result.metadata.host, "build-host");
    EXPECT_EQ(result.metadata.timestamp, 1798970000);
    // Nothing of an imported scan is looked up on this machine, though the paths exist.
    EXPECT_FALSE(again->stillMatches(again->node(1)));
}

TEST(StorageExport, NamesAreBytes) {
    testing::TestInventory built("/srv/data");
    // The second name is not valid UTF-8, and the third and last hold control characters. All must
    // come back byte for byte, not replaced or cleaned up.
    const std::string names[] = {"caf\xc3\xa9", "bad\xff\xfename", "control\x01\x1f", "emoji \xf0\x9f\x93\x81", "\x7f"};
    for (const std::string& name : names) built.file(0, name, 10);
    auto inventory = built.build();
    auto again = imported(exported(*inventory));
    ASSERT_TRUE(again);
    ASSERT_EQ(again->nodeCount(), 6);
    // Ids follow the order in which nodes were added and the root is 0, so names[0] belongs to id
    // 1. Five files of 10 bytes give the root its 50.
    for (std::int64_t id = 1; id < 6; ++id) EXPECT_EQ(again->name(id), names[id - 1]);
    EXPECT_EQ(again->root().logicalBytes, 50u);
}

// What other programs write, and what we make of it.
TEST(StorageExport, ReadsTheFieldsOtherProgramsWrite) {
    // In the format a folder is an array whose first object describes the folder and whose other
    // elements are its children; a plain object is an item without children. In the expected text
    // a node line holds path, kind, logical bytes and allocated bytes, then "elsewhere" for a hard
    // link counted under another name or "incomplete". The last line is the state with the number
    // of issues.
    struct Case {
        const char* what;
        std::string json;
        std::string described;
    };
    // In the first case the root has 5 + 3 = 8 logical bytes: the 4096 of "/r" and "d" are left
    // out. An item marked notreg is taken for a link if it has a size ("l") and for something else
    // if not ("p"). In the second case "d/b" inherits dev 7 and repeats inode 5, so it adds
    // nothing; "m/c" is on dev 8 and "u" has no link mark, so both count: 9 + 9 + 9 = 27.
    const Case cases[] = {
        {"folders' own sizes are not counted; sizes of files and links are",
         R"([1,2,{},[{"name":"/r","asize":4096,"dsize":4096},{"name":"f","asize":5,"dsize":4096},
            [{"name":"d","asize":4096},{"name":"l","asize":3,"notreg":true}],{"name":"p","notreg":true}]])",
         " directory 8 4096\nf file 5 4096\nd directory 3 0\nd/l symbolicLink 3 0\np other 0 0\ncomplete 0\n"},
        {"hard links count once per (dev, ino); dev is inherited; an item without the mark is counted",
         R"([1,2,{},[{"name":"/r","dev":7},{"name":"a","asize":9,"ino":5,"hlnkc":true},
            [{"name":"d"},{"name":"b","asize":9,"ino":5,"nlink":2}],[{"name":"m","dev":8},{"name":"c","asize":9,"ino":5,"hlnkc":true}],
            {"name":"u","asize":9,"ino":5}]])",
         " directory 27 0\na file 9 0\nd directory 0 0\nd/b file 0 0 elsewhere\nm directory 9 0\nm/c file 9 0\n"
         "u file 9 0\ncomplete 0\n"},
        {"read errors, exclusions and a mode",
         R"([1,1,{"progname":"ncdu"},[{"name":"/r"},[{"name":"x","read_error":true},{"name":"y","asize":1}],
            {"name":"gone","read_error":true},[{"name":"mnt","excluded":"othfs"}],{"name":"skip","excluded":"pattern"},
            {"name":"k","asize":2,"notreg":true,"mode":4480}]])",
         " directory 1 0 incomplete\nx directory 1 0 incomplete\nx/y file 1 0\ngone unavailable 0 0 incomplete\n"
         "mnt directory 0 0 incomplete\nskip file 0 0 incomplete\nk other 0 0\n! x unreadable\n! gone unreadable\n"
         "! mnt otherVolume\n! skip excluded\npartial 4\n"},
        {"escapes, unknown keys and later additions to the format",
         R"( [1, 9999, {"progname":"x","extra":[1,{"a":[true,null]}]},
            [{"name":"\/r\u00e9","uid":0,"future":{"k":-1.5e3}},{"name":"\ud83d\udcc1\ud800x\udc00","asize":1}],
            {"later":"part"} ] )"
         "\n",
         " directory 1 0\n\xf0\x9f\x93\x81\xef\xbf\xbdx\xef\xbf\xbd file 1 0\ncomplete 0\n"},
        {"a package by its name", R"([1,2,{},[{"name":"/"},[{"name":"Mail.app"},{"name":"bin","asize":4}]]])",
         " directory 4 0\nMail.app package 4 0\nMail.app/bin file 4 0\ncomplete 0\n"},
    };
    // In the third case "k" has a size as well, but its mode outweighs the guess that it is a
    // link, so it becomes "other" with 0 bytes. The two read errors and two exclusions make
    // "partial 4". In the fourth, a surrogate pair becomes one character, while each lone
    // surrogate becomes U+FFFD. Unknown keys are skipped at every level, even a whole object
    // without a name after the tree's root has been opened.
    for (const Case& c : cases) {
        auto inventory = imported(c.json);
        ASSERT_TRUE(inventory) << c.what;
        EXPECT_EQ(describe(*inventory), c.described) << c.what;
    }
    // Times no date can hold are unknown, not wrapped around (found by fuzzing).
    auto result =
        StorageExportReader::read(R"([1,2,{"timestamp":9871980403},[{"name":"/","mtime":-99999999999}]])", generous());
    ASSERT_TRUE(result.inventory);
    EXPECT_FALSE(result.metadata.timestamp);
    EXPECT_EQ(result.inventory->modifiedSeconds(0), 0);
}

TEST(StorageExport, BadFilesGetOneAnswerWithThePosition) {
    // The offset counts bytes from the start of the text. For a text that ends too early it is the
    // length of the text.
    struct Case {
        std::string json;
        Reason reason;
        std::uint64_t offset;
    };
    const std::string head = R"([1,2,{},[{"name":"/r"},)"; // 23 bytes
    // A bad name is reported at the opening quote of its value: 23 bytes of head plus 8 for
    // {"name": give 31. A bad number is reported at the first byte that cannot belong to it: the
    // minus at 43, the point of 1.5 at 44, and for 18446744073709551616, which is 2^64, the
    // twentieth digit at 62. A missing name shows only when the object closes, so the position is
    // just past the brace, 23 + 11 = 34. The root's name may hold slashes, but no other name may.
    const Case cases[] = {
        {"", Reason::truncated, 0},
        {"{\"a\":1}", Reason::notExport, 0},
        {"[\"x\"]", Reason::notExport, 1},
        {"[2,0,{},[{\"name\":\"/\"}]]", Reason::version, 1},
        {"[1,10001,{},[{\"name\":\"/\"}]]", Reason::version, 1},
        {head, Reason::truncated, 23},
        {head + R"({"name":"a","asize":1)", Reason::truncated, 44},
        {head + R"({"name":"unterminated)", Reason::truncated, 44},
        {head + R"({"name":"a"}]])" + "x", Reason::malformed, 37},
        {head + R"({"name":"a"} {"name":"b"}]])", Reason::malformed, 36},
        {head + R"({"asize":1}]])", Reason::malformed, 34},
        {head + "{\"name\":\"tab\there\"}]]", Reason::malformed, 35},
        {head + R"({"name":"bad\q"}]])", Reason::malformed, 36},
        {head + R"({"name":"a","asize":tru}]])", Reason::malformed, 43},
        {head + R"({"name":"a","asize":-1}]])", Reason::badNumber, 43},
        {head + R"({"name":"a","asize":1.5}]])", Reason::badNumber, 44},
        {head + R"({"name":"a","dsize":18446744073709551616}]])", Reason::badNumber, 62},
        {head + R"({"name":"a","ino":1e9}]])", Reason::badNumber, 42},
        {head + R"({"name":""}]])", Reason::badName, 31},
        {head + R"({"name":"a/b"}]])", Reason::badName, 31},
        {head + R"({"name":".."}]])", Reason::badName, 31},
        {head + R"({"name":"a\u0000b"}]])", Reason::badName, 31},
        {head + R"({"name":")" + std::string(4097, 'n') + R"("}]])", Reason::badName, 31},
        {R"([1,2,{},[{"name":""}]])", Reason::badName, 17},
        {R"([1,2,{},{"name":"/r"}])", Reason::malformed, 8},
        {R"([1,2,{"x":)" + std::string(65, '[') + std::string(65, ']') + "},[{\"name\":\"/\"}]]", Reason::tooDeep, 74},
        {head + std::string(70'000, '['), Reason::malformed, 23 + 70'000 - 69'999},
    };
    // In the nesting case the brackets begin at byte 10, so the 65th, at byte 74, is the one
    // refused. The 70'000 brackets of the last case never get that deep: a folder's array must
    // begin with an object, so the second bracket, at byte 24, is already malformed.
    for (const Case& c : cases) {
        StorageExportReader::Result result = StorageExportReader::read(c.json, generous());
        // Some inputs are thousands of bytes long, so messages show only the first 80.
        ASSERT_TRUE(result.error) << c.json.substr(0, 80);
        EXPECT_EQ(result.error->reason, c.reason) << c.json.substr(0, 80) << " " << result.error->description();
        EXPECT_EQ(result.error->offset, c.offset) << c.json.substr(0, 80) << " " << result.error->description();
        // An error comes without an inventory, so a caller cannot take the part read so far for a
        // whole tree.
        EXPECT_FALSE(result.inventory);
    }
}

TEST(StorageExport, DeepNestingIsRefusedWithoutRecursion) {
    std::string deep = "[1,2,{},[{\"name\":\"/r\"}";
    // The folders are never closed. A reader that went past the limit would reach the end of the
    // text and answer truncated, so tooDeep shows that it stopped on the way.
    for (std::size_t i = 0; i < StorageExportReader::maxNesting + 5; ++i) deep += ",[{\"name\":\"d\"}";
    StorageExportReader::Result result = StorageExportReader::read(deep, generous());
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->reason, Reason::tooDeep);
}

TEST(StorageExport, TheLimitsOfAScanApply) {
    const std::string json = R"([1,2,{},[{"name":"/r"},[{"name":"a"},[{"name":"b"},{"name":"deep","asize":1}],
        {"name":"x","asize":2}],{"name":"y","asize":4},{"name":"z","asize":8}]])";
    // The root counts as an entry, so "/r", "a" and "b" use up the three. The limit is met at
    // "deep" inside "a/b", which is why the issue names that folder and why it and both folders
    // above it are incomplete.
    auto inventory = imported(json, StorageScanOptions(3, 256, 900));
    ASSERT_TRUE(inventory);
    EXPECT_EQ(describe(*inventory),
              " directory 0 0 incomplete\na directory 0 0 incomplete\na/b directory 0 0 "
              "incomplete\n! a/b entryLimit\nlimited 1\n");
    // Below the depth limit folders are listed, not entered, and what they hold is still checked.
    inventory = imported(json, StorageScanOptions(100, 0, 900));
    ASSERT_TRUE(inventory);
    EXPECT_EQ(describe(*inventory),
              " directory 12 0 incomplete\na directory 0 0 incomplete\ny file 4 0\nz file 8 0\n"
              "! a depthLimit\npartial 1\n");
    // "x/y" lies in a folder that is not entered, yet its name still makes the whole file bad.
    StorageExportReader::Result broken = StorageExportReader::read(
        R"([1,2,{},[{"name":"/r"},[{"name":"a"},[{"name":"b"},{"name":"x/y"}]]]])", StorageScanOptions(100, 0, 900));
    ASSERT_TRUE(broken.error);
    EXPECT_EQ(broken.error->reason, Reason::badName);
}

TEST(StorageExport, ReportsProgressWhileItReads) {
    std::string json = R"([1,2,{},[{"name":"/r"})";
    for (int i = 0; i < 10'000; ++i) json += ",{\"name\":\"f" + std::to_string(i) + "\",\"asize\":3}";
    json += "]]";
    std::vector<StorageProgress> reports;
    const auto result = StorageExportReader::read(
        [&json](char* buffer, std::size_t capacity) -> std::ptrdiff_t {
            // Hands out the front of the text and removes it, so json is empty afterwards. At the
            // end n is 0, which tells the reader that nothing follows.
            const std::size_t n = std::min(capacity, json.size());
            std::memcpy(buffer, json.data(), n);
            json.erase(0, n);
            return static_cast<std::ptrdiff_t>(n);
        },
        generous(), nullptr, nullptr, [&](const StorageProgress& progress) { reports.push_back(progress); });
    ASSERT_TRUE(result.inventory);
    // The first report comes at 4097 entries, the root and 4096 files. The second covers 8192
    // files of 3 bytes, 24'576 in all. 10'000 files do not reach a third step of that size.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].entries, 4097);
    EXPECT_EQ(reports[1].logicalBytes, 3u * 8192);
}

TEST(StorageExport, AMissingFileIsUnreadable) {
    StorageExportReader::Result result = StorageExportReader::readFile("/nonexistent/scan.json", generous());
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->reason, Reason::unreadable);
    // An error from the system carries the system's own words in brackets; the one built by hand
    // below has no such cause and gets the plain sentence.
    EXPECT_EQ(result.error->description(), "The file could not be read (No such file or directory) at byte 0.");
    EXPECT_EQ((StorageExportError{Reason::badNumber, 43}).description(),
              "The export file holds a size or count that is negative, fractional or too large at byte 43.");
}

TEST(StorageExport, WritesAFileOnlyOnceComplete) {
    FixtureTree tree;
    testing::TestInventory built("/srv");
    built.file(0, "a", 3);
    auto inventory = built.build();
    const std::string target = tree.path("scan.json");
    ASSERT_TRUE(StorageExportWriter::writeFile(*inventory, {}, target));
    // Both calls pass empty metadata, so file and text must agree byte for byte.
    EXPECT_EQ(read(target), exported(*inventory, {}));
    EXPECT_FALSE(StorageExportWriter::writeFile(*inventory, {}, tree.path("missing/scan.json")));
    // errno must still hold the cause when writeFile() returns, and it is checked before another
    // call can change it.
    EXPECT_EQ(errno, ENOENT);
}

// The tools themselves, on a tree with hard links, an unreadable folder, odd names and a
// mount, run without root in a mount namespace of their own.
TEST(StorageExport, RoundTripsThroughNcduAndGdu) {
    if (!testing::hasProgram("ncdu") || !testing::hasProgram("gdu"))
        GTEST_SKIP() << "ncdu and gdu are not installed (scripts/packages.txt lists them)";
    FixtureTree tree;
    tree.folder("data");
    tree.folder("data/docs");
    tree.file("data/docs/a.bin", 5000);
    tree.hardLink("data/docs/b.bin", "data/docs/a.bin");
    tree.folder("data/more");
    tree.hardLink("data/more/c.bin", "data/docs/a.bin");
    tree.file("data/new\nline", 11);
    // The literal is split because "b" is a hexadecimal digit: in one piece, \xff would swallow
    // the "b" of "byte".
    tree.file(
        "data/bad\xff"
        "byte",
        13);
    tree.folder("data/closed");
    tree.file("data/closed/secret", 17);
    tree.folder("data/memory");
    // The child gives up its privileges before the tools run, so the folder for their results is
    // opened to every user. "closed" loses its permissions only after the file inside it has been
    // made.
    tree.folder("out");
    ::chmod(tree.path("out").c_str(), 0777);
    ::chmod(tree.path("data/closed").c_str(), 0000);
    const std::string root = tree.path("data");
    const std::string out = tree.path("out") + "/";

    // Runs in a child because the new mount namespace and the dropped privileges would otherwise
    // stay with the test process. The outcome comes back as text: "SKIP", a description that
    // starts with "ours", or a message that fails the check on that start.
    std::string result = testing::inChild([&]() -> std::string {
        // Making all mounts private keeps the tmpfs below from spreading to the namespace the
        // child came from. Mounting needs privileges, so this comes before dropPrivileges(); the
        // scans come after it, since root could read "closed" in spite of its mode.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("quarno", (root + "/memory").c_str(), "tmpfs", 0, "size=1m") != 0)
            return "SKIP";
        if (FILE* file = std::fopen((root + "/memory/inside").c_str(), "w")) std::fclose(file);
        if (!testing::dropPrivileges()) return "SKIP";
        ::setenv("HOME", out.c_str(), 1);
        std::string text;
        auto ours = StorageScanner().scanHere(root, std::nullopt, generous(), nullptr);
        if (!StorageExportWriter::writeFile(*ours, {"quarno-tirel", "1", 1, {}}, out + "ours.json")) return "no export";
        text += "ours\n" + describe(*ours);
        for (const auto& [name, arguments] : std::vector<std::pair<std::string, std::vector<std::string>>>{
                 {"ncdu.json", {"ncdu", "--ignore-config", "-x", "-o", out + "ncdu.json", root}},
                 {"gdu.json", {"gdu", "-x", "-n", "-p", "-o", out + "gdu.json", root}},
                 {"ncdu-ours.json", {"ncdu", "--ignore-config", "-f", out + "ours.json", "-o", "-"}},
                 {"gdu-apparent", {"gdu", "-f", out + "ours.json", "-n", "-p", "-s", "-a", "--no-prefix"}},
                 {"gdu-disk", {"gdu", "-f", out + "ours.json", "-n", "-p", "-s", "--no-prefix"}}}) {
            // The first two programs scan the tree and write their export through -o, so their
            // output is thrown away. The other three read our export, and their output is itself
            // the result, kept under the given name.
            const bool toFile = name == "ncdu.json" || name == "gdu.json";
            int status = testing::runProgram(arguments, toFile ? "/dev/null" : out + name);
            if (status != 0) return arguments[0] + " failed: " + std::to_string(status);
        }
        return text;
    });
    if (result == "SKIP") GTEST_SKIP() << "needs a private mount namespace and a user to drop to";
    ASSERT_THAT(result, ::testing::StartsWith("ours\n"));
    // Read in the parent, from the file the child wrote. substr(5) below cuts off "ours\n".
    auto ours = imported(read(out + "ours.json"));
    ASSERT_TRUE(ours);
    // The format says only that an item could not be read, not why.
    EXPECT_EQ(withoutIssues(describe(*ours)), withoutIssues(result.substr(5)));
    EXPECT_THAT(result, HasSubstr("! closed permission\n"));
    EXPECT_THAT(describe(*ours), HasSubstr("! closed unreadable\n"));
    EXPECT_THAT(result, HasSubstr("! memory otherVolume\n"));

    // ncdu's own scan reads as ours does, but for what it cannot know: why a folder was
    // unreadable, a name that is not UTF-8 (which our walk skips), and its folder sizes.
    auto ncdu = imported(read(out + "ncdu.json"));
    ASSERT_TRUE(ncdu);
    // Our total is 5000 + 11 = 5011, with the three hard links counted once. ncdu also lists the
    // 13-byte file whose name is not UTF-8, hence 5024 and one node more.
    EXPECT_EQ(ncdu->root().logicalBytes, ours->root().logicalBytes + 13);
    std::string ncduNodes = sortedNodes(*ncdu);
    EXPECT_THAT(ncduNodes, HasSubstr("bad\xff"
                                     "byte file 13 "));
    EXPECT_THAT(ncduNodes, HasSubstr("line file 11 "));
    EXPECT_THAT(describe(*ncdu), HasSubstr("! closed unreadable\n"));
    EXPECT_THAT(describe(*ncdu), HasSubstr("! memory otherVolume\n"));
    EXPECT_EQ(ncdu->nodeCount(), ours->nodeCount() + 1);

    // gdu writes invalid bytes as U+FFFD, leaves out the mount and marks only the later links.
    auto gdu = imported(read(out + "gdu.json"));
    ASSERT_TRUE(gdu);
    EXPECT_THAT(sortedNodes(*gdu), HasSubstr("bad\xef\xbf\xbd"
                                             "byte file 13 "));
    EXPECT_THAT(sortedNodes(*gdu), ::testing::Not(HasSubstr("memory")));

    // Our export, read by ncdu and written again, is the same tree; gdu shows our total
    // plus the 4096 bytes it gives every folder.
    auto ncduOfOurs = imported(read(out + "ncdu-ours.json"));
    ASSERT_TRUE(ncduOfOurs);
    EXPECT_EQ(sortedNodes(*ncduOfOurs), sortedNodes(*ours));
    std::int64_t folders = 0;
    // The comparison adds 1 for each directory, the root included. Five of them would put gdu's
    // totals 5 * 4096 = 20'480 bytes above ours.
    for (std::int64_t id = 0; id < ours->nodeCount(); ++id) folders += ours->kind(id) == StorageKind::directory;
    const auto gduTotal = [&](const std::string& name) { return std::stoull(read(out + name)); };
    EXPECT_EQ(gduTotal("gdu-apparent"), ours->root().logicalBytes + 4096 * static_cast<std::uint64_t>(folders));
    EXPECT_EQ(gduTotal("gdu-disk"), ours->root().allocatedBytes + 4096 * static_cast<std::uint64_t>(folders));
}

} // namespace
} // namespace quarno
