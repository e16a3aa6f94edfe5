/*
 * Feeds the parser JSON in the shape of a system_profiler power report and checks which fields
 * survive. Capacity and condition are judged apart: an unusable one comes out empty and the other
 * is kept. A report that is broken or has no health details gives no sample at all.
 */
#include "QuarnoTirelCore/BatteryHealthParser.h"

#include <gtest/gtest.h>

using namespace quarno;

namespace {

// A fixed time, so the tests can check that the parser passes on the time it was given and does
// not read the clock.
const auto stamp = std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));

// Both arguments are pasted in as raw JSON, so the caller supplies the quotes and can also pass
// null, true or a bare number. The charger item comes first and must be skipped.
std::string report(const std::string& capacity, const std::string& condition) {
    return R"({"SPPowerDataType":[{"_name":"spcharger_information"},{"_name":"spbattery_information",)"
           R"("sppower_battery_health_info":{"sppower_battery_health_maximum_capacity":)" +
           capacity + R"(,"sppower_battery_health":)" + condition + "}}]}";
}

} // namespace

TEST(BatteryHealthParser, ReadsCapacityAndCondition) {
    // Eighty characters is the longest condition kept. The limit applies after trimming: 80 spaces
    // and one accented letter are 81 characters, yet the letter is kept. Capacities run from 0 to
    // 100 inclusive, with white space allowed before the percent sign but not after it.
    const std::string eighty(80, 'a');
    struct Case {
        std::string capacity, condition;
        std::optional<double> expectedCapacity;
        std::optional<std::string> expectedCondition;
    } cases[] = {
        {R"("87%")", R"("Normal")", 87, "Normal"},
        {R"("87 %")", R"(" Normal\n")", 87, "Normal"},
        {R"(" 87.5\t%")", R"("Service Recommended")", 87.5, "Service Recommended"},
        {R"("100%")", R"("Good")", 100, "Good"},
        {R"("0%")", "null", 0, std::nullopt},
        {R"("87")", R"("Normal")", std::nullopt, "Normal"}, // no percent sign
        {R"("101%")", R"("Normal")", std::nullopt, "Normal"},
        {R"("-1%")", R"("Normal")", std::nullopt, "Normal"},
        {R"("%")", R"("Normal")", std::nullopt, "Normal"},
        {R"("87%%")", R"("Normal")", std::nullopt, "Normal"},
        {R"("nan%")", R"("Normal")", std::nullopt, "Normal"},
        {R"("87% ")", R"("Normal")", std::nullopt, "Normal"}, // the sign must be last
        {"87", R"("Normal")", std::nullopt, "Normal"},        // a number, not text
        {R"("87%")", "\"" + eighty + "\"", 87, eighty},
        {R"("87%")", "\"" + eighty + "a\"", 87, std::nullopt}, // 81 characters
        {R"("87%")", "\"" + std::string(80, ' ') + "\\u00e9\"", 87, "\xC3\xA9"},
        {R"("87%")", R"("  \n ")", 87, std::nullopt},
        {R"("87%")", "true", 87, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto sample = BatteryHealthParser::parse(report(c.capacity, c.condition), stamp);
        // Stops here if there is no sample, since the checks below dereference it.
        ASSERT_TRUE(sample) << c.capacity << " " << c.condition;
        EXPECT_EQ(sample->maximumCapacity, c.expectedCapacity) << c.capacity;
        EXPECT_EQ(sample->condition, c.expectedCondition) << c.condition;
        EXPECT_EQ(sample->sampledAt, stamp);
    }
}

TEST(BatteryHealthParser, MalformedReportsGiveNothing) {
    // Each case breaks the report at a different depth. A list element that is not an object
    // spoils the whole report even with a good battery item after it, and so does text after the
    // closing brace.
    const char* cases[] = {
        "",
        "not json",
        "[]",
        R"({"SPPowerDataType":{}})",
        R"({"SPPowerDataType":[]})",
        R"({"SPPowerDataType":[1,{"_name":"spbattery_information","sppower_battery_health_info":{"sppower_battery_health":"Good"}}]})",
        R"({"SPPowerDataType":[{"_name":"spcharger_information"}]})",
        R"({"SPPowerDataType":[{"_name":"spbattery_information","sppower_battery_health_info":[]}]})",
        R"({"SPPowerDataType":[{"_name":"spbattery_information","sppower_battery_health_info":{}}]})",
        R"({"SPPowerDataType":[{"_name":"spbattery_information","sppower_battery_health_info":{"sppower_battery_health":"Good"}}]} trailing)",
    };
    for (const char* c : cases) EXPECT_FALSE(BatteryHealthParser::parse(c, stamp)) << c;
}

TEST(BatteryHealthParser, FindsTheBatteryItemByName) {
    // Items whose name is a number or missing are passed over. Of the two battery items the first
    // wins, so the result is 91 and not 50.
    const auto sample = BatteryHealthParser::parse(
        R"({"SPPowerDataType":[{"_name":7},{"no":"name"},{"_name":"spbattery_information","sppower_battery_health_info":)"
        R"({"sppower_battery_health_maximum_capacity":"91%"}},{"_name":"spbattery_information","sppower_battery_health_info":)"
        R"({"sppower_battery_health_maximum_capacity":"50%"}}]})",
        stamp);
    ASSERT_TRUE(sample);
    EXPECT_EQ(sample->maximumCapacity, 91);
}
