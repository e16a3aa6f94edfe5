/*
 * Checks how raw system readings become the figures and texts shown for the host. A test queues a
 * reading on one field of a fake platform with then() and calls the probe that consumes it. A fake
 * with nothing queued plays a system that gives no reading, and the probes tried that way must
 * answer with empty values, not zeros. Tables of cases build a new fake for each row, so no
 * reading is left over for the next one.
 */
#include "FakeTirelPlatform.h"

#include "QuarnoTirelCore/HostProbes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quarno {
namespace {

using testing::FakeClock;
using testing::FakeTirelPlatform;

TEST(HostProbes, CPUTicksCountNiceAsUser) {
    FakeTirelPlatform os;
    EXPECT_FALSE(HostProbes::cpuTicks(os));
    // The raw order is user, system, idle, nice, so the expected user figure is 10 + 5 = 15.
    os.hostTicks.then(CPUTickCounts{10, 20, 30, 5});
    EXPECT_EQ(HostProbes::cpuTicks(os), (CPUCategoryTicks{15, 20, 30}));
}

TEST(HostProbes, CoreTicksNeedFourWordsPerProcessor) {
    struct Case {
        std::uint32_t count;
        std::size_t words;
        std::size_t expected;
    };
    // Two processors need 8 words. With 7 the whole reading is dropped, not just the second
    // processor, while spare words do no harm: one processor with 12 words still gives one entry.
    for (const auto& c : std::vector<Case>{{2, 8, 2}, {2, 7, 0}, {0, 8, 0}, {3, 12, 3}, {1, 12, 1}}) {
        FakeTirelPlatform os;
        ProcessorTicks reading;
        reading.count = c.count;
        for (std::size_t i = 0; i < c.words; ++i) reading.words.push_back(i);
        os.processors.then(reading);
        EXPECT_EQ(HostProbes::coreTicks(os).ticks.size(), c.expected) << c.count << " " << c.words;
    }
    FakeTirelPlatform os;
    // Each processor takes four words in a row: the first has user 1 plus nice 4 = 5, the second
    // 10 + 40 = 50. The last list holds the processor ids.
    os.processors.then(ProcessorTicks{2, {1, 2, 3, 4, 10, 20, 30, 40}, {0, 1}});
    const auto cores = HostProbes::coreTicks(os);
    EXPECT_EQ(cores.ticks, (std::vector<CPUCategoryTicks>{{5, 2, 3}, {50, 20, 30}}));
    FakeTirelPlatform failing;
    EXPECT_TRUE(HostProbes::coreTicks(failing).ticks.empty());
}

TEST(HostProbes, CoreUsageTreatsOtherProcessorsAsAChangedCount) {
    // From a zero baseline the first core is busy for 25 + 25 of 100 ticks, which is 50 percent,
    // and the second for 10 of 100.
    HostProbes::CoreTicks before{{{0, 0, 0}, {0, 0, 0}}, {0, 1}};
    HostProbes::CoreTicks same{{{25, 25, 50}, {10, 0, 90}}, {0, 1}};
    HostProbes::CoreTicks swapped{{{25, 25, 50}, {10, 0, 90}}, {0, 2}};
    EXPECT_EQ(same.usage(before), (std::vector<std::optional<double>>{50.0, 10.0}));
    // The ticks and the number of cores match, but id 1 became 2. No core gets a figure then, not
    // even core 0, which is in both readings; the result still has one empty entry per core.
    EXPECT_EQ(swapped.usage(before), (std::vector<std::optional<double>>{std::nullopt, std::nullopt}));
}

TEST(HostProbes, MemoryCategories) {
    FakeTirelPlatform os;
    EXPECT_FALSE(HostProbes::memoryCategories(os));
    // The numbers all differ, so two swapped fields would show up. They come through unscaled:
    // active stays 1 although the page size is 4096.
    os.vm.then(VMStatistics{1, 2, 3, 4, 5, 6, 7, 8, 4096});
    const auto memory = HostProbes::memoryCategories(os);
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->active, 1u);
    EXPECT_EQ(memory->wired, 2u);
    EXPECT_EQ(memory->compressed, 3u);
    EXPECT_EQ(memory->free, 4u);
    EXPECT_EQ(memory->transfers, (VMTransferCounters{5, 6, 7, 8, 4096}));
}

