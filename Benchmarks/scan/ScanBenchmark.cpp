// scan-benchmark [--runs N] [--work DIR] [--skip-usr] [--keep] [--projections-only]
//
// Generates a nested tree of about a million entries under DIR (default: a new folder
// in /tmp), then times, warm cache and interleaved, our walk (tirel-scan with the
// entry limit raised to 1,000,000, on one thread and on every core) against `du -sx`, `ncdu -x -o /dev/null`,
// `gdu -n -x -p` and the floor (scan-floor: only list and stat, on one thread and on
// every core) on that tree and on /usr, printing the median wall time and peak memory
// of each. Then it times projections of million-node inventories made in
// memory, then the exchange of scans: exporting a million-node inventory, importing
// the export (and reading it with tirel-scan --import, ncdu -f and gdu -f beside our walk
// of the tree), keeping a summary of it and comparing two million-node scans. The tree
// is removed at the end.

#include "QuarnoStorageCore/StorageExportReader.h"
#include "QuarnoStorageCore/StorageExportWriter.h"
#include "QuarnoStorageCore/StorageInventoryBuilder.h"
#include "QuarnoStorageCore/StorageParallelLister.h"
#include "QuarnoStorageCore/StorageProjection.h"
#include "QuarnoStorageCore/StorageScanComparison.h"
#include "QuarnoStorageCore/StorageScanner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

// Compares programs by spawning them and library calls by timing them in this process. main
// collects the tools, has makeTree write the files, and passes tool lists to compareWalks, which
// gathers a Run from runOnce for each start and prints medians. timeProjections and timeExchange
// need no files: they work on inventories that flatFolder and nestedInventory build in memory. The
// shape constants below are shared by the tree on disk and nestedInventory, so both have the same
// entries. environ is handed on to the spawned programs.
extern char** environ;
using namespace quarno;

