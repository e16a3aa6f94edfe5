/*
 * Compares the parallel walk with the serial one on a small and a very large folder, in both the
 * inventory produced and the peak heap used. The fixture is built once and shared by all scans;
 * each scan restarts the heap counter, walks, reads the peak and only then checks and describes
 * the result.
 */
#include "QuarnoStorageCore/StorageScanner.h"

#include "HeapHighWater.h"
#include "InventoryChecks.h"
#include "QuarnoStorageTestSupport/FixtureTree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace quarno {
namespace {

using testing::FixtureTree;
namespace HeapHighWater = testing::HeapHighWater;

// Folders of empty files with a few small subfolders among them, made once for the
// whole program: a 300,000-file folder takes seconds to make.
const FixtureTree& largeFolders() {
    // The lambda runs on the first call only, and the static pointer keeps the tree on disk until
    // the program exits.
    static const auto tree = [] {
        auto made = std::make_unique<FixtureTree>();
        for (int files : {1'000, 300'000}) {
            const std::string folder = "f" + std::to_string(files);
            made->folder(folder);
            // Creating files relative to an open folder spares resolving the full path for each of
            // them.
            int directory = ::open(made->path(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (directory < 0) throw std::runtime_error("open " + folder);
            char name[32];
            for (int i = 0; i < files; ++i) {
                // Gives five subfolders per folder: for 1,000 files the step is 200, so i is 7,
                // 207, 407, 607 and 807. With ten files in each, the small folder holds 1,050
                // entries, so even it is cut by the limit of 1,000.
                if (i % (files / 5) == 7) {
                    std::snprintf(name, sizeof name, "sub%07d", i);
                    ::mkdirat(directory, name, 0755);
                    for (int j = 0; j < 10; ++j) made->file(folder + "/" + name + "/x" + std::to_string(j), 3);
                    continue;
                }
                std::snprintf(name, sizeof name, "file%07d", i);
                int fd = ::openat(directory, name, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
                if (fd < 0) throw std::runtime_error("create " + std::string(name));
                ::close(fd);
            }
            ::close(directory);
        }
        return made;
    }();
    return *tree;
}

struct Scan {
    std::string description;
    std::size_t peakBytes;
};

Scan scan(const std::string& root, std::int64_t maxEntries, int threads) {
    StorageScanner scanner;
    scanner.threads = threads;
    // Restarted after the scanner is set up, so the difference below covers the walk and the
    // inventory it returns.
    const std::size_t before = HeapHighWater::restart();
    auto inventory = scanner.scanHere(root, std::nullopt, StorageScanOptions(maxEntries, 128, 900.0),
                                      std::make_shared<StorageCancellation>());
    // Must be read before the checks and describe, whose own vectors and strings would raise the
    // peak.
    const std::size_t peak = HeapHighWater::peak() - before;
    EXPECT_TRUE(testing::keepsInvariants(*inventory));
    return {testing::describe(*inventory), peak};
}

// Memory must follow the entry limit, not the size of the largest folder, and the
// inventory must be the depth-first walk's.
TEST(LargeFolders, ParallelWalkMatchesTheSerialOneWithinTwiceItsMemory) {
    const FixtureTree& tree = largeFolders();
    for (int files : {1'000, 300'000}) {
        // The limit of 250,000 leaves the small folder whole and cuts the large one.
        for (std::int64_t limit : {1'000, 250'000}) {
            SCOPED_TRACE(std::to_string(files) + " files, limit " + std::to_string(limit));
            const std::string folder = tree.path("f" + std::to_string(files));
            const Scan serial = scan(folder, limit, 1);
            // Here 1 thread selects the serial walk and 0 the parallel one.
            const Scan parallel = scan(folder, limit, 0);
            EXPECT_EQ(parallel.description, serial.description);
            EXPECT_LE(parallel.peakBytes, 2 * serial.peakBytes)
                << "serial " << serial.peakBytes << " bytes, parallel " << parallel.peakBytes;
        }
    }
}

} // namespace
} // namespace quarno
