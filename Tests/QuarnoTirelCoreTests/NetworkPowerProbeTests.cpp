/*
 * Runs the network and power probes against a fake platform and compares what they make of its
 * answers. A test sets an answer with then() on one of the fake's members, calls the probe with
 * the fake, and checks which entries were kept, merged, sorted or emptied. A fake without an
 * answer stands for a platform that reports nothing. The tables use a new fake for each case, so
 * no answer carries over to the next.
 */
#include "FakeTirelPlatform.h"

#include "QuarnoTirelCore/NetworkProbes.h"
#include "QuarnoTirelCore/PowerProbes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quarno {
namespace {

using testing::FakeTirelPlatform;

TEST(NetworkProbes, CountsUpPhysicalInterfacesThatAreNotLoopback) {
    FakeTirelPlatform os;
    // The flags after the name say whether the interface is up, is loopback and has a device; then
    // come the received and sent bytes. Only true, false, true is counted. The second eth0 entry
    // replaces the first, giving 300 and 400 and not the sums 400 and 600.
    os.interfaces.then({
        {"eth0", true, false, true, 100, 200},
        {"lo", true, true, false, 5, 5},
        {"eth1", false, false, true, 1, 1}, // down
        {"br0", true, false, false, 7, 7},  // virtual
        {"wlan0", true, false, true, 10, 20},
        {"tap", true, true, true, 1, 1},       // loopback despite a device
        {"eth0", true, false, true, 300, 400}, // a later entry replaces
    });
    const auto counters = NetworkProbes::networkCounters(os);
    EXPECT_EQ(counters, (std::map<std::string, NetworkCounters>{{"eth0", {300, 400}}, {"wlan0", {10, 20}}}));
}

TEST(NetworkProbes, AddressesOfTheCountedInterfacesSortedById) {
    FakeTirelPlatform os;
    // Nothing has been set on the fake yet, so asking for a known name still gives an empty list.
    EXPECT_TRUE(NetworkProbes::networkAddresses(os, {"eth0"}).empty());
    using F = AddressFamily;
    os.addresses.then(std::vector<InterfaceAddressEntry>{
        {"eth0", F::ipv6, "fe80::1%eth0"},
        {"eth0", F::ipv4, "192.0.2.2"},
        {"lo", F::ipv4, "127.0.0.1"},
        {"eth0", F::other, "00:11:22"},
        {"eth0", F::ipv4, std::nullopt},
        {"eth0", F::ipv4, "192.0.2.2"},
        {"wlan0", F::ipv4, "10.0.0.5"},
    });
    const auto addresses = NetworkProbes::networkAddresses(os, {"eth0", "wlan0"});
    std::vector<std::string> ids;
    for (const auto& a : addresses) ids.push_back(a.id());
    // The id joins name, family and address, so sorting by it puts IPv4 before IPv6 although the
    // IPv6 entry came first. The zone behind the percent sign stays part of the address.
    EXPECT_EQ(ids, (std::vector<std::string>{"eth0/IPv4/192.0.2.2", "eth0/IPv6/fe80::1%eth0", "wlan0/IPv4/10.0.0.5"}));
}

// The presence flag is optional so that a battery that does not report it can be told from one
// that says false. The other fields stay unset until a test fills them.
PowerSourceDescription battery(std::optional<PropertyValue> present, PropertyValue current, PropertyValue maximum) {
    PowerSourceDescription d;
    d.type = std::string("InternalBattery");
    d.isPresent = std::move(present);
    d.currentCapacity = std::move(current);
    d.maxCapacity = std::move(maximum);
    return d;
}

TEST(PowerProbes, PicksTheFirstPresentInternalBattery) {
    FakeTirelPlatform os;
    // Without an answer there is no battery, and the source falls back to a fixed text.
    EXPECT_FALSE(PowerProbes::powerSnapshot(os).battery);
    EXPECT_EQ(PowerProbes::powerSnapshot(os).source, "Unavailable");

    PowerSourceDescription ups;
    ups.type = std::string("UPS");
    ups.currentCapacity = std::uint64_t{10};
    ups.maxCapacity = std::uint64_t{100};
    PowerSourceDescription notAString = battery(true, std::uint64_t{20}, std::uint64_t{100});
    // A number in the type field must not be taken for a match, however complete the rest is.
    notAString.type = std::uint64_t{1};
    // Each source has its own charge, so 80 shows which one was picked. The UPS, the one with the
    // odd type and the absent battery are passed over, an unset presence flag counts as present,
    // and the battery at 90 comes too late.
    os.power.then(PowerSources{"AC Power",
                               {ups, notAString, battery(false, std::uint64_t{30}, std::uint64_t{100}),
                                battery(std::nullopt, std::uint64_t{80}, std::uint64_t{100}),
                                battery(true, std::uint64_t{90}, std::uint64_t{100})}});
    const auto snapshot = PowerProbes::powerSnapshot(os);
    EXPECT_EQ(snapshot.source, "AC Power");
    ASSERT_TRUE(snapshot.battery);
    EXPECT_EQ(snapshot.battery->charge, 80.0);
}

TEST(PowerProbes, ValuesOfTheWrongTypeCountAsMissing) {
    // The expected sample lists current and maximum capacity first, then the charging flag; the
    // fifth value tells whether the machine runs on battery, and the last two are the times to
    // empty and to full.
    struct Case {
        PowerSourceDescription description;
        BatterySample expected;
    };
    auto base = [] { return battery(true, std::uint64_t{80}, std::uint64_t{100}); };
    std::vector<Case> cases;
    cases.push_back({base(), BatterySample(80, 100, std::nullopt, std::nullopt, false, std::nullopt, std::nullopt)});
    auto booleanCapacity = base();
    // A boolean must not pass as the number 1.
    booleanCapacity.currentCapacity = true;
    cases.push_back({booleanCapacity, BatterySample(std::nullopt, 100, {}, {}, false, {}, {})});
    auto textCapacity = base();
    textCapacity.maxCapacity = std::string("100");
    cases.push_back({textCapacity, BatterySample(80, std::nullopt, {}, {}, false, {}, {})});
    auto zeroMaximum = base();
    // Zero is a valid number and is kept as 0, unlike the text in the case before, which becomes
    // empty.
    zeroMaximum.maxCapacity = 0.0;
    cases.push_back({zeroMaximum, BatterySample(80, 0, {}, {}, false, {}, {})});
    auto numericFlags = base();
    // Neither the number 1 nor the text "true" is a boolean, so both flags stay empty and do not
    // become true or false.
    numericFlags.isCharging = std::uint64_t{1};
    numericFlags.isCharged = std::string("true");
    cases.push_back({numericFlags, BatterySample(80, 100, {}, {}, false, {}, {})});
    auto discharging = base();
    discharging.isCharging = false;
    discharging.powerSourceState = std::string("Battery Power");
    discharging.timeToEmpty = std::uint64_t{95};
    // Set on purpose although the battery is not charging: the expected sample has no time to
    // full, so the probe has to drop it.
    discharging.timeToFullCharge = std::uint64_t{5};
    cases.push_back({discharging, BatterySample(80, 100, false, {}, true, 95, {})});
    auto calculating = discharging;
    // A negative time stands for no estimate and is left empty.
    calculating.timeToEmpty = -1.0;
    cases.push_back({calculating, BatterySample(80, 100, false, {}, true, {}, {})});
    auto fractional = discharging;
    // A time that is not a whole number is dropped, not rounded.
    fractional.timeToEmpty = 12.5;
    cases.push_back({fractional, BatterySample(80, 100, false, {}, true, {}, {})});
    auto charging = base();
    charging.isCharging = true;
    charging.powerSourceState = std::string("AC Power");
    charging.timeToFullCharge = std::uint64_t{40};
    cases.push_back({charging, BatterySample(80, 100, true, {}, false, {}, 40)});

    for (std::size_t i = 0; i < cases.size(); ++i) {
        FakeTirelPlatform os;
        // The source text is missing here, which must not keep the battery from being read.
        os.power.then(PowerSources{std::nullopt, {cases[i].description}});
        const auto snapshot = PowerProbes::powerSnapshot(os);
        ASSERT_TRUE(snapshot.battery) << i;
        EXPECT_EQ(*snapshot.battery, cases[i].expected) << i;
    }
}

// Integers and doubles both come back as double, and -2.5 passes, so a caller that needs a range
// has to check it itself. Text is not converted even if it holds digits.
TEST(PowerProbes, RegistryNumberNeverReadsBooleans) {
    EXPECT_EQ(PowerProbes::registryNumber(PropertyValue(std::uint64_t{7})), 7.0);
    EXPECT_EQ(PowerProbes::registryNumber(PropertyValue(-2.5)), -2.5);
    EXPECT_FALSE(PowerProbes::registryNumber(PropertyValue(true)));
    EXPECT_FALSE(PowerProbes::registryNumber(PropertyValue(std::string("7"))));
    EXPECT_FALSE(PowerProbes::registryNumber(std::nullopt));
}

TEST(PowerProbes, GPUsSortedByIdWithCheckedUtilization) {
    FakeTirelPlatform os;
    // A device without an id is dropped. A bad utilization, be it 101, -1 or a boolean, empties
    // only that value and keeps the device, while 100 is still accepted.
    os.gpuDevices.then({
        {std::uint64_t{300}, "big", PropertyValue(std::uint64_t{101})},
        {std::uint64_t{5}, std::nullopt, PropertyValue(35.5)},
        {std::nullopt, "no id", PropertyValue(std::uint64_t{1})},
        {std::uint64_t{7}, "negative", PropertyValue(-1.0)},
        {std::uint64_t{6}, "flag", PropertyValue(true)},
        {UINT64_MAX, "top", PropertyValue(std::uint64_t{100})},
    });
    const auto gpus = PowerProbes::gpuSamples(os);
    // Ids sort as numbers, so 5 comes before 300, and UINT64_MAX keeps its exact value, which a
    // detour through double would lose. A missing name becomes "GPU".
    EXPECT_EQ(gpus, (std::vector<GPUSample>{{5, "GPU", 35.5},
                                            {6, "flag", std::nullopt},
                                            {7, "negative", std::nullopt},
                                            {300, "big", std::nullopt},
                                            {UINT64_MAX, "top", 100.0}}));
}

TEST(PowerProbes, FirstValidCycleCountWins) {
    using Reports = std::optional<std::vector<BatteryCycleReport>>;
    // A report that cannot be used is skipped, not treated as the end: 12.5 is no whole number, so
    // 300 wins. A double of 0.0 is whole and counts as 0. The value 1 << 63 is one more than a
    // signed 64 bit integer holds and is refused, as are negative numbers and text.
    const std::vector<std::pair<Reports, std::optional<std::int64_t>>> cases = {
        {std::nullopt, std::nullopt},
        {Reports(std::vector<BatteryCycleReport>{}), std::nullopt},
        {Reports(std::vector<BatteryCycleReport>{{PropertyValue(12.5)}, {PropertyValue(std::uint64_t{300})}}), 300},
        {Reports(std::vector<BatteryCycleReport>{{PropertyValue(true)}, {std::nullopt}, {PropertyValue(0.0)}}), 0},
        {Reports(std::vector<BatteryCycleReport>{{PropertyValue(std::uint64_t{1} << 63)}}), std::nullopt},
        {Reports(std::vector<BatteryCycleReport>{{PropertyValue(-1.0)}, {PropertyValue(std::string("5"))}}),
         std::nullopt},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        FakeTirelPlatform os;
        os.cycles.then(cases[i].first);
        EXPECT_EQ(PowerProbes::batteryCycles(os), cases[i].second) << i;
    }
}

} // namespace
} // namespace quarno