namespace {

// 100 × 100 × 97 gives 970,000 files; with 10,000 inner folders, 100 outer ones and the root that
// is 980,101 nodes, just under the limit of 1,000,000 used throughout. The labels "980,101-node"
// and "97 files" in timeExchange are plain text and have to be changed along with these numbers.
constexpr int folders = 100, subfolders = 100, filesPerFolder = 97;

// A negative seconds value marks a program that could not be started. The peak is in kilobytes,
// the unit Linux uses for ru_maxrss.
struct Run {
    double seconds;
    long peakKilobytes;
};

// The first argument is the program itself. The name is more than a label: compareImports picks
// its readers by how it begins.
struct Tool {
    std::string name;
    std::vector<std::string> arguments; // the tree's path is appended
};

// A name with a slash is tested as it stands; others are tried in each PATH folder in turn. With
// "/usr/bin:/bin" and "du", the colon at 8 gives /usr/bin/du, then start becomes 9 and the last
// round tries /bin/du.
bool onPath(const std::string& program) {
    if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::string directories = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= directories.size()) {
        auto end = directories.find(':', start);
        // On the last folder end is npos, and substr cuts the oversized length down to what is
        // left of the string.
        std::string candidate = directories.substr(start, end - start) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

// Runs the tool once with the tree as its last argument and blocks until it ends.
Run runOnce(const Tool& tool, const std::string& tree) {
    std::vector<std::string> words = tool.arguments;
    words.push_back(tree);
    // These pointers lead into the strings of words, so words must not be changed or destroyed
    // before the spawn. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    // With all three streams on /dev/null, no tool waits for input, spends time on a terminal or
    // writes into the printed tables.
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The clock starts after the preparations but before the spawn, so starting the process counts
    // towards the tool's time.
    auto began = std::chrono::steady_clock::now();
    pid_t child = 0;
    int failed = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, with 0 for success.
    if (failed != 0) return {-1.0, 0};
    int status = 0;
    // wait4 reports the usage of this one child. getrusage with RUSAGE_CHILDREN would give the
    // largest peak of all children so far, and a small tool would inherit the figure of a bigger
    // one run before it.
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return {seconds, usage.ru_maxrss};
}

// Sorts its own copy, so the caller's order is kept. The list must not be empty, which main
// ensures by forcing at least one run. For an even count it takes the upper middle: of 1, 2, 3, 4
// it returns 3.
template <typename T>
T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Creates empty files, so walks of this tree measure entries rather than sizes. Folders and files
// that already exist are simply used again, which lets a tree left by --keep serve a later run
// with the same --work.
void makeTree(const std::string& root) {
    std::printf("generating %d × %d × %d files under %s …\n", folders, subfolders, filesPerFolder, root.c_str());
    std::fflush(stdout);
    char name[64];
    for (int a = 0; a < folders; ++a) {
        std::snprintf(name, sizeof name, "%s/d%03d", root.c_str(), a);
        ::mkdir(name, 0755);
        // Working relative to an open folder spares the kernel from resolving the full path for
        // each of the entries below it.
        int outer = ::open(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (int b = 0; b < subfolders; ++b) {
            std::snprintf(name, sizeof name, "e%03d", b);
            ::mkdirat(outer, name, 0755);
            int inner = ::openat(outer, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            for (int c = 0; c < filesPerFolder; ++c) {
                std::snprintf(name, sizeof name, "file-%03d.dat", c);
                int fd = ::openat(inner, name, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
                if (fd >= 0) ::close(fd);
            }
            ::close(inner);
        }
        ::close(outer);
    }
}

// Gives each tool one unmeasured run and then the measured ones. The path may also be a single
// file, as compareImports uses it.
void compareWalks(const std::vector<Tool>& tools, const std::string& tree, int runs) {
    std::printf("\n%s (median of %d, warm cache)\n", tree.c_str(), runs);
    std::vector<std::vector<Run>> results(tools.size());
    for (const auto& tool : tools) runOnce(tool, tree); // warm the caches
    // All tools run once before any runs again, so a slow drift of the machine touches them alike
    // instead of hitting only the last one.
    for (int run = 0; run < runs; ++run)
        for (std::size_t t = 0; t < tools.size(); ++t) results[t].push_back(runOnce(tools[t], tree));
    std::printf("  %-28s %10s %12s\n", "tool", "seconds", "peak MB");
    for (std::size_t t = 0; t < tools.size(); ++t) {
        // Time and memory get separate medians, so a row may join two different runs: (1 s, 300),
        // (2 s, 100) and (3 s, 200) print as 2 s with a peak of 200 KB.
        std::vector<double> seconds;
        std::vector<long> memory;
        for (const auto& r : results[t]) {
            seconds.push_back(r.seconds);
            memory.push_back(r.peakKilobytes);
        }
        std::printf("  %-28s %10.3f %12.1f\n", tools[t].name.c_str(), median(seconds),
                    static_cast<double>(median(memory)) / 1024.0);
    }
}

// There is no warm-up here, so the first call counts as well. What body returns is dropped; a
// caller that needs the result assigns it to a variable outside the lambda.
template <typename F>
double medianMilliseconds(int runs, F&& body) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        auto began = std::chrono::steady_clock::now();
        body();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
    }
    return median(times);
}

// A distinctSizes above 0 draws sizes from 0 up to one less, so 5 gives 0 to 4 and 1 makes every
// file 0 bytes. With 0 the sizes spread below 2^32.
std::shared_ptr<const StorageInventory> flatFolder(std::int64_t files, int distinctSizes) {
    StorageInventoryBuilder builder("/flat", static_cast<std::size_t>(files + 1));
    // The root has no parent and must be appended first, since the files below name it as parent
    // 0.
    builder.append(std::nullopt, "", StorageKind::directory, nullptr);
    std::mt19937_64 random(42);
    char name[32];
    for (std::int64_t i = 0; i < files; ++i) {
        // Names come in random order and can repeat. Each file takes one draw for its name and one
        // for its size whatever distinctSizes is, so with the fixed seed all cases get the same
        // names and differ only in sizes.
        std::snprintf(name, sizeof name, "file-%07lld.dat", static_cast<long long>(random() % 1'000'000));
        auto id = builder.append(0, name, StorageKind::file, nullptr);
        std::uint64_t bytes =
            distinctSizes > 0 ? random() % static_cast<std::uint64_t>(distinctSizes) : random() % (1ull << 32);
        builder.setSizes(id, bytes, bytes);
    }
    return std::make_shared<const StorageInventory>(
        std::move(builder).build(Uuid::random(), {}, {}, StorageScanState::complete, {}, 0));
}

// The synthetic tree as an inventory, without touching the disk.
std::shared_ptr<const StorageInventory> nestedInventory(std::uint64_t seed = 1) {
    StorageInventoryBuilder builder("/nested", 1'000'000);
    builder.append(std::nullopt, "", StorageKind::directory, nullptr);
    std::mt19937_64 random(seed);
    char name[32];
    for (int a = 0; a < folders; ++a) {
        std::snprintf(name, sizeof name, "d%03d", a);
        // The id returned for a folder is the parent of what is appended next, so a folder always
        // goes in before its contents.
        auto outer = builder.append(0, name, StorageKind::directory, nullptr);
        for (int b = 0; b < subfolders; ++b) {
            std::snprintf(name, sizeof name, "e%03d", b);
            auto inner = builder.append(outer, name, StorageKind::directory, nullptr);
            for (int c = 0; c < filesPerFolder; ++c) {
                std::snprintf(name, sizeof name, "file-%03d.dat", c);
                auto id = builder.append(inner, name, StorageKind::file, nullptr);
                // Only the sizes depend on the seed; names and structure are the same for every
                // seed.
                std::uint64_t bytes = random() % 100'000;
                builder.setSizes(id, bytes, bytes);
            }
        }
    }
    return std::make_shared<const StorageInventory>(
        std::move(builder).build(Uuid::random(), {}, {}, StorageScanState::complete, {}, 0));
}

void timeProjections(int runs) {
    std::printf("\nprojections (median of %d)\n", runs);
    auto inventory = nestedInventory();
    std::printf("  %-46s %10.2f ms\n",
                ("focus on the root of " + std::to_string(inventory->nodeCount()) + " nodes").c_str(),
                medianMilliseconds(runs, [&] { inventory->projection(0, StorageMetric::logical, 160, 500, 0); }));
    // A distinctSizes of 0 stands for random sizes, as in flatFolder; offset is the row the
    // projection is asked to start from.
    struct Case {
        const char* name;
        int distinctSizes;
        std::int64_t offset;
    };
    const Case cases[] = {
        {"flat 1,000,000 files, random sizes, row 0", 0, 0},
        {"flat 1,000,000 files, random sizes, row 500,000", 0, 500'000},
        {"flat 1,000,000 files, 5 sizes, row 500,000", 5, 500'000},
        {"flat 1,000,000 files, one size, row 500,000", 1, 500'000},
    };
    // Cases with equal distinctSizes must stay next to each other to share a folder: the four
    // above need three builds. The starting value of -1 matches no case, so the first one always
    // builds.
    std::shared_ptr<const StorageInventory> flat;
    int built = -1;
    for (const auto& c : cases) {
        if (built != c.distinctSizes) {
            flat = flatFolder(1'000'000, c.distinctSizes);
            built = c.distinctSizes;
        }
        std::printf("  %-46s %10.2f ms\n", c.name,
                    medianMilliseconds(runs, [&] { flat->projection(0, StorageMetric::logical, 160, 500, c.offset); }));
    }
}

// Collects the export in memory, which keeps disk speed out of the timing. The chunks are copied
// at once because a string_view does not own its bytes.
std::string exportText(const StorageInventory& inventory) {
    std::string text;
    StorageExportWriter::write(inventory, {"quarno-tirel", "benchmark", 0, {}}, [&](std::string_view bytes) {
        text.append(bytes);
        return true;
    });
    return text;
}

// The steps feed each other: the last timed export is the text that gets imported, and the last
// import is the one whose memory is reported.
void timeExchange(int runs) {
    std::printf("\nexchange of scans (median of %d)\n", runs);
    auto inventory = nestedInventory();
    const double nodes = static_cast<double>(inventory->nodeCount());
    std::string text;
    std::printf("  %-46s %10.2f ms\n", ("export of " + std::to_string(inventory->nodeCount()) + " nodes").c_str(),
                medianMilliseconds(runs, [&] { text = exportText(*inventory); }));
    // Divides by 1e6 for decimal megabytes, while the peak memory in compareWalks is divided by
    // 1024.
    std::printf("  %-46s %10.1f MB\n", "  export size", static_cast<double>(text.size()) / 1e6);
    std::shared_ptr<const StorageInventory> imported;
    std::printf("  %-46s %10.2f ms\n", "import of that export, from memory", medianMilliseconds(runs, [&] {
                    imported = StorageExportReader::read(text, StorageScanOptions(1'000'000, 256, 900)).inventory;
                }));
    // Both figures are divided by the node count of the built inventory, so they compare directly.
    std::printf("  %-46s %10.1f / %.1f bytes\n", "  memory per entry, imported / built",
                static_cast<double>(imported->memoryBytes()) / nodes,
                static_cast<double>(inventory->memoryBytes()) / nodes);

    // Another seed gives the same paths with other sizes, so the comparison deals with changed
    // sizes and not with added or removed entries.
    auto later = nestedInventory(2);
    const StorageScanOptions limits(1'000'000, 256, 900);
    // Made with SIZE_MAX as its budget and kept after the timing, because the comparisons below
    // run against it. The summary with the default budget is only measured.
    std::shared_ptr<const StorageScanSummary> everything;
    std::printf("  %-46s %10.2f ms\n", "summary of every node", medianMilliseconds(runs, [&] {
                    everything = std::make_shared<const StorageScanSummary>(
                        StorageScanSummary::of(*inventory, limits, SIZE_MAX));
                }));
    std::printf("  %-46s %10.1f MB\n", "  its size", static_cast<double>(everything->encoded().size()) / 1e6);
    const StorageScanSummary kept = StorageScanSummary::of(*inventory, limits);
    std::printf("  %-46s %10.1f MB, %zu records%s\n", "  the kept summary (default budget)",
                static_cast<double>(kept.encoded().size()) / 1e6, kept.records().size(),
                kept.includesFiles() ? " with files" : ", folders only");
    std::printf("  %-46s %10.2f ms\n", "comparison of two 980,101-node scans",
                medianMilliseconds(runs, [&] { StorageScanComparison::compare(*later, everything); }));
    // Compared once more outside the timing, since the timed calls drop their results and the next
    // two figures need one.
    auto comparison = StorageScanComparison::compare(*later, everything);
    std::printf("  %-46s %10.1f bytes\n", "  comparison memory per entry",
                static_cast<double>(comparison->memoryBytes()) / nodes);
    std::printf("  %-46s %10.2f ms\n", "growth order of a folder of 97 files",
                medianMilliseconds(runs, [&] { comparison->byGrowth(*later, 3, StorageMetric::logical, 0, 500); }));
}

// Our walk of the tree against reading its export: tirel-scan --import, ncdu -f, gdu -f.
void compareImports(const std::vector<Tool>& walks, const std::string& tree, int runs) {
    // The export lies beside the tree and not inside it, so it adds no entry to the walk, and
    // removing the tree would not delete it. That is why it is unlinked here.
    const std::string file = tree + ".json";
    std::vector<std::string> exporter = {TIREL_SCAN, "--max-entries", "1000000", "--export", file};
    // An untimed run that writes the file the readers need. runOnce appends the tree, which lands
    // after the value of --export.
    runOnce({"export", exporter}, tree);
    // Each reader's arguments end with the option that takes a file, --import or -f, because the
    // path is appended right behind them.
    std::vector<Tool> readers = {{"tirel-scan --import", {TIREL_SCAN, "--max-entries", "1000000", "--import"}}};
    // The walks hold only the peers main found on the PATH, so a matching name also means that the
    // program is installed.
    for (const auto& walk : walks)
        if (walk.name.starts_with("ncdu"))
            readers.push_back({"ncdu -f FILE -o /dev/null", {"ncdu", "--ignore-config", "-o", "/dev/null", "-f"}});
        else if (walk.name.starts_with("gdu"))
            readers.push_back({"gdu -n -p -f FILE", {"gdu", "-n", "-p", "-s", "-f"}});
    compareWalks(readers, file, runs);
    ::unlink(file.c_str());
}

} // namespace

// Returns 2 for a wrong argument and 1 when no temporary folder can be made.
int main(int argc, char** argv) {
    int runs = 5;
    std::string work;
    bool usr = true, keep = false, walks = true;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        // atoi gives 0 for text that is no number, and max turns that into 1, so there is always a
        // run to take a median of. An option missing its value falls through to the usage message.
        if (argument == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else if (argument == "--work" && i + 1 < argc) work = argv[++i];
        else if (argument == "--skip-usr") usr = false;
        else if (argument == "--keep") keep = true;
        else if (argument == "--projections-only") walks = false;
        else {
            std::fprintf(stderr,
                         "usage: scan-benchmark [--runs N] [--work DIR] [--skip-usr] [--keep] [--projections-only]\n");
            return 2;
        }
    }
    const std::string threads = std::to_string(StorageParallelLister::defaultThreads());
    // Without --threads, tirel-scan picks its own number and the label assumes defaultThreads();
    // the floor is told that number outright.
    std::vector<Tool> tools = {{"tirel-scan, 1 thread", {TIREL_SCAN, "--max-entries", "1000000", "--threads", "1"}},
                               {"tirel-scan, " + threads + " threads", {TIREL_SCAN, "--max-entries", "1000000"}},
                               {"floor, 1 thread", {SCAN_FLOOR, "--threads", "1"}},
                               {"floor, " + threads + " threads", {SCAN_FLOOR, "--threads", threads}}};
    const Tool peers[] = {{"du -sx", {"du", "-sx"}},
                          {"ncdu -x -o /dev/null", {"ncdu", "-x", "-o", "/dev/null"}},
                          {"gdu -n -x -p", {"gdu", "-n", "-x", "-p"}}};
    // Absent peers are left out here, as otherwise each would get a row of -1 seconds.
    for (const auto& peer : peers) {
        if (onPath(peer.arguments[0])) tools.push_back(peer);
        else
            std::printf("%s is not installed (apt-get install %s); left out\n", peer.arguments[0].c_str(),
                        peer.arguments[0].c_str());
    }

    // Leaves before any file is written, since the remaining timings live in memory.
    if (!walks) {
        timeProjections(runs);
        timeExchange(runs);
        return 0;
    }
    std::string root;
    if (work.empty()) {
        // mkdtemp writes the final name over the X's, so this has to be a writable array.
        char pattern[] = "/tmp/quarno-scan-benchmark-XXXXXX";
        if (!::mkdtemp(pattern)) return 1;
        root = pattern;
    } else {
        // A fixed name below the given folder, so the removal at the end takes this subfolder and
        // leaves the folder itself.
        root = work + "/quarno-scan-benchmark";
        std::filesystem::create_directories(root);
    }
    makeTree(root);
    compareWalks(tools, root, runs);
    compareImports(tools, root, runs);
    if (usr) compareWalks(tools, "/usr", runs);
    timeProjections(runs);
    timeExchange(runs);
    // With an error_code, a failed removal does not throw and the benchmark still ends with 0.
    if (!keep) {
        std::error_code error;
        std::filesystem::remove_all(root, error);
    }
    return 0;
}
