/*
 * Checks the plain functions that turn snapshot values into the texts, orders and bar scales of
 * the sections, with no widget involved. Small helpers build samples and reduce a ranked list to
 * its pids, so an expected order reads as a row of numbers. The cases lean on the edges: missing
 * values, zero totals, ties, negative numbers and lists longer than their limit.
 */
#include "QuarnoTestSupport/QtPrinting.h"

#include "QuarnoTirel/Sections/TirelSectionRules.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <limits>

namespace quarno {
namespace {

namespace R = TirelSectionRules;

// The name follows from the pid, and a missing rate stays distinct from a rate of 0.
ProcessSample proc(std::int32_t pid, std::optional<double> cpu, std::uint64_t memory = 0,
                   std::optional<double> read = std::nullopt, std::optional<double> write = std::nullopt) {
    return {pid, "p" + std::to_string(pid), cpu, memory, read, write};
}

std::vector<std::int32_t> pids(const std::vector<ProcessSample>& list) {
    std::vector<std::int32_t> out;
    for (const ProcessSample& p : list) out.push_back(p.id);
    return out;
}

TirelSnapshot withProcesses(std::vector<ProcessSample> processes) {
    TirelSnapshot s;
    s.processes = std::move(processes);
    return s;
}

TEST(SectionRules, UptimeAndDurationTexts) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Whole minutes are kept and seconds dropped: 90061 = 86400 + 3600 + 60 + 1 gives "1d 1h 1m".
    // NaN and negative input read as no value.
    const std::pair<std::optional<double>, const char*> uptimes[] = {
        {std::nullopt, "—"},      {59, "0d 0h 0m"}, {3661, "0d 1h 1m"}, {90061, "1d 1h 1m"},
        {7200 + 300, "0d 2h 5m"}, {nan, "—"},       {-1, "—"}};
    for (const auto& [seconds, text] : uptimes) EXPECT_EQ(R::uptime(seconds), QString::fromUtf8(text)) << text;
    // This input is in minutes, so 125 is 2 × 60 + 5. A negative count becomes zero here, not a
    // dash as for the uptime.
    const std::pair<int, const char*> durations[] = {{125, "2h 5m"}, {59, "0h 59m"}, {0, "0h 0m"}, {-5, "0h 0m"}};
    for (const auto& [minutes, text] : durations) EXPECT_EQ(R::duration(minutes), QString::fromUtf8(text)) << minutes;
}

TEST(SectionRules, CapacityPercentClampsAndRoundsHalvesToEven) {
    struct Case {
        std::optional<std::uint64_t> used, total;
        const char* text;
    };
    const Case cases[] = {{750'000'000'000, 1'000'000'000'000, "75%"},
                          {10'000'000, 2'000'000'000, "0%"}, // 0.5 % rounds to even
                          {30'000'000, 2'000'000'000, "2%"}, // 1.5 %
                          {20, 10, "100%"},
                          {0, 10, "0%"},
                          {5, 0, "—"},
                          {std::nullopt, 10, "—"},
                          {5, std::nullopt, "—"}};
    for (const Case& c : cases) EXPECT_EQ(R::capacityPercent(c.used, c.total), QString::fromUtf8(c.text)) << c.text;
    EXPECT_EQ(R::usedOf(1000, 250), 750u);
    // More available than the total gives 0; a plain unsigned subtraction would wrap round to a
    // huge number.
    EXPECT_EQ(R::usedOf(1000, 2000), 0u);
}

TEST(SectionRules, RankingsAreStableAndPutMissingCpuLast) {
    // Pids 4 and 5 tie at 40 and keep their input order. Pid 2 with a real 0 still ranks ahead of
    // pids 3 and 6, which have no reading.
    const std::vector<ProcessSample> list = {proc(1, 250), proc(2, 0),  proc(3, std::nullopt),
                                             proc(4, 40),  proc(5, 40), proc(6, std::nullopt)};
    EXPECT_EQ(pids(R::byCpu(list, 10)), (std::vector<std::int32_t>{1, 4, 5, 2, 3, 6}));
    EXPECT_EQ(pids(R::byCpu(list, 3)), (std::vector<std::int32_t>{1, 4, 5}));

    const std::vector<ProcessSample> memory = {proc(1, 90, 10), proc(2, std::nullopt, 300), proc(3, 5, 10),
                                               proc(4, 1, 300)};
    EXPECT_EQ(pids(R::byMemory(memory, 8)), (std::vector<std::int32_t>{2, 4, 1, 3}));

    std::vector<ProcessSample> many;
    // Memory equals i, so pid 200 leads by memory, while by CPU pid 7 would lead (the first i with
    // i % 7 = 6). That tells the two orders apart and shows that an unknown sort key falls back to
    // memory.
    for (int i = 0; i < 200; ++i) many.push_back(proc(i + 1, i % 7, static_cast<std::uint64_t>(i)));
    const std::optional<TirelSnapshot> snapshot = withProcesses(many);
    EXPECT_EQ(R::ranked(snapshot, QStringLiteral("cpu"), 8).size(), 8u);
    EXPECT_EQ(R::ranked(snapshot, QStringLiteral("memory"), 8).front().id, 200);
    EXPECT_EQ(R::ranked(snapshot, QStringLiteral("anything"), 8).front().id, 200);
    EXPECT_TRUE(R::ranked(std::nullopt, QStringLiteral("cpu"), 8).empty());
}

TEST(SectionRules, BarScales) {
    // One busy process can pass 100 % on several cores, so the scale grows with the largest value
    // but does not drop below 100.
    EXPECT_EQ(R::cpuScale({proc(1, 250), proc(2, 40), proc(3, std::nullopt)}), 250);
    EXPECT_EQ(R::cpuScale({proc(1, 40), proc(2, 12)}), 100);
    EXPECT_EQ(R::cpuScale({}), 100);
    // The floor of 1 keeps the scale usable as a divisor when there is nothing to show.
    EXPECT_EQ(R::memoryScale({}), 1);
    EXPECT_EQ(R::memoryScale({proc(1, 1, 4096), proc(2, 1, 1024)}), 4096);
}

TEST(SectionRules, DiskTrafficKeepsProcessesWithARateByTotal) {
    // Totals count a missing side as 0: pid 6 has 50, pid 3 has 20, pids 2, 4 and 7 tie at 5 and
    // keep their input order. Pid 8 with 1 falls behind the fifth place, and pid 1 has no rate at
    // all.
    const std::optional<TirelSnapshot> snapshot =
        withProcesses({proc(1, 1, 0, std::nullopt, std::nullopt), proc(2, 1, 0, std::nullopt, 5), proc(3, 1, 0, 10, 10),
                       proc(4, 1, 0, 5, std::nullopt), proc(5, 1, 0, 0, 0), proc(6, 1, 0, 50, 0), proc(7, 1, 0, 2, 3),
                       proc(8, 1, 0, 1, 0)});
    const auto kept = R::diskTraffic(snapshot);
    EXPECT_EQ(pids(kept), (std::vector<std::int32_t>{6, 3, 2, 4, 7}));
    EXPECT_EQ(R::diskScale(kept), 50);
    EXPECT_EQ(R::diskScale({proc(1, 1, 0, 0.2, 0.5)}), 1);
    EXPECT_TRUE(R::diskTraffic(std::nullopt).empty());
}

TEST(SectionRules, ProcessTrafficKeepsTheGivenOrder) {
    TirelSnapshot s;
    EXPECT_EQ(R::trafficEmptyText(s), QStringLiteral("Traffic samples unavailable"));
    EXPECT_EQ(R::trafficEmptyText(std::nullopt), QStringLiteral("Traffic samples unavailable"));
    // An empty list means that sampling worked and saw nothing, which reads differently from a
    // list that is absent.
    s.processNetwork = std::vector<ProcessNetworkSample>{};
    EXPECT_EQ(R::trafficEmptyText(s), QStringLiteral("No process traffic observed"));
    // The total is (10 - i) + 3i = 10 + 2i, so sorting by total would put pid 7 first. Getting
    // pids 1 to 5 shows that the list is cut but not sorted.
    for (int i = 0; i < 7; ++i) s.processNetwork->push_back({i + 1, "p", double(10 - i), double(i * 3)});
    const auto kept = R::traffic(s);
    ASSERT_EQ(kept.size(), 5u);
    EXPECT_EQ(kept.front().id, 1);
    EXPECT_EQ(kept.back().id, 5);
    EXPECT_EQ(R::trafficScale(kept), 12); // 4 × 3 upload beats the downloads
    EXPECT_EQ(R::trafficScale({{1, "idle", 0, 0}}), 1);
}

TEST(SectionRules, AddressInterfacesJoinCountedAndAddressedNames) {
    TirelSnapshot s;
    s.networkInterfaces = {"wlp2s0", "enp3s0"};
    // The order is by byte value, so the capital of "Zed" comes before the lower-case names.
    // "enp3s0" is in both lists and appears once.
    s.networkAddresses = {{"tun0", "IPv4", "10.0.0.2"}, {"enp3s0", "IPv4", "192.168.1.2"}, {"Zed", "IPv6", "::1"}};
    EXPECT_EQ(R::addressInterfaces(s), (std::vector<std::string>{"Zed", "enp3s0", "tun0", "wlp2s0"}));
    EXPECT_TRUE(R::addressInterfaces(std::nullopt).empty());
}

TEST(SectionRules, RadioAndBatteryTexts) {
    // Signal minus noise: -48 - (-90) = 42. The result may be negative when the noise is stronger.
    EXPECT_EQ(R::signalNoise(-48, -90), QStringLiteral("42 dB"));
    EXPECT_EQ(R::signalNoise(-95, -90), QStringLiteral("-5 dB"));
    EXPECT_EQ(R::signalNoise(-48, std::nullopt), QStringLiteral("—"));
    EXPECT_EQ(R::signalNoise(std::nullopt, -90), QStringLiteral("—"));
    EXPECT_EQ(R::transmit(866.7), QStringLiteral("867 Mbps"));
    EXPECT_EQ(R::transmit(std::nullopt), QStringLiteral("—"));
    EXPECT_EQ(R::channel(36), QStringLiteral("36"));
    EXPECT_EQ(R::channel(std::nullopt), QStringLiteral("Unavailable"));

    BatterySample both;
    // With both estimates present, the time until full wins.
    both.minutesToFull = 125;
    both.minutesToEmpty = 30;
    BatterySample empty;
    empty.minutesToEmpty = 59;
    const std::pair<BatterySample, std::pair<const char*, const char*>> estimates[] = {
        {both, {"Estimated until full", "2h 5m"}},
        {empty, {"Estimated remaining", "0h 59m"}},
        {BatterySample{}, {"Time estimate", "Unavailable"}}};
    for (const auto& [battery, texts] : estimates) {
        const R::Estimate e = R::batteryEstimate(battery);
        EXPECT_EQ(e.title, QString::fromUtf8(texts.first));
        EXPECT_EQ(e.value, QString::fromUtf8(texts.second));
    }
    TirelSnapshot s;
    EXPECT_EQ(R::lowPowerMode(std::nullopt), QStringLiteral("Unavailable"));
    EXPECT_EQ(R::lowPowerMode(s), QStringLiteral("Unavailable"));
    s.lowPowerMode = true;
    EXPECT_EQ(R::lowPowerMode(s), QStringLiteral("On"));
    s.lowPowerMode = false;
    EXPECT_EQ(R::lowPowerMode(s), QStringLiteral("Off"));
}

TEST(SectionRules, ClockRowsFollowEachZone) {
    // The expected texts hold English day and month names, so the default locale is pinned for
    // this test.
    QLocale::setDefault(QLocale::c());
    // 2025-03-30 00:59 UTC: Berlin has just moved to summer time, London an hour later.
    const QDateTime date = QDateTime::fromSecsSinceEpoch(1'743'296'340, Qt::UTC);
    const std::pair<const char*, const char*> rows[] = {{"Europe/Berlin", "Sun, Mar 30 · 01:59"},
                                                        {"Asia/Tokyo", "Sun, Mar 30 · 09:59"},
                                                        {"America/New_York", "Sat, Mar 29 · 20:59"},
                                                        {"UTC", "Sun, Mar 30 · 00:59"}};
    for (const auto& [zone, text] : rows)
        EXPECT_EQ(R::clockText(date, QTimeZone(zone)), QString::fromUtf8(text)) << zone;
    // One minute later it is 01:00 UTC, when Berlin skips from 02:00 to 03:00, so the row goes
    // from 01:59 straight to 03:00.
    EXPECT_EQ(R::clockText(date.addSecs(60), QTimeZone("Europe/Berlin")), QStringLiteral("Sun, Mar 30 · 03:00"));
    EXPECT_EQ(R::localClockTitle("America/New_York"), QStringLiteral("Local · New York"));
    EXPECT_EQ(R::localClockTitle("UTC"), QStringLiteral("Local · UTC"));
    // The name is passed through unescaped; the tooltip that shows it as rich text has to escape
    // it.
    EXPECT_EQ(R::processHelp("a<b>", 42), QStringLiteral("a<b> · PID 42"));
    QLocale::setDefault(QLocale::system());
}

} // namespace
} // namespace quarno
