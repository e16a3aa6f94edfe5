/*
 * Checks the rules that turn a snapshot and the stored settings into what the dashboard shows. The
 * tests go from formatting single numbers, through history windows and series, to card headlines,
 * captions and spoken texts, and end with the cleaning of settings. Most of the functions get
 * their input as arguments, but the texts also depend on state of the whole process: the default
 * locale and the installed catalogues. Tests therefore set the locale they need first and keep a
 * translation alive only for the block that reads it.
 */
#include "QuarnoPlatform/AppTranslations.h"
#include "QuarnoTirel/Views/TirelCardRules.h"
#include "QuarnoTirel/Views/TirelHistorySeries.h"
#include "QuarnoTirel/Views/TirelReadingTexts.h"
#include "QuarnoTirel/Views/TirelSettingsRules.h"
#include "QuarnoTirel/Views/TirelTexts.h"

#include "DashboardRig.h"
#include "QuarnoTestSupport/QtPrinting.h"
#include "ScopedLocale.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <limits>

namespace quarno {
namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// Sets the default locale before each test, so that the expected decimal points do not depend on
// the desktop or on an earlier test.
struct CLocale : ::testing::Test {
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
};

using DashboardTexts = CLocale;

TEST_F(DashboardTexts, RatesAreBinaryPerSecondAndDashWhenUnusable) {
    // Bytes are cut to whole numbers, so 999.9 stays "999 bytes/s" and does not reach 1000. 1536
    // is 1.5 KiB and is shown without decimals as 2 KiB, while MiB keep one decimal. The value
    // 1e30 is limited to the signed 64-bit range: 2^63 divided by 2^50 is 8192 PiB.
    const struct {
        std::optional<double> rate;
        const char* expected;
    } cases[] = {
        {std::nullopt, "—"},  {-1, "—"},
        {nan, "—"},           {inf, "—"},
        {0, "0 bytes/s"},     {999.9, "999 bytes/s"},
        {1536, "2 KiB/s"},    {1.5 * 1024 * 1024, "1.5 MiB/s"},
        {1e30, "8192 PiB/s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TirelTexts::rate(c.rate).toStdString(), c.expected) << (c.rate ? *c.rate : -99);
}

TEST_F(DashboardTexts, PercentagesRoundHalvesToEvenAndNeverShowMinusZero) {
    // 0.5, 2.5 and -1.25 can be held exactly in binary, so these are true ties and do test the
    // rounding rule: 2.5 goes to 2, and -1.25 to -1.2.
    EXPECT_EQ(TirelTexts::percent0(0.5), "0%");
    EXPECT_EQ(TirelTexts::percent0(2.5), "2%");
    EXPECT_EQ(TirelTexts::percent0(-0.0), "0%");
    // The sign has to be judged after rounding: -0.04 is negative, but it is shown as zero.
    EXPECT_EQ(TirelTexts::percent1(-0.04), "0.0%");
    EXPECT_EQ(TirelTexts::percent1(-1.25), "-1.2%");
    EXPECT_EQ(TirelTexts::percent1(37.5), "37.5%");
    EXPECT_EQ(TirelTexts::percent1(std::nullopt), "—");
    EXPECT_EQ(TirelTexts::percent1(nan), "—");
}

TEST(DashboardTextsUnderLocales, NumbersTakeTheShownLocalesSeparator) {
    // All rows show the same numbers. 12.25 is a tie and becomes 12.2, and 866.7 becomes 867. Only
    // separators, digits and the percent pattern differ.
    const struct {
        const char* locale;
        const char* percent;
        const char* load;
        const char* link;
        const char* memory;
        const char* zero;
    } cases[] = {
        {"C", "12.2%", "1.50", "867 Mbps", "1.5 GiB", "0%"},
        // The locale's percent pattern: a no-break space before the sign.
        {"de_DE.UTF-8", "12,2\u00A0%", "1,50", "867 Mbps", "1,5 GiB", "0\u00A0%"},
        // A separator that is more than one byte in UTF-8, the locale's own digits and percent sign.
        {"ps_AF.UTF-8", "\u06F1\u06F2\u066B\u06F2\u066A", "\u06F1\u066B\u06F5\u06F0", "\u06F8\u06F6\u06F7 Mbps",
         "\u06F1\u066B\u06F5 GiB", "\u06F0\u066A"},
    };
    for (const auto& c : cases) {
        // Lives for one pass of the loop, so a locale is put back before the next one is
        // installed.
        const test::ScopedLocale locale(c.locale);
        ASSERT_TRUE(locale.installed()) << c.locale << " is not generated on this system (scripts/deps makes it)";
        EXPECT_EQ(TirelTexts::percent1(12.25), QString::fromUtf8(c.percent)) << c.locale;
        EXPECT_EQ(TirelTexts::number("%.2f", 1.5), QString::fromUtf8(c.load)) << c.locale;
        EXPECT_EQ(TirelTexts::number("%.0f Mbps", 866.7), QString::fromUtf8(c.link)) << c.locale;
        // 3 shifted left by 29 is 3 × 2^29, that is 1.5 × 2^30 bytes or 1.5 GiB.
        EXPECT_EQ(TirelTexts::binaryBytes(std::uint64_t(3) << 29), QString::fromUtf8(c.memory)) << c.locale;
        EXPECT_EQ(TirelTexts::percent0(-0.2), QString::fromUtf8(c.zero)) << c.locale << ": no minus sign on a zero";
    }
}

TEST(DashboardTextsUnderLocales, PercentagesFollowTheLocalesPattern) {
    // A default-constructed QLocale is the current default. It is kept here and set again at the
    // end, because the test changes the default for the whole process.
    const QLocale before;
    // The pattern differs in more than the separator: Swiss German uses a point and no space,
    // Turkish puts the sign in front, and Basque puts it in front with a no-break space. Appending
    // "%" to a number would fail here. QLocale carries this data itself, so no system locale needs
    // to be generated.
    const struct {
        const char* locale;
        const char* percent;
    } cases[] = {
        {"en_US", "12.2%"},       {"en_GB", "12.2%"},       {"de_DE", "12,2\u00A0%"}, {"de_CH", "12.2%"},
        {"fr_FR", "12,2\u00A0%"}, {"sv_SE", "12,2\u00A0%"}, {"tr_TR", "%12,2"},       {"eu_ES", "%\u00A012,2"},
    };
    for (const auto& c : cases) {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(TirelTexts::percent1(12.25), QString::fromUtf8(c.percent)) << c.locale;
    }
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    // A range has a single percent sign, after the second number, with the spacing of the locale.
    EXPECT_EQ(TirelTexts::percentRange(0, 100), "0–100%");
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    EXPECT_EQ(TirelTexts::percentRange(0, 100), "0–100\u00A0%");
    QLocale::setDefault(before);
}

TEST(DashboardHistory, RunsGrowAtEveryInvalidSample) {
    TirelHistory history;
    // Missing, negative, NaN and infinite values yield no point but raise the run number. 10 and
    // 20 are run 0, the gap makes 30 run 1, then -1 and NaN raise it twice, so 0 is run 3, and
    // infinity makes 5 run 4. Zero itself is a valid value.
    const std::optional<double> values[] = {10, 20, std::nullopt, 30, -1, nan, 0, inf, 5};
    const auto base = std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));
    for (int i = 0; i < 9; ++i) {
        TirelSnapshot s;
        s.date = base + std::chrono::seconds(2 * i);
        s.cpu = values[i];
        history.append(s);
    }
    TirelSnapshot latest = history.samples().back();
    const auto window = TirelHistorySeries::window(history, latest, 2, QDateTime());
    const auto points = TirelHistorySeries::series(window, [](const TirelSnapshot& s) { return s.cpu; });
    std::vector<std::pair<int, int>> idAndRun;
    for (const auto& p : points) idAndRun.emplace_back(p.id, p.run);
    // The ids are positions among the samples, not among the points, so they skip the invalid
    // samples: 0, 1, 3, 6, 8.
    EXPECT_EQ(idAndRun, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {3, 1}, {6, 3}, {8, 4}}));

    // An invalid sample at the very start counts too: the first valid point is already in run 1,
    // although no run 0 exists.
    TirelHistory leadingGap;
    TirelSnapshot first;
    first.date = base;
    leadingGap.append(first);
    TirelSnapshot second = first;
    second.date = base + std::chrono::seconds(2);
    second.cpu = 4;
    leadingGap.append(second);
    const auto gapPoints = TirelHistorySeries::series(TirelHistorySeries::window(leadingGap, second, 2, {}),
                                                      [](const TirelSnapshot& s) { return s.cpu; });
    ASSERT_EQ(gapPoints.size(), 1u);
    EXPECT_EQ(gapPoints[0].run, 1);
}

