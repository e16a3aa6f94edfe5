/*
 * Checks the text that history export produces and the time spans it accepts as input. The CSV
 * test compares a whole document character by character under a fixed time zone, so a change to
 * column order, rounding, quoting or time format shows up there. The span test needs no time zone
 * and so does without the fixture.
 */
#include "QuarnoTirelStore/TirelHistoryExport.h"

#include "StoreFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <sstream>

namespace quarno {
namespace {

using testing::dayStart;
using testing::minuteRow;

// Runs with TZ set to a zone with an offset, so the time texts carry one.
class TirelHistoryExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied into a string because the pointer from getenv may stop being valid
        // once setenv changes the variable.
        const char* zone = std::getenv("TZ");
        saved_ = zone ? std::optional<std::string>(zone) : std::nullopt;
        setenv("TZ", "Europe/Berlin", 1);
        // The C library keeps its own copy of the zone rules; tzset makes it read TZ again.
        tzset();
    }
    void TearDown() override {
        // An unset TZ and an empty one mean different things to the C library, so an unset
        // variable is removed again and not set to empty text.
        if (saved_) setenv("TZ", saved_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

TEST_F(TirelHistoryExportTest, WritesAHeaderAndOneLinePerRowInTheCLocale) {
    auto first = minuteRow(dayStart, 12.346);
    // The average rounds to 12.35, and the negative zero has to come out as 0.00 without a sign.
    first[TirelMetric::cpu] = {12.346, -0.0};
    // Byte rates are written as whole numbers, so 1536.4 becomes 1536, while percentages and
    // pressure keep two decimals.
    first[TirelMetric::receiveRate] = {1536.4, 2048};
    first[TirelMetric::memoryPressure] = {0.5, 1};
    auto folded = minuteRow(dayStart - 900, 3);
    folded.span = TirelHistoryRow::quarter;
    folded.samples = 450;
    // A leading equals sign would make a spreadsheet read the field as a formula, hence the
    // apostrophe in the expected text. The inner quotes are doubled, as CSV requires.
    folded.powerSource = "=\"Battery\" Power";
    std::ostringstream out;
    out.imbue(std::locale::classic());
    TirelHistoryExport::writeCSV(out, {folded, first});

    const std::string header =
        "time,minutes,samples,cpu_avg,cpu_max,cpu_user_avg,cpu_user_max,cpu_system_avg,cpu_system_max,"
        "memory_used_avg,memory_used_max,memory_pressure_avg,memory_pressure_max,swap_used_avg,swap_used_max,"
        "receive_rate_avg,receive_rate_max,send_rate_avg,send_rate_max,disk_read_avg,disk_read_max,disk_write_avg,"
        "disk_write_max,battery_charge_avg,battery_charge_max,thermal_state_avg,thermal_state_max,"
        "root_available_avg,root_available_max,memory_total,power_source\n";
    // Berlin is an hour ahead of UTC in winter.
    const std::string expected =
        header +
        "2026-12-31T00:45:00+01:00,15,450,3.00,13.00,,,,,,,,,,,,,,,,,,,,,,,,,17179869184,\"'=\"\"Battery\"\" "
        "Power\"\n"
        "2026-12-31T01:00:00+01:00,1,30,12.35,0.00,,,,,,,0.50,1.00,,,1536,2048,,,,,,,,,,,,,17179869184,\"AC "
        "Power\"\n";
    EXPECT_EQ(out.str(), expected);
}

TEST(TirelHistoryExport, ReadsSpansOfMinutesHoursAndDaysOnly) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> seconds;
    };
    // The number must be whole and positive, with the unit directly after it. The upper limit is
    // inclusive: 366 × 86,400 = 31,622,400 seconds passes and 367 days does not.
    const Case cases[] = {{"24h", 86'400},        {"90m", 5400},          {"7d", 604'800},        {"366d", 31'622'400},
                          {"367d", std::nullopt}, {"0h", std::nullopt},   {"-1h", std::nullopt},  {"24", std::nullopt},
                          {"h", std::nullopt},    {"1.5h", std::nullopt}, {"24 h", std::nullopt}, {"", std::nullopt}};
    for (const auto& [text, seconds] : cases) EXPECT_EQ(TirelHistoryExport::duration(text), seconds) << text;
}

} // namespace
} // namespace quarno
