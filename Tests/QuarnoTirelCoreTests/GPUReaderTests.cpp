/*
 * Builds made-up card and process folders on disk and checks the path from raw DRM data to a GPU's
 * name and utilisation. The lower tests cover one stage each: names from a PCI id list, one
 * client's counters, the tracker that compares two readings, and the scan for open descriptors.
 * The fixture then runs the whole reader over a complete tree. The text builders feed both the
 * parser tests and the tree's files, so a change to one reaches several tests. Figures from client
 * counters need a baseline first, which is why tests read at 0 s and again later.
 */
#include "TemporaryTree.h"

#include "QuarnoTirelCore/Platform/Linux/DRMClientScanner.h"
#include "QuarnoTirelCore/Platform/Linux/DRMClientUsage.h"
#include "QuarnoTirelCore/Platform/Linux/DRMUsageTracker.h"
#include "QuarnoTirelCore/Platform/Linux/GPUReader.h"
#include "QuarnoTirelCore/Platform/Linux/PCIIdDatabase.h"

#include <gtest/gtest.h>

#include <sys/sysmacros.h>
#include <cstdlib>

namespace quarno {
namespace {

using namespace std::chrono_literals;
using testing::TemporaryTree;

// The indentation is data: one tab starts a device and two tabs a board under it, so tabs must not
// be turned into spaces. The lookups of Intel devices have to get past the zzzz line above them,
// and the C 03 section must not be taken for a vendor.
constexpr const char* pciIds = R"(# a few lines of pci.ids
#	device  device_name
#		subvendor subdevice  subsystem_name
1002  Advanced Micro Devices, Inc. [AMD/ATI]
	7480  Navi 33 [Radeon RX 7700S/7600S]
		1002 0e0d  Radeon RX 7600
		1da2 e471  Pulse RX 7600
10de  NVIDIA Corporation
	2786  AD104 [GeForce RTX 4070]
		1043 88f2  Dual RTX 4070
	zzzz  a broken line
8086  Intel Corporation
	46a6  Alder Lake-P Integrated Graphics Controller
		17aa 22e4  ThinkPad X1 Carbon Gen 10
	56a0  DG2 [Arc A770]
C 03  Display controller
	00  VGA compatible controller
)";

TEST(PCIIdDatabase, NamesDevicesAndTheChipMakersOwnBoards) {
    using Key = PCIIdDatabase::DeviceKey;
    // A board's own name is used only when its subsystem vendor equals the chip's vendor.
    // 1002:0e0d on chip 1002:7480 gives the board name, while 1da2:e471 on the same chip falls
    // back to the device line. Zero subsystem ids also give the device line.
    const struct {
        Key key;
        const char* name; // nullptr: not known
    } cases[] = {
        {{0x1002, 0x7480, 0x1002, 0x0e0d}, "Radeon RX 7600"},
        {{0x1002, 0x7480, 0x1da2, 0xe471}, "Navi 33 [Radeon RX 7700S/7600S]"}, // a board maker's name is not the chip's
        {{0x10de, 0x2786, 0x1043, 0x88f2}, "AD104 [GeForce RTX 4070]"},
        {{0x8086, 0x46a6, 0x17aa, 0x22e4}, "Alder Lake-P Integrated Graphics Controller"}, // not the laptop's name
        {{0x8086, 0x56a0, 0, 0}, "DG2 [Arc A770]"},
        {{0x8086, 0x0003, 0, 0}, nullptr},
        {{0x0003, 0x0000, 0, 0}, nullptr}, // only in the class list
    };
    // The keys go through one call together, so an unknown key must simply be absent from the
    // result without disturbing the others.
    std::vector<Key> keys;
    for (const auto& c : cases) keys.push_back(c.key);
    const auto names = PCIIdDatabase::names(pciIds, keys);
    for (const auto& c : cases) {
        const auto found = names.find(c.key);
        if (c.name) {
            // The iterator is dereferenced next, so a missing name has to end the test here.
            ASSERT_NE(found, names.end()) << c.name;
            EXPECT_EQ(found->second, c.name);
        } else {
            EXPECT_EQ(found, names.end()) << std::hex << c.key.vendor << ":" << c.key.device;
        }
    }
}

// Counters are in nanoseconds. Video has a capacity of 2, so it could be busy for 2 s in each
// second, while render has no capacity line. The default address is that of the fixture's card0;
// another one moves the client to a different device.
std::string intelClient(int id, std::uint64_t render, std::uint64_t video, const char* pdev = "0000:00:02.0") {
    return "pos:\t0\nflags:\t02100002\ndrm-driver:\ti915\ndrm-client-id:\t" + std::to_string(id) + "\ndrm-pdev:\t" +
           pdev + "\ndrm-total-system0:\t12 MiB\ndrm-engine-render:\t" + std::to_string(render) +
           " ns\ndrm-engine-video:\t" + std::to_string(video) + " ns\ndrm-engine-capacity-video:\t2\n";
}

// There is no drm-pdev line here, so the parsed device is empty and the client can be tied to a
// card only through the node it has open.
std::string socClient(std::uint64_t render) {
    return "drm-driver:\tv3d\ndrm-client-id:\t4\ndrm-engine-bin:\t0 ns\ndrm-engine-render:\t" + std::to_string(render) +
           " ns\n";
}

// Busy cycles come with a total of their own instead of a unit of time: 300 of 1000 is expected to
// read as 30 percent, although the tracker test's interval is 10 s.
std::string xeClient(int id, std::uint64_t cycles, std::uint64_t total) {
    return "drm-driver:\txe\ndrm-client-id:\t" + std::to_string(id) + "\ndrm-pdev:\t0000:03:00.0\ndrm-cycles-rcs:\t" +
           std::to_string(cycles) + "\ndrm-total-cycles-rcs:\t" + std::to_string(total) + "\n";
}

TEST(DRMClientUsage, ReadsEngineCountersAndRefusesBadClients) {
    const auto intel = DRMClientUsage::parse(intelClient(7, 1500, 20));
    ASSERT_TRUE(intel);
    EXPECT_EQ(intel->device, "0000:00:02.0");
    EXPECT_EQ(intel->clientId, 7u);
    // The three values are the busy count, the total cycles if the driver gives them, and the
    // capacity, which is 1 when the text has no capacity line.
    EXPECT_EQ(intel->engines.at("render"), (DRMClientUsage::Engine{1500, std::nullopt, 1}));
    EXPECT_EQ(intel->engines.at("video"), (DRMClientUsage::Engine{20, std::nullopt, 2}));
    const auto xe = DRMClientUsage::parse(xeClient(3, 300, 1000));
    ASSERT_TRUE(xe);
    EXPECT_EQ(xe->engines.at("rcs"), (DRMClientUsage::Engine{300, 1000, 1}));
    const auto soc = DRMClientUsage::parse("drm-driver:\tv3d\ndrm-client-id:\t4\ndrm-engine-render:\t9 ns\n");
    ASSERT_TRUE(soc) << "not a PCI device: matched by its node later";
    EXPECT_EQ(soc->device, "");

    // This text parses by itself, so in the rows that append a line to it the refusal can come
    // only from that line. One bad line rejects the whole client, not just the engine it names.
    const std::string good = intelClient(7, 1500, 20);
    const struct {
        const char* name;
        std::string text;
    } bad[] = {
        {"not a DRM file", "pos:\t0\nflags:\t02\nmnt_id:\t15\n"},
        {"no client id", "drm-driver:\ti915\ndrm-pdev:\t0000:00:02.0\ndrm-engine-render:\t5 ns\n"},
        {"negative counter", good + "drm-engine-copy:\t-5 ns\n"},
        {"counter not a number", good + "drm-engine-copy:\tmany ns\n"},
        {"counter without its unit", good + "drm-engine-copy:\t5\n"},
        {"line too long", good + "drm-engine-copy:\t" + std::string(300, '1') + " ns\n"},
        {"zero capacity", good + "drm-engine-capacity-render:\t0\n"},
        {"device not a PCI address", "drm-driver:\ti915\ndrm-client-id:\t3\ndrm-pdev:" + std::string(240, 'x') + "\n"},
        {"device with a blank inside", "drm-driver:\ti915\ndrm-client-id:\t3\ndrm-pdev:\t0000:00 02.0\n"},
    };
    for (const auto& c : bad) EXPECT_FALSE(DRMClientUsage::parse(c.text)) << c.name;
}

TEST(DRMUsageTracker, SumsClientsPerDeviceOverTheInterval) {
    // The optional is dereferenced unchecked, so it takes only texts that parse.
    auto client = [](const std::string& text) { return *DRMClientUsage::parse(text); };
    // The second argument of update is a point in time, not a length: the tracker works out the
    // interval from the call before.
    DRMUsageTracker tracker;
    EXPECT_TRUE(
        tracker.update({client(intelClient(1, 0, 0)), client(intelClient(2, 0, 0)), client(xeClient(5, 0, 0))}, 0s)
            .empty())
        << "the first reading is only a baseline";
    // Client 1 is also open through a second descriptor: counted once.
    auto second = tracker.update(
        {client(intelClient(1, 2'000'000'000, 1'000'000'000)), client(intelClient(1, 2'000'000'000, 1'000'000'000)),
         client(intelClient(2, 3'000'000'000, 0)), client(xeClient(5, 300, 1000))},
        10s);
    // Engines are not added together. Render gives (2 + 3) / 10 = 50 percent and video 1 / 20 = 5
    // percent, and the busier engine stands for the device.
    EXPECT_DOUBLE_EQ(second.at("0000:00:02.0"), 50.0); // render 5 s of 10; video 1 s of 2 × 10
    EXPECT_DOUBLE_EQ(second.at("0000:03:00.0"), 30.0);
    // Client 2 went down (ended, a new one took its number): only client 1 counts.
    auto third =
        tracker.update({client(intelClient(1, 3'000'000'000, 1'000'000'000)), client(intelClient(2, 10, 0))}, 20s);
    // Client 1 went from 2 s to 3 s of render in 10 s, which is 10 percent. Client 2 fell from 3 s
    // to 10 ns; taken as an unsigned difference that would be huge, so a falling counter must add
    // nothing.
    EXPECT_DOUBLE_EQ(third.at("0000:00:02.0"), 10.0);
    // The xe client is missing from this reading but was in the one before, so its device is
    // reported with 0 instead of disappearing.
    EXPECT_DOUBLE_EQ(third.at("0000:03:00.0"), 0.0) << "a device without clients is idle";
    EXPECT_TRUE(tracker.update({client(intelClient(1, 4'000'000'000, 1'000'000'000))}, 20s).empty()) << "no interval";
    // This call comes 80 s after the last one. The result is empty, but the reading still has to
    // become the new baseline, because the next call measures from 100 s.
    EXPECT_TRUE(tracker.update({client(intelClient(1, 5'000'000'000, 1'000'000'000))}, 100s).empty())
        << "more than a minute";
    // Render grew by 20 s in 10 s, which would be 200 percent without the cap.
    EXPECT_DOUBLE_EQ(tracker.update({client(intelClient(1, 25'000'000'000, 1'000'000'000))}, 110s).at("0000:00:02.0"),
                     100.0)
        << "capped";
}

TEST(DRMClientScanner, KeepsDeviceDescriptorsAndListsTablesAgainOnlyInTurn) {
    TemporaryTree tree;
    // Twelve processes give twelve descriptor tables, and only process 3 gets a DRM device as
    // well. The links to /dev/null must not count as clients.
    for (int pid = 1; pid <= 12; ++pid) tree.link("proc/" + std::to_string(pid) + "/fd/0", "/dev/null");
    tree.link("proc/3/fd/4", "/dev/dri/renderD128");
    tree.file("proc/3/fdinfo/4", intelClient(1, 5, 5));
    DRMClientScanner scanner(tree.path("proc"));
    EXPECT_EQ(scanner.scan().size(), 1u);
    // The count is for the latest scan, not a running total: it is 12 now and must be lower after
    // the next scan.
    EXPECT_EQ(scanner.tablesListed(), 12u);
    EXPECT_EQ(scanner.scan().size(), 1u) << "the kept descriptor is read again";
    EXPECT_LT(scanner.tablesListed(), 12u);

    tree.link("proc/8/fd/9", "/dev/dri/card0"); // opened later
    tree.file("proc/8/fdinfo/9", intelClient(2, 5, 5));
    std::size_t found = 0;
    // Later scans list only part of the tables, so the new descriptor may be missed a few times.
    // The bound is the longest wait allowed, and the loop stops as soon as both clients show up.
    for (unsigned i = 0; i < DRMClientScanner::countedRoundLength && found < 2; ++i) found = scanner.scan().size();
    EXPECT_EQ(found, 2u) << "found within one slow round at the latest";

    // With the process folder gone, the kept descriptor must be dropped, leaving only client 2.
    std::filesystem::remove_all(tree.path("proc/3"));
    EXPECT_EQ(scanner.scan().size(), 1u);
}

// Three cards as the kernel shows them, and a /proc with DRM clients.
class GPUReaderTree : public ::testing::Test {
protected:
    // Each card gets its utilisation another way: card0 from client counters by PCI address, card1
    // from gpu_busy_percent, card2 from the library, and card5 from clients on its render node.
    // card3 and card4 have no source at all.
    void SetUp() override {
        tree.file("pci.ids", pciIds);
        card("card0", "226:0", "i915", "0000:00:02.0", {"0x8086", "0x46a6", "0x17aa", "0x22e4"});
        card("card1", "226:1", "amdgpu", "0000:03:00.0", {"0x1002", "0x7480", "0x1da2", "0xe471"});
        tree.file("drm/card1/device/gpu_busy_percent", "37\n");
        card("card2", "226:2", "nvidia", "0000:01:00.0", {"0x10de", "0x2786", "0x1043", "0x88f2"});
        card("card3", "226:3", "virtio-pci", "0000:00:01.0", {"0x1af4", "0x1050", "0x1af4", "0x1100"});
        tree.file("drm/card3/device/product_name", "Virtual GPU\n");
        card("card4", "226:4", "simple-framebuffer", "", {});
        card("card5", "226:5", "v3d", "", {});
        // These folders are the only link between card5 and renderD130, since neither the card nor
        // its client has a PCI address.
        tree.folder("drm/card5/device/drm/card5");
        tree.folder("drm/card5/device/drm/renderD130");
        // Connector and render node entries stand beside the cards in the same folder and must not
        // be counted as GPUs; the first test expects exactly six.
        tree.file("drm/card0-eDP-1/status", "connected\n");
        tree.file("drm/renderD128/dev", "226:128\n");

        client(100, 3, "/dev/dri/renderD128", intelClient(1, 0, 0));
        client(100, 4, "/dev/dri/renderD128", intelClient(1, 0, 0)); // the same client, duplicated
        client(200, 5, "/dev/dri/card0", intelClient(2, 0, 0));
        client(300, 6, "/dev/dri/renderD129", intelClient(9, 0, 0, "0000:09:00.0")); // no such card
        tree.link("proc/400/fd/7", "/dev/dri/renderD128");                           // its fdinfo unreadable
        tree.link("proc/400/fdinfo/7", "/nonexistent");
        client(600, 3, "/dev/dri/renderD130", socClient(0));
        // An ordinary open file, whose fdinfo has no driver line, and a folder whose name is not a
        // process id: the scan has to pass over both.
        tree.link("proc/500/fd/1", "/dev/null");
        tree.file("proc/500/fdinfo/1", "pos:\t0\nflags:\t02\n");
        tree.folder("proc/self");
    }

    // An empty slot leaves the PCI line out of uevent. The ids are matched to the file names by
    // position, so they must come in that order and be at most four; with fewer, the remaining
    // files are not written.
    void card(const std::string& name, const std::string& dev, const std::string& driver, const std::string& slot,
              const std::vector<std::string>& ids) {
        tree.file("drm/" + name + "/dev", dev + "\n");
        std::string uevent = "DRIVER=" + driver + "\n";
        if (!slot.empty()) uevent += "PCI_SLOT_NAME=" + slot + "\n";
        tree.file("drm/" + name + "/device/uevent", uevent);
        const char* files[] = {"vendor", "device", "subsystem_vendor", "subsystem_device"};
        for (std::size_t i = 0; i < ids.size(); ++i) tree.file("drm/" + name + "/device/" + files[i], ids[i] + "\n");
    }

    void client(int pid, int fd, const std::string& device, const std::string& fdinfo) {
        const std::string base = "proc/" + std::to_string(pid);
        // Tests call this again to move the counters on, and by then the link is there. is_symlink
        // looks at the link itself, while exists would follow it to a device node the test machine
        // may not have.
        if (!std::filesystem::is_symlink(tree.path(base + "/fd/" + std::to_string(fd))))
            tree.link(base + "/fd/" + std::to_string(fd), device);
        tree.file(base + "/fdinfo/" + std::to_string(fd), fdinfo);
    }

    // Each call gives a new reader without a baseline, and its paths lie inside the tree, so the
    // machine's own cards and processes stay out of the results.
    GPUReader reader(const std::string& library = QUARNO_FAKE_NVML) {
        return GPUReader({tree.path("drm"), tree.path("proc"), tree.path("pci.ids"), library});
    }

    // GPUs that share a name, or have none, would collapse into one entry. That is why the first
    // test compares the size of this map with that of the list.
    static std::map<std::string, GPUDevice> byName(const std::vector<GPUDevice>& gpus) {
        std::map<std::string, GPUDevice> result;
        for (const auto& gpu : gpus) result[gpu.name.value_or("?")] = gpu;
        return result;
    }

    TemporaryTree tree;
};

TEST_F(GPUReaderTree, NamesAndUtilisationFromEachDriversBestSource) {
    auto gpus = reader();
    const auto first = gpus.gpus(0s);
    ASSERT_EQ(first.size(), 6u);
    // The id is the device number from the card's dev file, here 226:0, and card0 comes first in
    // the list.
    EXPECT_EQ(first[0].id, makedev(226, 0));
    const auto named = byName(first);
    ASSERT_EQ(named.size(), 6u);
    EXPECT_TRUE(named.contains("Alder Lake-P Integrated Graphics Controller"));
    EXPECT_EQ(named.at("Navi 33 [Radeon RX 7700S/7600S]").utilization, PropertyValue(std::uint64_t{37}));
    EXPECT_EQ(named.at("AD104 [GeForce RTX 4070]").utilization, PropertyValue(42.0));
    EXPECT_FALSE(named.at("Alder Lake-P Integrated Graphics Controller").utilization) << "a baseline first";
    EXPECT_FALSE(named.at("Virtual GPU").utilization) << "not in the database: product name; no counters";
    EXPECT_FALSE(named.at("simple-framebuffer").utilization) << "no ids, no product name: the driver";

    // Over 10 s client 1 gains 2 s of render, which gives 20 percent, counted once despite its two
    // descriptors. Client 2's second would make it 30 if its bad line did not drop it. Client 9
    // sits at an address no card has, so its 9 s must not reach card0.
    client(100, 3, "/dev/dri/renderD128", intelClient(1, 2'000'000'000, 0));
    client(100, 4, "/dev/dri/renderD128", intelClient(1, 2'000'000'000, 0));
    client(200, 5, "/dev/dri/card0", intelClient(2, 1'000'000'000, 0) + "drm-engine-copy:\tlots ns\n");
    client(300, 6, "/dev/dri/renderD129", intelClient(9, 9'000'000'000, 0, "0000:09:00.0"));
    client(600, 3, "/dev/dri/renderD130", socClient(4'000'000'000));
    const auto second = byName(gpus.gpus(10s));
    EXPECT_EQ(second.at("Alder Lake-P Integrated Graphics Controller").utilization, PropertyValue(20.0))
        << "client 2's bad line drops only client 2";
    EXPECT_EQ(second.at("Navi 33 [Radeon RX 7700S/7600S]").utilization, PropertyValue(std::uint64_t{37}));
    EXPECT_EQ(second.at("v3d").utilization, PropertyValue(40.0)) << "not a PCI device: matched by its render node";
}

TEST_F(GPUReaderTree, TheNVIDIALibraryGivesAReadingOnlyWhenItWorks) {
    // One reading is enough, because the library's figure needs no baseline. The lookup by name
    // also requires the card to stay listed when the library is of no use.
    auto nvidia = [](GPUReader& reader) { return byName(reader.gpus(0s)).at("AD104 [GeForce RTX 4070]").utilization; };
    {
        auto gpus = reader(tree.path("no-such-library.so"));
        EXPECT_FALSE(nvidia(gpus)) << "library absent";
    }
    {
        ::setenv("QUARNO_FAKE_NVML", "fail-init", 1);
        // The variable stays set while the reader is built and read, and is cleared afterwards so
        // that later readers can initialise again.
        auto gpus = reader();
        EXPECT_FALSE(nvidia(gpus)) << "initialisation fails";
        ::unsetenv("QUARNO_FAKE_NVML");
    }
    // Only the address changes. The card keeps its ids and so its name, and just the library's
    // lookup comes up empty.
    tree.file("drm/card2/device/uevent", "DRIVER=nvidia\nPCI_SLOT_NAME=0000:02:00.0\n");
    auto gpus = reader();
    EXPECT_FALSE(nvidia(gpus)) << "the library knows no device at the card's address";
}

} // namespace
} // namespace quarno