TEST(DashboardHistory, WindowEndsAtTheSnapshotOrNowAndKeepsSamplesFromItsStart) {
    TirelHistory history;
    const auto base = std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));
    // 451 samples two seconds apart span 900 seconds. The window of 2 minutes thus holds 120 / 2 +
    // 1 = 61 of them, and the window of 15 minutes reaches exactly back to the first, which must
    // be kept.
    for (int i = 0; i <= 450; ++i) {
        TirelSnapshot s;
        s.date = base + std::chrono::seconds(2 * i);
        history.append(s);
    }
    const TirelSnapshot latest = history.samples().back();
    const auto two = TirelHistorySeries::window(history, latest, 2, {});
    EXPECT_EQ(two.samples.size(), 61u) << "120 s at 2 s, both ends included";
    EXPECT_EQ(two.start.secsTo(two.end), 120);
    EXPECT_EQ(TirelHistorySeries::window(history, latest, 15, {}).samples.size(), 451u);

    // Before the first snapshot there is no date to end at, so the time passed in is used. With a
    // snapshot, an invalid time does no harm, as the calls above show.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'900'000'000, Qt::UTC);
    const auto waiting = TirelHistorySeries::window(TirelHistory(), std::nullopt, 2, now);
    EXPECT_EQ(waiting.end, now);
    EXPECT_TRUE(waiting.samples.empty());
}

