/*
 * Checks the readers of power supplies, graphics cards, thermal zones, power profiles, processor
 * topology, disks and volumes against files written into temporary trees. Most tests follow one
 * path: write attribute files, hand the tree's path to a reader, and compare the values it
 * returns. Much of the checking is about what is left empty, since an unreadable value must stay
 * apart from a false or a zero. Tests with a cache or kept trip points change the tree between
 * calls on the same object, so the order of their steps matters.
 */
#include "TemporaryTree.h"

#include "QuarnoTirelCore/Platform/Linux/BlockDeviceTable.h"
#include "QuarnoTirelCore/Platform/Linux/CPUTopologyReader.h"
#include "QuarnoTirelCore/Platform/Linux/GPUReader.h"
#include "QuarnoTirelCore/Platform/Linux/LowPowerReader.h"
#include "QuarnoTirelCore/Platform/Linux/PowerSupplyReader.h"
#include "QuarnoTirelCore/Platform/Linux/ThermalZones.h"
#include "QuarnoTirelCore/Platform/Linux/VolumeReader.h"

#include <gtest/gtest.h>

#include <sys/sysmacros.h>

namespace quarno {
namespace {

using testing::TemporaryTree;

// The tree itself plays the power supply folder, so each supply is a direct child of it. Values
// get the newline that sysfs files end with.
void supply(TemporaryTree& tree, const std::string& name, const std::map<std::string, std::string>& attributes) {
    for (const auto& [file, value] : attributes) tree.file(name + "/" + file, value + "\n");
}

TEST(PowerSupplyReader, DescribesSystemBatteriesAndThePowerSource) {
    TemporaryTree tree;
    supply(tree, "AC", {{"type", "Mains"}, {"online", "1"}});
    supply(tree, "BAT0",
           {{"type", "Battery"},
            {"present", "1"},
            {"status", "Charging"},
            {"capacity", "80"},
            {"time_to_full_now", "3000"},
            {"cycle_count", "412"}});
    supply(tree, "BAT1", {{"type", "Battery"}, {"present", "0"}, {"status", "Unknown"}});
    supply(tree, "hidpp_battery_0",
           {{"type", "Battery"}, {"scope", "Device"}, {"capacity", "50"}, {"cycle_count", "9"}});
    const auto sources = PowerSupplyReader::powerSources(tree.path());
    ASSERT_TRUE(sources);
    EXPECT_EQ(sources->providingType, "AC Power");
    // BAT1 is listed although it is not present; AC is no battery, and the hidpp battery belongs
    // to a device.
    ASSERT_EQ(sources->sources.size(), 2u);
    const auto& bat0 = sources->sources[0];
    EXPECT_EQ(bat0.type, PropertyValue(std::string("InternalBattery")));
    EXPECT_EQ(bat0.isPresent, PropertyValue(true));
    EXPECT_EQ(bat0.currentCapacity, PropertyValue(std::uint64_t{80}));
    // The capacity attribute is a percentage, so the maximum is 100.
    EXPECT_EQ(bat0.maxCapacity, PropertyValue(std::uint64_t{100}));
    EXPECT_EQ(bat0.isCharging, PropertyValue(true));
    EXPECT_EQ(bat0.isCharged, PropertyValue(false));
    // 3000 seconds become 50 minutes.
    EXPECT_EQ(bat0.timeToFullCharge, PropertyValue(std::uint64_t{50}));
    EXPECT_FALSE(bat0.timeToEmpty);
    EXPECT_EQ(bat0.powerSourceState, PropertyValue(std::string("AC Power")));
    const auto& bat1 = sources->sources[1];
    EXPECT_EQ(bat1.isPresent, PropertyValue(false));
    // For a battery that is absent and of unknown status the answer is empty, not false.
    EXPECT_FALSE(bat1.isCharging);
    EXPECT_FALSE(bat1.currentCapacity);
    const auto cycles = PowerSupplyReader::cycleReports(tree.path());
    ASSERT_TRUE(cycles);
    // One report for each of the two system batteries: BAT1 keeps its place with an empty count,
    // and the 9 cycles of the device battery do not appear.
    ASSERT_EQ(cycles->size(), 2u);
    EXPECT_EQ((*cycles)[0].cycleCount, PropertyValue(std::uint64_t{412}));
    EXPECT_FALSE((*cycles)[1].cycleCount);
}

TEST(PowerSupplyReader, SourceTexts) {
    struct Case {
        std::map<std::string, std::map<std::string, std::string>> supplies;
        std::optional<std::string> source;
    };
    // A mains or USB supply that is online gives "AC Power"; otherwise a discharging battery or
    // UPS names the source. A full battery with nothing online proves neither, so the source stays
    // empty.
    const std::vector<Case> cases = {
        {{}, std::nullopt},
        {{{"AC", {{"type", "Mains"}, {"online", "0"}}}, {"BAT0", {{"type", "Battery"}, {"status", "Discharging"}}}},
         "Battery Power"},
        {{{"usb", {{"type", "USB"}, {"online", "1"}}}}, "AC Power"},
        {{{"ups", {{"type", "UPS"}, {"status", "Discharging"}}}}, "UPS Power"},
        {{{"BAT0", {{"type", "Battery"}, {"status", "Full"}}}}, std::nullopt},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        TemporaryTree tree;
        for (const auto& [name, attributes] : cases[i].supplies) supply(tree, name, attributes);
        const auto sources = PowerSupplyReader::powerSources(tree.path());
        ASSERT_TRUE(sources) << i;
        EXPECT_EQ(sources->providingType, cases[i].source) << i;
    }
    // A folder that does not exist gives no result, while the empty folder in the first case gives
    // a result without a source.
    EXPECT_FALSE(PowerSupplyReader::powerSources("/nonexistent/power_supply"));
    TemporaryTree garbage;
    supply(garbage, "BAT0",
           {{"type", "Battery"}, {"capacity", "8x"}, {"time_to_empty_now", "-1"}, {"status", "Discharging"}});
    const auto sources = PowerSupplyReader::powerSources(garbage.path());
    EXPECT_FALSE(sources->sources[0].currentCapacity);
    // The negative time comes through as the floating-point number -1, not turned into minutes as
    // the 3000 seconds above are. The "8x" is refused whole instead of being read as 8.
    EXPECT_EQ(sources->sources[0].timeToEmpty, PropertyValue(-1.0));
}

TEST(GPUReader, CardsWithTheirBusyPercentage) {
    TemporaryTree tree;
    tree.file("card0/dev", "226:0\n");
    tree.file("card0/device/product_name", "Radeon RX 7600\n");
    tree.file("card0/device/gpu_busy_percent", "37\n");
    tree.file("card0-HDMI-A-1/status", "connected\n");
    tree.file("card1/dev", "226:1\n");
    tree.file("card1/device/uevent", "DRIVER=i915\nPCI_ID=8086:46A6\n");
    tree.file("card1/device/gpu_busy_percent", "garbage\n");
    tree.file("renderD128/dev", "226:128\n");
    tree.file("card2/dev", "nonsense\n");
    // The process folder and the PCI name list point to paths that do not exist, so names can come
    // only from the card folders.
    const auto gpus = GPUReader({tree.path(), tree.path() + "/no-proc", tree.path() + "/no-pci.ids", ""}).gpus({});
    // card0, card1 and card2 count. The connector card0-HDMI-A-1 and the render node renderD128 do
    // not, although the latter has a valid dev file.
    ASSERT_EQ(gpus.size(), 3u);
    EXPECT_EQ(gpus[0].id, makedev(226, 0));
    EXPECT_EQ(gpus[0].name, "Radeon RX 7600");
    EXPECT_EQ(gpus[0].utilization, PropertyValue(std::uint64_t{37}));
    // Without a product name the driver from uevent is used.
    EXPECT_EQ(gpus[1].name, "i915");
    EXPECT_FALSE(gpus[1].utilization);
    // An unreadable dev file costs the card its id, but not its place in the list.
    EXPECT_FALSE(gpus[2].id);
    EXPECT_FALSE(gpus[2].name);
}

TEST(ThermalZones, HighestTripReachedByAnyZone) {
    struct Zone {
        std::string temp;
        std::vector<std::pair<std::string, std::string>> trips;
    };
    // Reaching a passive trip gives 1, a hot one 2 and a critical one 3; an active trip leaves the
    // state at 0 even when passed. The highest result over all zones wins, whatever the order of
    // the trips: 110000 passes both the critical and the passive one and gives 3. With no readable
    // temperature there is no state, not a 0.
    const std::vector<std::pair<std::vector<Zone>, std::optional<int>>> cases = {
        {{}, std::nullopt},
        {{{"45000", {{"passive", "90000"}, {"critical", "105000"}}}}, 0},
        {{{"45000", {{"active", "40000"}}}}, 0},
        {{{"95000", {{"passive", "90000"}, {"critical", "105000"}}}, {"30000", {}}}, 1},
        {{{"50000", {}}, {"100000", {{"passive", "90000"}, {"hot", "99000"}}}}, 2},
        {{{"110000", {{"critical", "105000"}, {"passive", "90000"}}}}, 3},
        {{{"garbage", {{"critical", "1"}}}}, std::nullopt},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        TemporaryTree tree;
        // Lies beside the zones and must not be taken for one, or the case without zones would not
        // come out empty.
        tree.folder("cooling_device0");
        for (std::size_t z = 0; z < cases[i].first.size(); ++z) {
            const auto zone = "thermal_zone" + std::to_string(z) + "/";
            tree.file(zone + "temp", cases[i].first[z].temp + "\n");
            for (std::size_t t = 0; t < cases[i].first[z].trips.size(); ++t) {
                tree.file(zone + "trip_point_" + std::to_string(t) + "_type", cases[i].first[z].trips[t].first + "\n");
                tree.file(zone + "trip_point_" + std::to_string(t) + "_temp", cases[i].first[z].trips[t].second + "\n");
            }
        }
        EXPECT_EQ(ThermalZones(tree.path()).state(), cases[i].second) << i;
    }
}

TEST(ThermalZones, TemperaturesFreshTripPointsKept) {
    TemporaryTree tree;
    tree.file("thermal_zone0/temp", "50000\n");
    tree.file("thermal_zone0/trip_point_0_type", "passive\n");
    tree.file("thermal_zone0/trip_point_0_temp", "90000\n");
    // Trip points are kept for 3600 seconds, while temperatures are read on each call.
    ThermalZones zones(tree.path(), 3600);
    EXPECT_EQ(zones.state(), 0);
    tree.file("thermal_zone0/temp", "95000\n");
    EXPECT_EQ(zones.state(), 1);
    // With the new trip at 99000 the 95000 degrees reading would give 0; the kept 90000 still
    // gives 1.
    tree.file("thermal_zone0/trip_point_0_temp", "99000\n"); // not read again within the hour
    EXPECT_EQ(zones.state(), 1);
    tree.file("thermal_zone1/temp", "120000\n");
    tree.file("thermal_zone1/trip_point_0_type", "critical\n");
    tree.file("thermal_zone1/trip_point_0_temp", "110000\n");
    // A zone that appears later is found at once with its own trips, although those of the first
    // zone are still kept.
    EXPECT_EQ(zones.state(), 3);
    std::filesystem::remove_all(tree.path("thermal_zone1"));
    // A zone that is gone no longer counts, so its critical state must not linger.
    EXPECT_EQ(zones.state(), 1);
    // A new object with no keeping time sees 99000, which 95000 does not reach.
    EXPECT_EQ(ThermalZones(tree.path(), 0).state(), 0); // fresh trip points
}

TEST(PowerSupplyReader, KeptAttributesFollowTheBattery) {
    TemporaryTree tree;
    supply(tree, "BAT0", {{"type", "Battery"}, {"status", "Discharging"}, {"capacity", "80"}});
    AttributeCache attributes;
    // The same cache goes into each call. It must not hold on to values, since the rewritten 79
    // has to show up in the next call.
    EXPECT_EQ(PowerSupplyReader::powerSources(tree.path(), attributes)->sources[0].currentCapacity,
              PropertyValue(std::uint64_t{80}));
    tree.file("BAT0/capacity", "79\n");
    EXPECT_EQ(PowerSupplyReader::powerSources(tree.path(), attributes)->sources[0].currentCapacity,
              PropertyValue(std::uint64_t{79}));
    std::filesystem::remove_all(tree.path("BAT0"));
    // The removed battery has to leave the list although the cache has read its files before. The
    // list is empty but still a result.
    EXPECT_TRUE(PowerSupplyReader::powerSources(tree.path(), attributes)->sources.empty());
}

TEST(AttributeCache, KeepsWhatIsReadAndForgetsTheRest) {
    TemporaryTree tree;
    tree.file("a", "1\n");
    tree.file("b", "2\n");
    // The first number is how long a missing file is left alone, the second how many descriptors
    // may stay open.
    AttributeCache cache(3600, 1);
    EXPECT_EQ(cache.read(tree.path("a")), "1");
    EXPECT_EQ(cache.read(tree.path("b")), "2"); // beyond the capacity: read, not kept
    EXPECT_EQ(cache.openDescriptors(), 1u);
    EXPECT_FALSE(cache.read(tree.path("c")));
    tree.file("c", "3\n");
    EXPECT_FALSE(cache.read(tree.path("c"))); // asked for again only after an hour
    // The first sweep still finds files read since the start and the second finds none, so only
    // then is everything dropped. That includes the memory of the missing "c", which is why the
    // read below succeeds before the hour is over.
    cache.sweep();
    cache.sweep(); // nothing read in between
    EXPECT_EQ(cache.openDescriptors(), 0u);
    EXPECT_EQ(cache.read(tree.path("c")), "3");
}

TEST(LowPowerReader, PlatformProfileThenPowerProfilesDaemon) {
    TemporaryTree none;
    EXPECT_FALSE(LowPowerReader::lowPowerMode(none.path()));
    TemporaryTree firmware;
    firmware.file("sys/firmware/acpi/platform_profile", "low-power\n");
    firmware.file("var/lib/power-profiles-daemon/state.ini", "[State]\nProfile=performance\n");
    // The firmware's profile wins over the daemon's state file, which says "performance" here.
    EXPECT_EQ(LowPowerReader::lowPowerMode(firmware.path()), true);
    TemporaryTree balanced;
    balanced.file("sys/class/platform-profile/platform-profile-0/profile", "balanced\n");
    EXPECT_EQ(LowPowerReader::lowPowerMode(balanced.path()), false);
    TemporaryTree daemon;
    daemon.file("var/lib/power-profiles-daemon/state.ini", "[State]\nProfile=power-saver\n");
    EXPECT_EQ(LowPowerReader::lowPowerMode(daemon.path()), true);
    TemporaryTree noProfile;
    noProfile.file("var/lib/power-profiles-daemon/state.ini", "[State]\n");
    // A state file without a Profile line leaves the mode unknown, not off.
    EXPECT_FALSE(LowPowerReader::lowPowerMode(noProfile.path()));
}

TEST(CPUTopologyReader, CPULists) {
    using Set = std::set<std::uint32_t>;
    // An empty text is a valid empty set, while one bad part spoils the whole list. A range as
    // long as 0-4000000 is refused, so a broken file cannot make the set grow that large.
    const std::vector<std::pair<std::string, std::optional<Set>>> cases = {
        {"0-3\n", Set{0, 1, 2, 3}}, {"0,2,4-5", Set{0, 2, 4, 5}}, {"7", Set{7}},        {"", Set{}},
        {"3-1", std::nullopt},      {"0-x", std::nullopt},        {"-1", std::nullopt}, {"0-4000000", std::nullopt},
        {"1,,2", std::nullopt}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(CPUTopologyReader::parseCPUList(text), expected) << text;
}

// Processors with the same package and core number are threads of one core. Without a capacity no
// cpu_capacity file is written.
void cpu(TemporaryTree& tree, int n, int package, int core, std::optional<int> capacity = std::nullopt) {
    const auto folder = "devices/system/cpu/cpu" + std::to_string(n) + "/";
    tree.file(folder + "topology/physical_package_id", std::to_string(package) + "\n");
    tree.file(folder + "topology/core_id", std::to_string(core) + "\n");
    if (capacity) tree.file(folder + "cpu_capacity", std::to_string(*capacity) + "\n");
}

TEST(CPUTopologyReader, Levels) {
    TemporaryTree hybrid;
    hybrid.file("devices/system/cpu/online", "0-5\n");
    hybrid.file("devices/cpu_core/cpus", "0-3\n");
    hybrid.file("devices/cpu_atom/cpus", "4-5\n");
    for (int n = 0; n < 6; ++n) cpu(hybrid, n, 0, n < 4 ? n / 2 : n); // two cores with two threads each
    // The cpuinfo path does not exist here; the levels come from the cpu_core and cpu_atom lists.
    // Processors 0 to 3 have the core numbers 0, 0, 1, 1, so four threads make two cores.
    const auto levels = CPUTopologyReader::levels({hybrid.path("devices"), hybrid.path("cpuinfo")});
    EXPECT_EQ(levels.count, 2);
    ASSERT_EQ(levels.levels.size(), 2u);
    EXPECT_EQ(levels.levels[0].name, "Performance");
    EXPECT_EQ(levels.levels[0].physicalCores, 2);
    EXPECT_EQ(levels.levels[0].logicalCores, 4);
    EXPECT_EQ(levels.levels[1].name, "Efficiency");
    EXPECT_EQ(levels.levels[1].physicalCores, 2);

    TemporaryTree arm;
    arm.file("devices/system/cpu/online", "0-7\n");
    // Three capacities still make two levels: the two processors at 1024 form the first, and the
    // four at 512 and two at 256 together form the second.
    for (int n = 0; n < 8; ++n) cpu(arm, n, 0, n, n < 2 ? 1024 : n < 6 ? 512 : 256);
    const auto big = CPUTopologyReader::levels({arm.path("devices"), arm.path("cpuinfo")});
    ASSERT_EQ(big.levels.size(), 2u);
    EXPECT_EQ(big.levels[0].logicalCores, 2);
    EXPECT_EQ(big.levels[1].name, "Efficiency");
    EXPECT_EQ(big.levels[1].logicalCores, 6);

    TemporaryTree uniform;
    uniform.file("devices/system/cpu/online", "0-3\n");
    uniform.file("cpuinfo", "processor\t: 0\nmodel name\t: AMD EPYC 9R14 96-Core Processor\n\nprocessor\t: 1\n");
    // Equal capacities give no ground for a split, so there is one level, named after the model in
    // cpuinfo.
    for (int n = 0; n < 4; ++n) cpu(uniform, n, 0, n / 2, 1024);
    const auto one = CPUTopologyReader::levels({uniform.path("devices"), uniform.path("cpuinfo")});
    EXPECT_EQ(one.count, 1);
    ASSERT_EQ(one.levels.size(), 1u);
    EXPECT_EQ(one.levels[0].name, "AMD EPYC 9R14 96-Core Processor");
    EXPECT_EQ(one.levels[0].physicalCores, 2);
    EXPECT_EQ(one.levels[0].logicalCores, 4);

    TemporaryTree empty;
    EXPECT_FALSE(CPUTopologyReader::levels({empty.path("devices"), empty.path("cpuinfo")}).count);
}

TEST(BlockDeviceTable, DiskStatsLines) {
    using namespace std::string_literals;
    // The s suffix after the last line keeps the full length of the joined text. As a plain C
    // string it would end at the NUL, and neither the rest of that line nor the garbage would be
    // tested.
    const auto stats = BlockDeviceTable::parseDiskStats(
        " 254       0 vda 4400 100 3146914 2000 900 50 123456 3000 0 4000 5000 0 0 0 0 10 20\n"
        " 254       1 vda1 4000 90 3000000 1900 800 40 120000 2900 0 3900 4800\n"
        "   7       0 loop0 1 0 2 0 0 0 0 0 0 0 0\n"
        "   8       0 ../x 1 0 2 0 0 0 0 0 0 0 0\n"
        "   8      16 sdb 1 0 -2 0 0 0 0 0 0 0 0\n"
        "   8      32 vda\0x 1 0 2 0 0 0 0 0 0 0 0\n" // a NUL would cut the /sys/block path short
        "garbage\n"s);
    // vda, vda1 and loop0 remain. The short line with 11 counters is as good as the one with 17,
    // but a name with a slash, a negative count, a NUL or missing fields drops the line.
    ASSERT_EQ(stats.size(), 3u);
    EXPECT_EQ(stats[0].name, "vda");
    EXPECT_EQ(stats[0].major, 254u);
    // The third number after the name; the sectors written are the seventh.
    EXPECT_EQ(stats[0].sectorsRead, 3146914u);
    EXPECT_EQ(stats[0].sectorsWritten, 123456u);
    EXPECT_EQ(stats[1].name, "vda1");
}

TEST(BlockDeviceTable, TellsPhysicalVirtualAndFileBackedDisks) {
    TemporaryTree tree;
    tree.folder("devices/pci0000:00/virtio2/block");
    tree.folder("bus/virtio");
    // The last part of this link's target gives the interconnect, here "virtio".
    tree.link("devices/pci0000:00/virtio2/subsystem", tree.path("bus/virtio"));
    tree.link("block/vda/device", tree.path("devices/pci0000:00/virtio2"));
    // The disk sequence number becomes the id. sdb has none and falls back to its device number.
    tree.file("block/vda/diskseq", "9\n");
    tree.file("block/vda/removable", "0\n");
    // The usb part in the path the device link leads to is what sets this disk apart as external.
    tree.folder("devices/usb1/1-1/host0");
    tree.folder("bus/scsi");
    tree.link("devices/usb1/1-1/host0/subsystem", tree.path("bus/scsi"));
    tree.link("block/sdb/device", tree.path("devices/usb1/1-1/host0"));
    tree.file("block/loop0/removable", "0\n");
    tree.folder("block/zram0");
    BlockDeviceTable table(tree.path("block"));
    const auto devices = table.devices({{254, 0, "vda", 10, 20},
                                        {254, 1, "vda1", 1, 1},
                                        {8, 16, "sdb", 1, 2},
                                        {7, 0, "loop0", 3, 4},
                                        {251, 0, "zram0", 5, UINT64_MAX}});
    // vda1 has no folder of its own under block, so the partition is left out and its sectors are
    // not counted beside those of vda.
    ASSERT_EQ(devices.size(), 4u);
    const auto text = [](const std::optional<PropertyValue>& v) { return v ? std::get<std::string>(*v) : "-"; };
    EXPECT_EQ(devices[0].id, 9u);
    EXPECT_EQ(devices[0].wholeDiskName, "vda");
    EXPECT_EQ(text(devices[0].characteristics->interconnect), "virtio");
    EXPECT_EQ(text(devices[0].characteristics->location), "Internal");
    EXPECT_EQ(devices[0].statistics->bytesRead, PropertyValue(std::uint64_t{10 * 512}));
    EXPECT_EQ(devices[1].id, makedev(8, 16));
    EXPECT_EQ(text(devices[1].characteristics->location), "External");
    EXPECT_EQ(text(devices[2].characteristics->location), "File");
    EXPECT_EQ(text(devices[3].characteristics->interconnect), "Virtual Interface");
    EXPECT_FALSE(devices[3].statistics->bytesWritten); // sectors x 512 does not fit
}

TEST(VolumeReader, BlockBackedMountsOnly) {
    TemporaryTree tree;
    tree.folder("data");
    tree.folder("snap");
    const auto data = tree.path("data");
    using Mount = MountInfoParser::Mount;
    const std::vector<Mount> mounts = {
        {8, 1, "/", data, "ext4", "/dev/sda1"},
        {0, 40, "/", tree.path(), "tmpfs", "tmpfs"},
        {0, 50, "/", "/net/share", "nfs4", "server:/share"},
        {7, 0, "/", tree.path("snap"), "squashfs", "/dev/loop0"},
        {8, 1, "/sub", data, "ext4", "/dev/sda1"},
        {8, 2, "/", tree.path("missing"), "ext4", "/dev/sda2"},
    };
    // None of the three folders exists, so no label can be found and the name comes from the last
    // part of the mount path.
    const auto volumes = VolumeReader::volumes(mounts, {tree.path("by-uuid"), tree.path("by-label"), tree.path("dev")});
    // Only the tmpfs mount is left out. The network share stays as a volume that is not local, and
    // the second mount on the same path keeps its own entry.
    ASSERT_EQ(volumes.size(), 5u);
    EXPECT_EQ(volumes[0].path, data);
    EXPECT_EQ(volumes[0].name, "data");
    EXPECT_EQ(volumes[0].isLocal, true);
    EXPECT_FALSE(volumes[0].hidden);
    // The data folder really exists, so its capacity is that of the file system the test runs on;
    // only its being above 0 can be checked.
    EXPECT_TRUE(volumes[0].totalCapacity.value_or(0) > 0);
    EXPECT_EQ(volumes[1].path, "/net/share");
    EXPECT_EQ(volumes[1].isLocal, false);
    // The squashfs mount on a loop device is listed but marked hidden.
    EXPECT_TRUE(volumes[2].hidden);
    // The mount point does not exist, so the volume is kept and marked as unreadable instead of
    // being dropped.
    EXPECT_FALSE(volumes[4].attributesReadable);
}

} // namespace
} // namespace quarno
