/*
 * Checks the rules that turn stored comma-separated text into panel and clock lists, together with
 * the width of a panel and the label of a clock. Stored text may hold blanks, repeats or unknown
 * names, and the parsers drop these without reporting an error. Toggling a panel writes the
 * cleaned list back as text, while clock identifiers are filtered against a set of known zone
 * names.
 */
#include "QuarnoTirelCore/TirelClocks.h"
#include "QuarnoTirelCore/TirelDashboardPanels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace quarno;
using Ids = std::vector<std::string>;

// The order of the stored text wins over that of the visible list. Matching is exact, so a
// different case or a leading blank makes an id unknown.
TEST(TirelDashboardPanels, SelectionKeepsVisibleIdsOnceInStoredOrder) {
    const Ids visible = {"cpu", "memory", "network"};
    struct Case {
        const char* stored;
        Ids expected;
    } cases[] = {
        {"cpu,,memory,cpu,gpu", {"cpu", "memory"}},
        {"network,cpu", {"network", "cpu"}},
        {"", {}},
        {",,,", {}},
        {"CPU, memory,bogus", {}},
        {"memory,memory,", {"memory"}},
    };
    for (const auto& c : cases) EXPECT_EQ(TirelDashboardPanels::selection(c.stored, visible), c.expected) << c.stored;
}

// A visible id is removed if present and otherwise added at the end. An id that is not visible
// changes nothing itself, but the text is still cleaned: "gpu,cpu,cpu," becomes "cpu".
TEST(TirelDashboardPanels, ToggleStoresTheCleanedSelection) {
    const Ids visible = {"cpu", "memory"};
    struct Case {
        const char* id;
        const char* stored;
        const char* expected;
    } cases[] = {
        {"memory", "cpu,memory", "cpu"}, {"memory", "cpu", "cpu,memory"},
        {"gpu", "cpu", "cpu"},           {"cpu", "", "cpu"},
        {"gpu", "gpu,cpu,cpu,", "cpu"},  {"cpu", "cpu", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TirelDashboardPanels::toggle(c.id, c.stored, visible), c.expected) << c.id << " on " << c.stored;
}

// Zero, negative and non-finite widths fall back to 380, and widths below 774 are used whole. From
// there the results follow (available - 14) / 2 with a ceiling of 480: 774 gives 380, 900 gives
// 443 and 974 reaches 480.
TEST(TirelDashboardPanels, PanelWidthSteps) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double available, expected;
    } cases[] = {
        {0, 380},       {-1, 380},  {inf, 380}, {-inf, 380}, {std::nan(""), 380}, {1, 1},      {773, 773},
        {773.5, 773.5}, {774, 380}, {900, 443}, {974, 480},  {1000, 480},         {2000, 480},
    };
    for (const auto& c : cases) EXPECT_EQ(TirelDashboardPanels::panelWidth(c.available), c.expected) << c.available;
}

// Only names on Z and L lines count. Comments, rule lines and continuation lines add none, which
// is why F, 0 and LMT are refused. The sample also separates one name with a tab and ends without
// a newline.
TEST(TirelClocks, IdentifiersKeepKnownZonesOnce) {
    const auto known = TimeZoneNames::fromCompactSource(
        "# version test\n"
        "R E 1981 ma - Mar lastSu 1u 1 S\n"
        "Z Europe/Paris 0:9:21 - LMT 1891 Mar 16\n"
        "0 F WE%sT 1945 S 16 3\n"
        "Z\tAsia/Tokyo 9:18:59 - LMT 1887 D 31 15u\n"
        "L Etc/UTC UTC\n"
        "Z Etc/UTC 0 - UTC");
    struct Case {
        const char* stored;
        Ids expected;
    } cases[] = {
        {"Europe/Paris,Mars/Olympus,Europe/Paris,Asia/Tokyo", {"Europe/Paris", "Asia/Tokyo"}},
        {"UTC,,Etc/UTC", {"UTC", "Etc/UTC"}}, // link names count too
        {"europe/paris,Europe/Paris ,F,0,LMT,Z,L", {}},
        {"../../../etc/passwd,/etc/localtime,Europe/../Asia/Tokyo", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(TirelClocks::identifiers(c.stored, known), c.expected) << c.stored;
}

TEST(TirelClocks, ThisMachinesDatabaseKnowsEveryPreset) {
    if (TimeZoneNames::system().size() == 0) GTEST_SKIP() << "no /usr/share/zoneinfo/tzdata.zi on this machine";
    std::string stored;
    Ids expected;
    for (auto zone : TirelClocks::presets) {
        stored += std::string(zone) + ",";
        expected.emplace_back(zone);
    }
    // With no second argument the machine's own zone names are used. The added entries are file
    // names or paths from the zone directory, not zone names, and must drop out. The comparison
    // also requires the presets to be free of repeats, since a repeat would be returned once.
    EXPECT_EQ(TirelClocks::identifiers(stored + "zone.tab,posix/Europe/Paris,tzdata.zi"), expected);
}

// Empty pieces at the end are passed over, so a trailing slash still gives Paris. Text with no
// piece at all comes back unchanged.
TEST(TirelClocks, LabelIsTheLastPieceWithBlanks) {
    struct Case {
        const char* identifier;
        const char* expected;
    } cases[] = {
        {"America/Los_Angeles", "Los Angeles"},
        {"America/Argentina/Buenos_Aires", "Buenos Aires"},
        {"UTC", "UTC"},
        {"Etc/GMT+5", "GMT+5"},
        {"", ""},
        {"//", "//"},
        {"Europe/Paris/", "Paris"},
    };
    for (const auto& c : cases) EXPECT_EQ(TirelClocks::label(c.identifier), c.expected) << c.identifier;
}