TEST(DashboardHistory, NetworkMaximumIsTheLargestValidRateAndAtLeastOne) {
    TirelHistory history;
    const auto base = std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));
    // Pairs of receive and send rate. NaN and infinity are skipped, which leaves 0.5, 300 and 200.
    const std::pair<std::optional<double>, std::optional<double>> rates[] = {{nan, 5e9}, {0.5, 300}, {inf, 200}};
    for (int i = 0; i < 3; ++i) {
        TirelSnapshot s;
        s.date = base + std::chrono::seconds(i);
        s.receiveRate = rates[i].first;
        // The first send rate is removed, so its 5e9 never reaches the history and 300 remains the
        // largest.
        s.sendRate = i == 0 ? std::nullopt : rates[i].second;
        history.append(s);
    }
    const auto window = TirelHistorySeries::window(history, history.samples().back(), 2, {});
    EXPECT_EQ(TirelHistorySeries::networkMaximum(window), 300);
    // An empty window gives 1 and not 0, so a chart scale made from it has a height.
    EXPECT_EQ(TirelHistorySeries::networkMaximum(TirelHistoryWindow{}), 1);
}

using CardTexts = CLocale;

TEST_F(CardTexts, WithoutASnapshotOnlyFixedHeadlinesShow) {
    // Most cards show a dash, but clocks and quarno have headlines that need no reading. The
    // caption of the clocks card is the place name passed in as the last argument.
    const std::optional<TirelSnapshot> none;
    const struct {
        TirelModule module;
        const char* value;
        const char* caption;
    } cases[] = {
        {TirelModule::cpu, "—", "Across all logical cores"},
        {TirelModule::memory, "—", "Pressure: Unavailable"},
        {TirelModule::network, "—", "↓ Download · ↑ —"},
        {TirelModule::disk, "—", "Available on startup volume"},
        {TirelModule::processes, "—", "Highest observed CPU · Open ranking"},
        {TirelModule::battery, "—", "Power source unavailable"},
        {TirelModule::clocks, "Local time", "Berlin"},
        {TirelModule::gpu, "—", "Device utilization unavailable"},
        {TirelModule::quarno, "Your apps", "Installed apps and launch controls"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TirelCardRules::summaryValue(c.module, none).toStdString(), c.value) << rawValue(c.module);
        EXPECT_EQ(TirelCardRules::summaryCaption(c.module, none, QStringLiteral("Berlin")).toStdString(), c.caption)
            << rawValue(c.module);
    }
    // The text starts with a full stop because the part in front of it, which comes from the
    // snapshot, is empty.
    EXPECT_EQ(TirelCardRules::summaryAccessibility(TirelModule::processes, none, {}),
              ". CPU 100% is one logical core.");
}

