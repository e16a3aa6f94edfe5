/*
 * Builds small power supply folders on disk and checks how the battery code picks a battery and
 * reads its health and cycle count. find searches from the root of the fake tree, while health and
 * cycleCount take the folder of one supply, which is what supply returns. Attributes that are
 * missing or malformed must lead to empty results and not to made-up numbers.
 */
#include "QuarnoTirelCore/Platform/Linux/SysfsBattery.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>

using namespace quarno;
namespace fs = std::filesystem;

namespace {

// A throw-away /sys with power supplies made of the given attribute files.
class FakeSysfs {
public:
    // The pid keeps test processes running at once apart, and remove_all clears what an earlier
    // run left. Within one process each instance uses the same path, so two must never be alive
    // together: the second would empty the tree of the first.
    FakeSysfs() : root_(fs::temp_directory_path() / ("quarno-sysfs-" + std::to_string(::getpid()))) {
        fs::remove_all(root_);
    }
    ~FakeSysfs() { fs::remove_all(root_); }

    std::string supply(const std::string& name, const std::map<std::string, std::string>& attributes) {
        const fs::path folder = root_ / "class/power_supply" / name;
        fs::create_directories(folder);
        // The temporary stream closes at the end of the statement, so the value is on disk before
        // anything reads it.
        for (const auto& [file, value] : attributes) std::ofstream(folder / file) << value;
        return folder.string();
    }
    std::string root() const { return root_.string(); }

private:
    fs::path root_;
};

// A fixed time, so that sampledAt can be compared exactly with what was passed in.
const auto stamp = std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));

} // namespace

TEST(SysfsBattery, FindsTheFirstPresentSystemBattery) {
    FakeSysfs sys;
    EXPECT_FALSE(SysfsBattery::find(sys.root()));
    sys.supply("AC", {{"type", "Mains\n"}, {"online", "1\n"}});
    sys.supply("hidpp_battery_0", {{"type", "Battery\n"}, {"scope", "Device\n"}});
    sys.supply("BAT0", {{"type", "Battery\n"}, {"present", "0\n"}});
    // None qualifies: AC is no battery, the hidpp one has the scope Device, and BAT0 is not
    // present.
    EXPECT_FALSE(SysfsBattery::find(sys.root()));
    const auto battery = sys.supply("BAT1", {{"type", "Battery\n"}, {"scope", "System\n"}});
    sys.supply("BAT2", {{"type", "Battery\n"}});
    // BAT1 has no "present" attribute and still counts; BAT2 would qualify as well but comes
    // later.
    EXPECT_EQ(SysfsBattery::find(sys.root()), battery);
}

// Capacity is full over design in percent: 45 / 50 gives 90, and 52 / 50 would give 104 but stops
// at 100. Without energy_full_design the charge pair is used, 1 / 2 giving 50. A zero design, a
// negative value or two numbers in one file leave the capacity empty and the condition intact.
TEST(SysfsBattery, HealthFromEnergyOrChargeAndTheHealthAttribute) {
    struct Case {
        std::map<std::string, std::string> attributes;
        std::optional<double> capacity;
        std::optional<std::string> condition;
    } cases[] = {
        {{{"energy_full", "45000000\n"}, {"energy_full_design", "50000000\n"}, {"health", "Good\n"}}, 90, "Good"},
        {{{"energy_full", "52000000\n"}, {"energy_full_design", "50000000\n"}}, 100, std::nullopt}, // capped
        {{{"charge_full", "3000000\n"}, {"charge_full_design", "4000000\n"}}, 75, std::nullopt},
        {{{"energy_full", "1\n"}, {"charge_full", "1\n"}, {"charge_full_design", "2\n"}}, 50, std::nullopt},
        {{{"energy_full", "1\n"}, {"energy_full_design", "0\n"}, {"health", "Overheat\n"}}, std::nullopt, "Overheat"},
        {{{"energy_full", "-1\n"}, {"energy_full_design", "5\n"}, {"health", "Cold"}}, std::nullopt, "Cold"},
        {{{"energy_full", "1 2\n"}, {"energy_full_design", "5\n"}, {"health", "Good"}}, std::nullopt, "Good"},
    };
    for (const auto& c : cases) {
        FakeSysfs sys;
        const auto sample = SysfsBattery::health(sys.supply("BAT0", c.attributes), stamp);
        ASSERT_TRUE(sample);
        EXPECT_EQ(sample->maximumCapacity, c.capacity);
        EXPECT_EQ(sample->condition, c.condition);
        EXPECT_EQ(sample->sampledAt, stamp);
    }
    FakeSysfs sys;
    // No design value and a blank health leave nothing to report, so there is no sample at all.
    EXPECT_FALSE(SysfsBattery::health(sys.supply("BAT0", {{"energy_full", "5\n"}, {"health", "\n"}}), stamp));
}

// The last text is one more than the largest 64-bit signed number and must be refused, not wrapped
// or clamped.
TEST(SysfsBattery, CycleCountIsAWholeNonNegativeNumber) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> expected;
    } cases[] = {{"412\n", 412},           {"0\n", 0},           {"-1\n", std::nullopt},
                 {"12.5\n", std::nullopt}, {"\n", std::nullopt}, {"9223372036854775808\n", std::nullopt}};
    for (const auto& c : cases) {
        FakeSysfs sys;
        EXPECT_EQ(SysfsBattery::cycleCount(sys.supply("BAT0", {{"cycle_count", c.text}})), c.expected) << c.text;
    }
    FakeSysfs sys;
    EXPECT_FALSE(SysfsBattery::cycleCount(sys.supply("BAT0", {})));
}
