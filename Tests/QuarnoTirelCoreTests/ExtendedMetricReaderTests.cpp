/*
 * Runs the extended reader against a scripted platform and checks how raw readings become samples.
 * The reader drops entries it cannot identify, turns single implausible values into absent ones,
 * and sorts volumes and disks. Most tests put one defect into each otherwise good entry, so a
 * wrong result points to the rule that failed. Small builders supply the good entry.
 */
#include "FakeTirelPlatform.h"

#include "QuarnoTirelCore/ExtendedMetricReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quarno {
namespace {

using testing::FakeTirelPlatform;
namespace Reader = ExtendedMetricReader;

// Locality is set because an entry with unknown locality is left out; without it no volume built
// here would be listed.
MountedVolume mounted(std::string path) {
    MountedVolume v;
    v.path = std::move(path);
    v.isLocal = true;
    return v;
}

// The negative available capacity becomes absent while the rest of the root entry stays. Without a
// UUID the path serves as the id, and without a name the last part of the path does, so /home is
// listed as "home". Hidden, remote and unreadable mounts are dropped, as is one whose locality is
// unknown.
TEST(ExtendedMetricReader, VolumesAreLocalVisibleAndSortedByPath) {
    auto root = mounted("/");
    root.uuid = "ABCD";
    root.totalCapacity = 1000;
    root.availableCapacity = -5;
    root.usedCapacity = 300;
    root.isInternal = true;
    auto data = mounted("/mnt/data");
    data.name = "Data";
    data.availableForImportantUsage = 7;
    auto second = mounted("/home"); // a further mount of a file system: no UUID
    auto hidden = mounted("/snap/core");
    hidden.hidden = true;
    auto remote = mounted("/net");
    remote.isLocal = false;
    auto unknown = mounted("/unknown");
    unknown.isLocal.reset();
    auto unreadable = mounted("/stale");
    unreadable.attributesReadable = false;
    FakeTirelPlatform os;
    os.mounts.then(std::vector<MountedVolume>{data, hidden, root, remote, second, unknown, unreadable});

    const auto volumes = Reader::volumes(os);
    EXPECT_EQ(volumes,
              (std::vector<VolumeSample>{
                  {"ABCD", "/", "/", 1000, std::nullopt, std::nullopt, true, 300},
                  {"/home", "home", "/home", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                  {"/mnt/data", "Data", "/mnt/data", std::nullopt, std::nullopt, 7, std::nullopt, std::nullopt},
              }));
    // An empty script answers with an absent list, which must lead to an empty result just as
    // having no mounts would.
    FakeTirelPlatform failing;
    EXPECT_TRUE(Reader::volumes(failing).empty());
}

// The first value has to be a string other than "Virtual Interface". The second only excludes when
// it is the string "File"; a missing one or one of another type, such as true, does not count
// against the device.
TEST(ExtendedMetricReader, PhysicalStorage) {
    using Value = std::optional<PropertyValue>;
    struct Case {
        std::optional<StorageInterconnect> characteristics;
        bool physical;
    };
    const std::vector<Case> cases = {
        {std::nullopt, false},
        {StorageInterconnect{}, false},
        {StorageInterconnect{Value(std::uint64_t{1}), Value(std::string("Internal"))}, false},
        {StorageInterconnect{Value(std::string("Virtual Interface")), std::nullopt}, false},
        {StorageInterconnect{Value(std::string("nvme")), Value(std::string("File"))}, false},
        {StorageInterconnect{Value(std::string("nvme")), Value(std::string("Internal"))}, true},
        {StorageInterconnect{Value(std::string("usb")), std::nullopt}, true},
        {StorageInterconnect{Value(std::string("scsi")), Value(true)}, true},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(Reader::isPhysicalStorage(cases[i].characteristics), cases[i].physical) << i;
}

// The type matters as well as the value: true is not read as 1, and the text "12" is not parsed.
// The largest integer passes when stored as an integer, while the nearest double is 2^64 and is
// too large.
TEST(ExtendedMetricReader, UnsignedTakesWholeNonNegativeNumbersOnly) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::pair<std::optional<PropertyValue>, std::optional<std::uint64_t>>> cases = {
        {std::nullopt, std::nullopt},
        {PropertyValue(std::uint64_t{UINT64_MAX}), UINT64_MAX},
        {PropertyValue(0.0), 0},
        {PropertyValue(4096.0), 4096},
        {PropertyValue(1.5), std::nullopt},
        {PropertyValue(-1.0), std::nullopt},
        {PropertyValue(inf), std::nullopt},
        {PropertyValue(std::nan("")), std::nullopt},
        {PropertyValue(18446744073709551616.0), std::nullopt}, // 2^64 does not fit
        {PropertyValue(true), std::nullopt},
        {PropertyValue(std::string("12")), std::nullopt},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(Reader::unsignedValue(cases[i].first), cases[i].second) << i;
}

// Builds a device that passes every filter, so a test can break one field at a time. The written
// value is optional so that a half-filled statistic can be made.
BlockStorageDevice disk(std::uint64_t id, std::string name, PropertyValue read, std::optional<PropertyValue> written) {
    BlockStorageDevice d;
    d.characteristics = StorageInterconnect{std::string("nvme"), std::string("Internal")};
    d.id = id;
    d.statistics = DiskStatistics{std::move(read), std::move(written)};
    d.wholeDiskName = std::move(name);
    return d;
}

// Two devices survive. Disk 80 mixes an integer with the double 1024.0, which is accepted because
// it is whole. A fraction, a boolean or a missing value in either statistic drops the whole disk,
// not just that value.
TEST(ExtendedMetricReader, DiskCountersOfPhysicalDisksSortedById) {
    auto image = disk(1, "loop0", std::uint64_t{1}, std::uint64_t{1});
    image.characteristics->location = std::string("File");
    auto noParent = disk(2, "x", std::uint64_t{1}, std::uint64_t{1});
    noParent.characteristics.reset();
    auto noName = disk(3, "", std::uint64_t{1}, std::uint64_t{1});
    noName.wholeDiskName.reset();
    auto noStatistics = disk(4, "y", std::uint64_t{1}, std::uint64_t{1});
    noStatistics.statistics.reset();
    auto noId = disk(0, "z", std::uint64_t{1}, std::uint64_t{1});
    noId.id.reset();
    FakeTirelPlatform os;
    os.disks.then(std::vector<BlockStorageDevice>{
        disk(90, "sdb", 1.5, std::uint64_t{1}), disk(80, "nvme0n1", std::uint64_t{512}, 1024.0),
        disk(70, "sda", true, std::uint64_t{1}), disk(60, "sdc", std::uint64_t{1}, std::nullopt), image, noParent,
        noName, noStatistics, noId, disk(10, "vda", std::uint64_t{5}, std::uint64_t{6})});
    EXPECT_EQ(Reader::diskCounters(os), (std::vector<DiskIOCounter>{{10, "vda", 5, 6}, {80, "nvme0n1", 512, 1024}}));
}

// An interface without a name is dropped, while one that is off or has no channel stays listed
// with its name and power state only. A signal of 0, a noise of -128 and a rate of 0 or NaN become
// absent one by one, so wlp2 keeps channel 36. The channel comes before signal and noise in the
// input but after them in the sample.
TEST(ExtendedMetricReader, WiFiValuesOnlyWhilePoweredOnAChannel) {
    FakeTirelPlatform os;
    os.radios.then({
        {"wlan1", false, 6, -50, -90, 300.0},           // radio off
        {"wlan0", true, std::nullopt, -50, -90, 300.0}, // not associated
        {std::nullopt, true, 6, -50, -90, 300.0},       // no name
        {"wlp2", true, 36, 0, -128, 0.0},
        {"wlp3", true, 149, -1, -127, std::nan("")},
        {"wlp4", true, 11, -60, -95, 866.7},
    });
    const auto wifi = Reader::wifi(os);
    EXPECT_EQ(wifi, (std::vector<WiFiSample>{
                        {"wlan0", true, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                        {"wlan1", false, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                        {"wlp2", true, std::nullopt, std::nullopt, 36, std::nullopt},
                        {"wlp3", true, -1, -127, 149, std::nullopt},
                        {"wlp4", true, -60, -95, 11, 866.7},
                    }));
}

// The reported count decides first: absent, 0 or 17 gives nothing even though the levels
// themselves are good, and 16 is the highest count accepted here. After that, a level with a
// missing field or a zero core count is skipped without affecting its neighbours.
TEST(ExtendedMetricReader, TopologyLevels) {
    const PerformanceLevel performance{"Performance", 8, 16};
    const PerformanceLevel efficiency{"Efficiency", 4, 4};
    struct Case {
        PerformanceLevels levels;
        std::vector<CPUClusterSample> expected;
    };
    const std::vector<Case> cases = {
        {{2, {performance, efficiency}}, {{"Performance", 8, 16}, {"Efficiency", 4, 4}}},
        {{std::nullopt, {performance}}, {}},
        {{0, {performance}}, {}},
        {{17, std::vector<PerformanceLevel>(17, performance)}, {}},
        {{16, std::vector<PerformanceLevel>(16, efficiency)}, std::vector<CPUClusterSample>(16, {"Efficiency", 4, 4})},
        {{2, {{"Performance", 8, std::nullopt}, efficiency}}, {{"Efficiency", 4, 4}}},
        {{2, {{std::nullopt, 8, 8}, {"Efficiency", 0, 4}}}, {}},
        {{3, {performance}}, {{"Performance", 8, 16}}}, // levels past the readable ones are left out
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // A new platform is needed for each case. A script hands out its oldest reading first, so
        // with a shared one the second case would still get the levels of the first.
        FakeTirelPlatform os;
        os.levels.then(cases[i].levels);
        EXPECT_EQ(Reader::cpuTopology(os), cases[i].expected) << i;
    }
}

} // namespace
} // namespace quarno