TEST_F(CardTexts, SampleValuesAndTheBusiestProcess) {
    TirelSnapshot s;
    s.cpu = 37.5;
    s.memoryUsed = 8ull << 30;
    s.memoryTotal = 16ull << 30;
    s.diskAvailable = 250'000'000'000;
    s.receiveRate = 2048;
    s.sendRate = 512;
    // The name contains markup on purpose: the caption below has to return it character by
    // character, neither escaped nor interpreted.
    s.gpus = {{1, "<b>Radeon</b>", 12.25}};
    // Two processes tie at 7.0, one has a true zero and two have no CPU reading. The ranking keeps
    // the order of the sample for ties, so "first" stays ahead of "tie". Zero is a reading and is
    // listed, while missing readings are left out.
    s.processes = {test::process(1, "idle", std::nullopt, 1), test::process(2, "zero", 0.0, 1),
                   test::process(3, "first", 7.0, 1), test::process(4, "tie", 7.0, 1),
                   test::process(5, "none", std::nullopt, 1)};
    const std::optional<TirelSnapshot> snapshot = s;
    EXPECT_EQ(TirelCardRules::summaryValue(TirelModule::cpu, snapshot), "37.5%");
    EXPECT_EQ(TirelCardRules::summaryValue(TirelModule::memory, snapshot), "8 GiB");
    // Disk sizes are decimal and memory sizes binary: 250,000,000,000 bytes are 250 GB, and 8 ×
    // 2^30 bytes are 8 GiB.
    EXPECT_EQ(TirelCardRules::summaryValue(TirelModule::disk, snapshot), "250 GB");
    EXPECT_EQ(TirelCardRules::summaryValue(TirelModule::network, snapshot), "2 KiB/s");
    EXPECT_EQ(TirelCardRules::summaryCaption(TirelModule::network, snapshot, {}), "↓ Download · ↑ 512 bytes/s");
    EXPECT_EQ(TirelCardRules::summaryValue(TirelModule::gpu, snapshot), "12.2%");
    EXPECT_EQ(TirelCardRules::summaryCaption(TirelModule::gpu, snapshot, {}), "<b>Radeon</b>");
    EXPECT_EQ(TirelCardRules::summaryValue(TirelModule::processes, snapshot), "first");

    std::vector<std::string> names;
    for (const auto& p : TirelCardRules::topProcesses(snapshot)) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"first", "tie", "zero"}));

    s.processes = {test::process(1, "a", std::nullopt, 1), test::process(2, "b", std::nullopt, 1)};
    // If no process has a CPU reading, the headline falls back to the first one in the sample
    // instead of a dash.
    EXPECT_EQ(TirelCardRules::summaryValue(TirelModule::processes, s), "a");
}

