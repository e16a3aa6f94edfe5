// The GPU reading's sources, side by side: the PCI ID database pass that names new cards,
// the busy-percent attribute, one call of NVIDIA's management library, the DRM clients'
// fdinfo scan (first and kept lists), and a whole reading. "Fixture" runs use a /proc and
// /sys of 600 processes with 25 descriptors each and four DRM clients on two cards;
// "Machine" runs read this machine's /proc (start a few hundred idle processes first) and
// /sys/class/drm.

#include "QuarnoTirelCore/Platform/Linux/DRMClientScanner.h"
#include "QuarnoTirelCore/Platform/Linux/GPUReader.h"
#include "QuarnoTirelCore/Platform/Linux/KernelFiles.h"
#include "QuarnoTirelCore/Platform/Linux/PCIIdDatabase.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace quarno {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int processCount = 600;
// Together with processCount this makes 600 × 25 = 15,000 links, plus one more for each DRM
// client.
constexpr int descriptorsPerProcess = 25;

// The client id is the process's own pid in this fixture, so ids never collide. The engine times
// are written once and stay put between scans.
std::string client(int id, const char* pdev, std::uint64_t render) {
    return "pos:\t0\nflags:\t02100002\ndrm-driver:\ti915\ndrm-client-id:\t" + std::to_string(id) + "\ndrm-pdev:\t" +
           pdev + "\ndrm-engine-render:\t" + std::to_string(render) + " ns\ndrm-engine-copy:\t0 ns\n" +
           "drm-engine-video:\t0 ns\ndrm-engine-video-enhance:\t0 ns\n";
}

// Built once per run in a temporary folder.
struct Fixture {
    // The pid in the name keeps two benchmark processes running at once out of each other's tree.
    fs::path root = fs::temp_directory_path() / ("quarno-gpu-bench-" + std::to_string(::getpid()));

    Fixture() {
        // A folder left by an earlier process with the same pid has to go first, since
        // create_symlink throws when the link already exists.
        fs::remove_all(root);
        for (int pid = 1; pid <= processCount; ++pid) {
            const fs::path fd = root / "proc" / std::to_string(pid) / "fd";
            fs::create_directories(fd);
            fs::create_directories(root / "proc" / std::to_string(pid) / "fdinfo");
            // Of descriptors 0–24, nine (0, 3, … 24) point to /dev/null and sixteen to sockets.
            // Socket numbers are unique because n stays below 100: pid 7, descriptor 4 gives
            // socket:[704]. The targets need not exist, as only the link's text is stored.
            for (int n = 0; n < descriptorsPerProcess; ++n)
                fs::create_symlink(n % 3 == 0 ? "/dev/null" : "socket:[" + std::to_string(pid * 100 + n) + "]",
                                   fd / std::to_string(n));
        }
        // These pids must lie within 1..processCount, because their fd and fdinfo folders come
        // from the loop above. Descriptor 30 is past the 25 ordinary ones, so it can't clash with
        // them.
        const std::pair<int, const char*> clients[] = {
            {10, "0000:00:02.0"}, {20, "0000:00:02.0"}, {30, "0000:00:02.0"}, {40, "0000:04:00.0"}};
        for (const auto& [pid, pdev] : clients) {
            const fs::path base = root / "proc" / std::to_string(pid);
            fs::create_symlink("/dev/dri/renderD128", base / "fd" / "30");
            std::ofstream(base / "fdinfo" / "30") << client(pid, pdev, 1000);
        }
        // The slots of card0 and card1 match the clients' drm-pdev values: three clients on the
        // first, one on the second. card2 has no client and gets a busy-percent attribute instead.
        card("card0", "0000:00:02.0", "i915", "0x8086", "0x46a6");
        card("card1", "0000:04:00.0", "i915", "0x8086", "0x56a0");
        card("card2", "0000:03:00.0", "amdgpu", "0x1002", "0x7480");
        // card() must have run for card2 by now, since an ofstream doesn't create missing folders
        // and would fail without a word.
        std::ofstream(root / "drm/card2/device/gpu_busy_percent") << "12\n";
    }
    ~Fixture() { fs::remove_all(root); }

    void card(const char* name, const char* slot, const char* driver, const char* vendor, const char* device) {
        const fs::path folder = root / "drm" / name;
        fs::create_directories(folder / "device");
        // name[4] is the character after "card", so card1 gives 226:1. This holds for single-digit
        // cards only.
        std::ofstream(folder / "dev") << "226:" << name[4] << "\n";
        std::ofstream(folder / "device/uevent") << "DRIVER=" << driver << "\nPCI_SLOT_NAME=" << slot << "\n";
        std::ofstream(folder / "device/vendor") << vendor << "\n";
        std::ofstream(folder / "device/device") << device << "\n";
    }

