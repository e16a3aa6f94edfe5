// What the disk map leaves behind: the app's shell as it runs (the real collector, the
// tray, a temporary home), measured from /proc/self/smaps_rollup before the disk map
// opens, after each of two scans of a folder (/usr by default) and after its window
// closed. Prints resident, proportional and anonymous memory in MiB per phase.
// Run it under scripts/gui-session.
//
//   DiskMapMemoryBenchmark [--folder PATH] [--scans N] [--arenas N] [--large-blocks BYTES]
//
// --arenas caps the malloc arenas as the app does (4); --large-blocks gives blocks of at least
// BYTES pages of their own as the app does (262144); 0 keeps the C library's default for either.

#include "QuarnoPlatform/FreedMemory.h"
#include "QuarnoStorageUI/StorageMapModel.h"
#include "QuarnoTirel/Shell/TirelCollectorSampler.h"
#include "QuarnoTirel/Shell/TirelDelegate.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Memory {
    double rss = 0, pss = 0, anonymous = 0;
};

Memory measure() {
    Memory memory;
    QFile file(QStringLiteral("/proc/self/smaps_rollup"));
    if (!file.open(QIODevice::ReadOnly)) return memory;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2) continue;
        const double mib = fields[1].toDouble() / 1024.0;
        if (fields[0] == "Rss:") memory.rss = mib;
        else if (fields[0] == "Pss:") memory.pss = mib;
        else if (fields[0] == "Anonymous:") memory.anonymous = mib;
    }
    return memory;
}

void report(const char* phase, const Memory& memory) {
    std::printf("%-22s rss %7.1f MiB  pss %7.1f MiB  anon %7.1f MiB\n", phase, memory.rss, memory.pss,
                memory.anonymous);
    std::fflush(stdout);
}

void settle(int milliseconds) { QTest::qWait(milliseconds); }

} // namespace

int main(int argc, char** argv) {
    std::string folder = "/usr";
    int scans = 2;
    int arenas = 4;
    int largeBlocks = 256 * 1024;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--folder") == 0) folder = argv[i + 1];
        else if (std::strcmp(argv[i], "--scans") == 0) scans = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--arenas") == 0) arenas = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--large-blocks") == 0) largeBlocks = std::atoi(argv[i + 1]);
    }
    quarno::FreedMemory::limitArenas(arenas);
    quarno::FreedMemory::keepLargeBlocksApart(largeBlocks);

    QTemporaryDir home;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        qputenv(name, QDir(home.path()).filePath(QString::fromLatin1(name)).toUtf8());
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    auto delegate = std::make_unique<quarno::TirelDelegate>(
        quarno::TirelDelegate::standard(quarno::TirelCollectorSampler::createDefault()));
    delegate->applicationDidFinishLaunching();
    std::printf("arenas %s, large blocks from %s bytes, folder %s\n",
                arenas > 0 ? std::to_string(arenas).c_str() : "default",
                largeBlocks > 0 ? std::to_string(largeBlocks).c_str() : "the default", folder.c_str());
    settle(8000);
    report("before the disk map", measure());

    delegate->showStorage();
    quarno::StorageMapModel& model = delegate->storageModel();
    settle(1000);
    report("disk map open", measure());
    std::vector<std::weak_ptr<const quarno::StorageInventory>> scanned;
    for (int scan = 1; scan <= scans; ++scan) {
        QElapsedTimer timer;
        timer.start();
        model.scan(folder);
        if (!QTest::qWaitFor([&] { return !model.isScanning() && !model.isProjecting() && model.projection(); },
                             240'000))
            std::printf("scan %d did not finish in time\n", scan);
        settle(1000);
        const std::string phase = "after scan " + std::to_string(scan);
        report(phase.c_str(), measure());
        std::printf("%-22s %lld ms, %lld items\n", "", static_cast<long long>(timer.elapsed()),
                    static_cast<long long>(model.inventory() ? model.inventory()->nodeCount() : 0));
        scanned.push_back(model.inventory());
    }
    delegate->storageWindow()->close();
    settle(2000);
    report("window closed", measure());
    const auto held = std::count_if(scanned.begin(), scanned.end(), [](const auto& scan) { return !scan.expired(); });
    std::printf("%-22s scans still held: %lld\n", "", static_cast<long long>(held));
    settle(30000);
    report("30 s later", measure());
    delegate->applicationWillTerminate();
    delegate.reset();
    return 0;
}