// The sampler's words stay English in the snapshot; only what is shown is translated.
TEST_F(CardTexts, ReadingsAreShownInTheUsersLanguageAndUnknownOnesAsTheyAre) {
    TirelSnapshot s;
    s.powerSource = "Battery Power";
    s.pressure = "Warning";
    // Only the condition is filled in, so the spoken text has to show a dash for the capacity and
    // still name the condition.
    s.batteryHealth = BatteryHealthSample{};
    s.batteryHealth->condition = "Good";
    const struct {
        // Each row carries the function to test, as the readings have separate translation
        // functions with the same signature. The "<b>Solar</b>" row is a word no catalogue knows;
        // it has to come through unchanged in both languages.
        QString (*show)(const std::string&);
        const char* value;
        const char* english;
        const char* german;
    } cases[] = {
        {TirelReadingTexts::powerSource, "AC Power", "AC Power", "Netzbetrieb"},
        {TirelReadingTexts::powerSource, "Unavailable", "Unavailable", "Nicht verfügbar"},
        {TirelReadingTexts::pressure, "Critical", "Critical", "Kritisch"},
        {TirelReadingTexts::thermalState, "Serious", "Serious", "Bedenklich"},
        {TirelReadingTexts::batteryCondition, "Calibration required", "Calibration required",
         "Kalibrierung erforderlich"},
        {TirelReadingTexts::coreCluster, "Efficiency", "Efficiency", "Effizienzkerne"},
        {TirelReadingTexts::powerSource, "<b>Solar</b>", "<b>Solar</b>", "<b>Solar</b>"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.show(c.value).toStdString(), c.english) << c.value;
    EXPECT_EQ(TirelCardRules::summaryCaption(TirelModule::battery, s, {}), "Battery Power");
    EXPECT_EQ(TirelCardRules::summaryAccessibility(TirelModule::battery, s, {}),
              "Source Battery Power. Maximum capacity —. Condition Good.");
    {
        // The same rows are read again while the German catalogue is installed. The block ends its
        // life, so later tests see English again.
        const AppTranslations german({"de-DE"});
        for (const auto& c : cases) EXPECT_EQ(c.show(c.value).toStdString(), c.german) << c.value;
        EXPECT_EQ(TirelCardRules::summaryCaption(TirelModule::memory, s, {}), "Speicherdruck: Warnung");
        EXPECT_EQ(TirelCardRules::summaryAccessibility(TirelModule::battery, s, {}),
                  "Stromquelle Akkubetrieb. Maximale Kapazität —. Zustand Gut.");
    }
    // Showing a reading in German must not write the translation back, since the lookup starts
    // from the English word.
    EXPECT_EQ(s.powerSource, "Battery Power");
}

TEST(CardRules, BatteryStatusAndMemoryRemainder) {
    // Being charged outranks the charging flag: true with true, and unknown with true, both give
    // "Fully charged". If the battery is not charged and charging is unknown, the status is
    // "Unavailable", not a guess.
    const struct {
        std::optional<bool> charging, charged;
        const char* expected;
    } cases[] = {
        {true, true, "Fully charged"}, {std::nullopt, true, "Fully charged"}, {std::nullopt, false, "Unavailable"},
        {true, false, "Charging"},     {false, std::nullopt, "Not charging"},
    };
    for (const auto& c : cases) {
        BatterySample battery;
        battery.charging = c.charging;
        battery.charged = c.charged;
        EXPECT_EQ(TirelCardRules::batteryStatus(battery).toStdString(), c.expected);
    }
    TirelSnapshot s;
    s.memoryTotal = 100;
    // A total without a used amount gives no remainder, which is different from a remainder of 0.
    EXPECT_EQ(TirelCardRules::memoryRemainder(s), std::nullopt);
    // More used than there is in total, 130 of 100, has to give 0. Plain unsigned subtraction
    // would wrap round to a huge number. The disk case below, 15 available of 10, follows the same
    // rule.
    s.memoryUsed = 130;
    EXPECT_EQ(TirelCardRules::memoryRemainder(s), 0u);
    s.diskTotal = 10;
    s.diskAvailable = 15;
    EXPECT_EQ(TirelCardRules::diskUsed(s), 0u);
}

TEST(CardRules, OpacityEventsAndColumns) {
    // The card loses half of the transparency: 0.12 gives 1 - 0.06 = 0.94. The setting is first
    // limited to 0 to 0.4, so 0.9 gives 0.8 like 0.4, and NaN counts as the default 0.12. Without
    // the overlay, or with reduced transparency, the card is opaque whatever the setting.
    const struct {
        bool overlay, reduce;
        double t, expected;
    } cases[] = {
        {false, false, 0.12, 1}, {true, true, 0.12, 1}, {true, false, 0.12, 0.94}, {true, false, 0.4, 0.8},
        {true, false, 0.9, 0.8}, {true, false, -1, 1},  {true, false, nan, 0.94},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(TirelCardRules::cardOpacity(c.overlay, c.reduce, c.t), c.expected) << c.t;

    EXPECT_EQ(TirelCardRules::detailsEvent(TirelModule::gpu), QuarnoEvent::tirelGPU);
    // These cards have no event for their details, so a caller has to handle the empty result.
    EXPECT_EQ(TirelCardRules::detailsEvent(TirelModule::processes), std::nullopt);
    EXPECT_EQ(TirelCardRules::detailsEvent(TirelModule::clocks), std::nullopt);
    EXPECT_EQ(TirelCardRules::detailsEvent(TirelModule::quarno), std::nullopt);
    // The second column starts at exactly 420, not above it.
    EXPECT_EQ(TirelCardRules::overviewColumns(419), 1);
    EXPECT_EQ(TirelCardRules::overviewColumns(420), 2);
}

TEST(SettingsRules, TransparencyIsClampedOnReadAndWrite) {
    // Numbers outside 0 to 0.4 are moved to the nearer limit, while values that are unusable as
    // numbers give the default 0.12. A string counts as unusable even if it reads "0.3". 0.125 is
    // shown as 13%, so the half is rounded up here, unlike in the percent texts above.
    const struct {
        QVariant stored;
        double read;
        const char* percent;
    } cases[] = {
        {0.9, 0.4, "40%"},
        {-1.0, 0, "0%"},
        {nan, 0.12, "12%"},
        {QVariant(), 0.12, "12%"},
        {QStringLiteral("0.3"), 0.12, "12%"},
        {0.125, 0.125, "13%"},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(TirelSettingsRules::transparency(c.stored), c.read) << c.stored.toString().toStdString();
        EXPECT_EQ(TirelSettingsRules::transparencyPercent(TirelSettingsRules::transparency(c.stored)).toStdString(),
                  c.percent);
    }
    // Writing applies the same limits as reading, so a value outside the range does not get into
    // the store in the first place.
    EXPECT_EQ(TirelSettingsRules::transparencyToStore(0.5), 0.4);
    EXPECT_EQ(TirelSettingsRules::transparencyToStore(nan), 0.12);
}

TEST(SettingsRules, IdListsAreWrittenCleaned) {
    // The last argument says whether the module is to be visible. Hiding gpu, which is already
    // hidden, must not list it twice, and the unknown id "bogus" is dropped on the way.
    QString hidden = TirelSettingsRules::hiddenAfterToggle(QStringLiteral("bogus,gpu"), TirelModule::gpu, false);
    EXPECT_EQ(hidden, "gpu");
    hidden = TirelSettingsRules::hiddenAfterToggle(hidden, TirelModule::cpu, false);
    // The list is written in the order of the modules, not of the clicks: cpu was hidden later but
    // comes first.
    EXPECT_EQ(hidden, "cpu,gpu");
    EXPECT_EQ(TirelSettingsRules::hiddenAfterToggle(hidden, TirelModule::gpu, true), "cpu");

    const QString order = QStringLiteral("cpu,memory,network,disk,processes,battery,clocks,gpu,quarno");
    EXPECT_EQ(TirelSettingsRules::orderAfterMove(order, 1, -1),
              "memory,cpu,network,disk,processes,battery,clocks,gpu,quarno");
    // Moving the first entry up or the last one down leaves the order as it is.
    EXPECT_EQ(TirelSettingsRules::orderAfterMove(order, 0, -1), order);
    EXPECT_EQ(TirelSettingsRules::orderAfterMove(order, 8, 1), order);
    // Modules absent from the stored order are first added behind it, which gives gpu, cpu, memory
    // and so on. Moving index 0 down by one then swaps gpu and cpu.
    EXPECT_EQ(TirelSettingsRules::orderAfterMove(QStringLiteral("gpu"), 0, 1),
              "cpu,gpu,memory,network,disk,processes,battery,clocks,quarno");

    // Switching Tokyo off removes both of its entries, and the unknown zone is dropped in the same
    // step, which leaves London.
    QString zones = QStringLiteral("Asia/Tokyo,Bad/Zone,Europe/London,Asia/Tokyo");
    zones = TirelSettingsRules::zonesAfterToggle(zones, QStringLiteral("Asia/Tokyo"), false);
    EXPECT_EQ(zones, "Europe/London");
    // A zone switched on goes to the end, so zones keep the order in which they were chosen:
    // London, Tokyo, then Tokyo alone, then Tokyo, London.
    zones = TirelSettingsRules::zonesAfterToggle(zones, QStringLiteral("Asia/Tokyo"), true);
    zones = TirelSettingsRules::zonesAfterToggle(zones, QStringLiteral("Europe/London"), false);
    zones = TirelSettingsRules::zonesAfterToggle(zones, QStringLiteral("Europe/London"), true);
    EXPECT_EQ(zones, "Asia/Tokyo,Europe/London");
}

} // namespace
} // namespace quarno