    GPUReader::Sources sources() const {
        // Only the drm and proc trees belong to the fixture. The ID database and the NVIDIA
        // library name are the machine's own.
        return {(root / "drm").string(), (root / "proc").string(), PCIIdDatabase::systemPath, "libnvidia-ml.so.1"};
    }
};

Fixture& fixture() {
    // Built on the first call and removed at exit. Callers reach it before their timing loops, so
    // building the tree is never measured.
    static Fixture instance;
    return instance;
}

void PCIIdDatabasePass(benchmark::State& state) {
    // The first two numbers of each key are the vendor and device of the fixture's card0 and
    // card2.
    const std::vector<PCIIdDatabase::DeviceKey> keys{{0x8086, 0x46a6, 0x17aa, 0x22e4},
                                                     {0x1002, 0x7480, 0x1002, 0x0e0d}};
    std::size_t found = 0;
    for (auto _ : state) {
        // Read again in each pass, so the figure covers reading the file as well as searching it.
        const auto text = KernelFiles::read(AT_FDCWD, PCIIdDatabase::systemPath, 16 << 20);
        if (!text) {
            state.SkipWithError("no pci.ids");
            // After SkipWithError the loop has to be left by hand.
            return;
        }
        found = PCIIdDatabase::names(*text, keys).size();
    }
    state.counters["names"] = static_cast<double>(found);
}
BENCHMARK(PCIIdDatabasePass)->Unit(benchmark::kMillisecond);

void BusyPercentAttribute(benchmark::State& state) {
    const std::string path = (fixture().root / "drm/card2/device/gpu_busy_percent").string();
    for (auto _ : state) benchmark::DoNotOptimize(KernelFiles::attribute(AT_FDCWD, path));
}
BENCHMARK(BusyPercentAttribute)->Unit(benchmark::kMicrosecond);

// Set QUARNO_NVML_LIBRARY to a library's path (the tests' stand-in, or the real one).
void NVIDIALibraryCall(benchmark::State& state) {
    const char* library = std::getenv("QUARNO_NVML_LIBRARY");
    NVIDIAManagementLibrary nvidia(library ? library : NVIDIAManagementLibrary::systemName);
    // This untimed call checks that there is something to measure and takes any first-call work
    // out of the loop.
    if (!nvidia.utilization("0000:01:00.0")) {
        state.SkipWithError("no management library, or no device at 0000:01:00.0");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(nvidia.utilization("0000:01:00.0"));
}
BENCHMARK(NVIDIALibraryCall)->Unit(benchmark::kMicrosecond);

void FdinfoScan(benchmark::State& state, const std::string& proc, bool kept) {
    DRMClientScanner scanner(proc);
    std::size_t clients = 0;
    std::size_t listed = 0;
    for (auto _ : state) {
        // A new scanner has nothing from the last pass, so every scan is a first one. With kept
        // true the same scanner goes on, and only its first pass starts from nothing.
        if (!kept) scanner = DRMClientScanner(proc);
        clients = scanner.scan().size();
        listed = scanner.tablesListed();
    }
    state.counters["clients"] = static_cast<double>(clients);
    state.counters["tables listed"] = static_cast<double>(listed);
}
BENCHMARK_CAPTURE(FdinfoScan, FixtureFirst, (fixture().root / "proc").string(), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FdinfoScan, FixtureKept, (fixture().root / "proc").string(), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FdinfoScan, MachineFirst, std::string("/proc"), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FdinfoScan, MachineKept, std::string("/proc"), true)->Unit(benchmark::kMillisecond);

void WholeReading(benchmark::State& state, bool machine) {
    GPUReader reader = machine ? GPUReader() : GPUReader(fixture().sources());
    std::chrono::nanoseconds now = 0s;
    std::size_t gpus = 0;
    for (auto _ : state) {
        // The reader is given a made-up time that moves 10 s per pass, however fast the loop
        // really runs.
        now += 10s;
        gpus = reader.gpus(now).size();
    }
    state.counters["gpus"] = static_cast<double>(gpus);
}
BENCHMARK_CAPTURE(WholeReading, Fixture, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeReading, Machine, true)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quarno

BENCHMARK_MAIN();