TEST(HostProbes, PressureAndThermalTexts) {
    using Level = MemoryPressureLevel;
    // An unknown level and a missing reading give the same text.
    const std::vector<std::pair<std::optional<Level>, std::string>> pressures = {{Level::normal, "Normal"},
                                                                                 {Level::warning, "Warning"},
                                                                                 {Level::critical, "Critical"},
                                                                                 {Level::other, "Unavailable"},
                                                                                 {std::nullopt, "Unavailable"}};
    for (const auto& [level, text] : pressures) {
        FakeTirelPlatform os;
        os.pressure.then(level);
        EXPECT_EQ(HostProbes::pressure(os), text);
    }
    // Only 0 to 3 have a name; a number on either side of that range reads like no reading at all.
    const std::vector<std::pair<std::optional<int>, std::string>> states = {{0, "Nominal"},
                                                                            {1, "Fair"},
                                                                            {2, "Serious"},
                                                                            {3, "Critical"},
                                                                            {4, "Unavailable"},
                                                                            {-1, "Unavailable"},
                                                                            {std::nullopt, "Unavailable"}};
    for (const auto& [state, text] : states) {
        FakeTirelPlatform os;
        os.thermal.then(state);
        EXPECT_EQ(HostProbes::thermalState(os), text);
    }
}

TEST(HostProbes, LoadAveragesNeedExactlyThree) {
    // Two values give no result instead of a partial one.
    for (const auto& values : std::vector<std::vector<double>>{{}, {1.0, 2.0}, {1.0, 2.0, 3.0}}) {
        FakeTirelPlatform os;
        os.load.then(values);
        const auto load = HostProbes::loadAverages(os);
        EXPECT_EQ(load.has_value(), values.size() == 3);
        if (load) {
            EXPECT_EQ(*load, values);
        }
    }
}

TEST(HostProbes, UptimeIsNowMinusBootWhenFiniteAndNotNegative) {
    FakeClock clock;
    // This has to equal the fake clock's starting wall time, or each expected uptime is off by the
    // difference.
    const double now = 1'800'000'000;
    // A boot time one second ahead would give a negative uptime, and minus infinity an infinite
    // one, so both yield nothing. Boot at this very moment is valid and gives 0.
    const std::vector<std::pair<std::optional<double>, std::optional<double>>> cases = {
        {now - 3600.5, 3600.5},       {now, 0.0},
        {now + 1, std::nullopt},      {std::nullopt, std::nullopt},
        {std::nan(""), std::nullopt}, {-std::numeric_limits<double>::infinity(), std::nullopt}};
    for (const auto& [boot, expected] : cases) {
        FakeTirelPlatform os;
        os.boot.then(boot);
        const auto uptime = HostProbes::uptime(os, clock);
        EXPECT_EQ(uptime, expected);
        if (uptime) {
            // Minus zero compares equal to zero, so the check above would let it through.
            EXPECT_FALSE(std::signbit(*uptime));
        }
    }
    // The uptime follows the wall clock, not the uptime clock.
    FakeTirelPlatform os;
    os.boot.then(now - 100);
    clock.wallClock += std::chrono::hours(1);
    // The first 100 s plus the hour added to the wall clock make 3700.
    EXPECT_EQ(HostProbes::uptime(os, clock), 3700.0);
}

TEST(HostProbes, RootDiskKeepsWhatTheSystemGives) {
    FakeTirelPlatform os;
    // Without a reading there is still a result, with both fields empty.
    const auto missing = HostProbes::rootDisk(os);
    EXPECT_FALSE(missing.totalBytes);
    EXPECT_FALSE(missing.availableBytes);
    // The fields are total, available and free. One that is missing must not take the others with
    // it.
    os.root.then(FileSystemCapacity{100, std::nullopt, std::nullopt});
    const auto partial = HostProbes::rootDisk(os);
    EXPECT_EQ(partial.totalBytes, 100u);
    EXPECT_FALSE(partial.availableBytes);
}

TEST(HostProbes, UsedSpaceLeavesReservedBlocksOut) {
    // Used is total minus free: 1000 - 680 = 320. Without a free count, available takes its place:
    // 1000 - 630 = 370. A free count of 2000 would wrap around in unsigned arithmetic, so the
    // result stops at 0. Without a total, or with neither of the other two, there is no answer.
    const struct {
        FileSystemCapacity capacity;
        std::optional<std::uint64_t> used;
    } cases[] = {
        {{1000, 630, 680}, 320},          // 50 reserved for root are not used
        {{1000, 630, std::nullopt}, 370}, // nothing reserved: available is what is free
        {{1000, 630, 2000}, 0},           // a free count above the total
        {{1000, std::nullopt, std::nullopt}, std::nullopt},
        {{std::nullopt, 630, 680}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(HostProbes::usedBytes(c.capacity), c.used);
}

} // namespace
} // namespace quarno
