/*
 * Feeds scripted sequences of timed snapshots to an alert engine and compares the alerts it
 * raises, written as short text lines, with the exact lines expected. Each table case pairs a
 * settings change with a Timeline; the parameterised test plays it in time order through a new
 * engine, because an alert depends on how long a state has lasted and on what fired before.
 * Snapshots start from calm() and change just the figures under test. A separate test checks that
 * the engine's bookkeeping stays bounded as processes come and go, and is empty after a reset.
 */
#include "QuarnoTirelCore/TirelAlertEngine.h"
#include "QuarnoTirelTestSupport/AlertSnapshots.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

namespace quarno {
namespace {

constexpr std::uint64_t GiB = TirelAlertSettings::gibibyte;

using test::calm;
using test::process;

// Each call starts from a fresh calm(), so changes from one case cannot leak into another.
TirelSnapshot with(const std::function<void(TirelSnapshot&)>& change) {
    TirelSnapshot snapshot = calm();
    change(snapshot);
    return snapshot;
}

// Adds the process beside those calm() already holds. `start` is part of its identity: the same
// pid with another start counts as a different process.
TirelSnapshot spinning(std::int32_t pid = 42, std::uint64_t start = 1, double cpu = 100) {
    return with([&](TirelSnapshot& s) { s.processes.push_back(process(pid, start, "spin", cpu)); });
}

// Samples taken every five seconds: `run` holds one state over a span, both ends sampled.
struct Timeline {
    std::vector<std::pair<double, TirelSnapshot>> frames;
    // Time of the next sample to be added, not of the last one.
    double now = 0;

    Timeline& run(double seconds, const TirelSnapshot& snapshot, double every = 5) {
        // The end is included, so run(300) adds 61 samples, from 0 to 300, and run(0) adds a
        // single one.
        for (double t = 0; t <= seconds; t += every) frames.emplace_back(now + t, snapshot);
        // The extra step keeps the spacing even across runs: after run(300) the next run starts at
        // 305, not on top of the sample at 300.
        now += seconds + every;
        return *this;
    }
    Timeline& pause(double seconds) {
        // Adds no frames, so the engine just sees a longer gap: run(200) then pause(3000) puts the
        // next sample at 3205, after one at 200.
        now += seconds;
        return *this;
    }
};

// "<seconds> <rule> <pid>/<start> <name> …figures", one line per alert.
std::string line(double at, const TirelAlert& alert) {
    std::string text = fmt::format("{:.0f} {}", at, rawValue(alert.rule));
    // A pid of 0 marks an alert that is not about one process, such as disk or battery; those
    // lines leave this part out.
    if (alert.pid) text += fmt::format(" {}/{} {}", alert.pid, alert.start, alert.name);
    switch (alert.rule) {
    case TirelAlertRule::processCPU:
        text += fmt::format(" {:.0f}% {:.0f}s", alert.value, alert.seconds);
        break;
    case TirelAlertRule::processMemory:
        // The plus sign tells an alert for growth, where the figure is the increase, from one for
        // total size.
        text += fmt::format(" {}{:.1f}GiB", alert.grew ? "+" : "", alert.value / GiB);
        break;
    case TirelAlertRule::startupDisk:
        // Disk figures are in decimal gigabytes, unlike the binary GiB used for memory. A missing
        // share prints as -1, which fails the comparison visibly instead of throwing.
        text += fmt::format(" {:.0f}GB {:.0f}%", alert.value / 1e9, alert.share.value_or(-1));
        break;
    case TirelAlertRule::battery:
        text += fmt::format(" {:.0f}% {}min", alert.value, alert.minutesLeft.value_or(-1));
        break;
    case TirelAlertRule::memoryPressure:
    case TirelAlertRule::thermal:
        text += " " + alert.level;
        break;
    }
    // Culprits keep the engine's order, so the expected text checks the ranking as well as the
    // names.
    for (const auto& culprit : alert.culprits) text += " <" + culprit.name + ">";
    if (alert.critical) text += " critical";
    return text;
}

struct Case {
    const char* name;
    // Applied to default settings, so a case states only what differs from them.
    std::function<void(TirelAlertSettings&)> settings;
    // A function rather than a finished Timeline, so the frames are built when the case runs.
    std::function<Timeline()> timeline;
    std::vector<std::string> expected;
};

class TirelAlertRules : public ::testing::TestWithParam<Case> {};

TEST_P(TirelAlertRules, FireOnceAfterTheWholeDuration) {
    TirelAlertSettings settings;
    if (GetParam().settings) GetParam().settings(settings);
    // A new engine for each case: alerts already fired and conditions still being timed would
    // otherwise carry over.
    TirelAlertEngine engine;
    std::vector<std::string> fired;
    // The loop keeps the temporary Timeline alive, since it binds to a member of it.
    for (const auto& [at, snapshot] : GetParam().timeline().frames)
        for (const auto& alert : engine.observe(snapshot, at, settings)) fired.push_back(line(at, alert));
    // Comparing the whole list also catches extra, repeated and misordered alerts; an empty list
    // means that nothing may fire.
    EXPECT_EQ(fired, GetParam().expected);
}

void noChange(TirelAlertSettings&) {}

// Expected times follow from the Timeline. In CPUClearedAndBack the process spins from 0 to 300
// and fires at 300, idles from 305 to 605 and spins again from 610. The 300 seconds are full again
// at 910, but the second alert waits until 300 + 1800 = 2100 and then reports 2100 - 610 = 1490 s.
const Case cases[] = {
    // One process above 90 % of a core for five minutes.
    {"CPUTooShort", noChange, [] { return Timeline().run(295, spinning()).run(60, calm()); }, {}},
    {"CPUHeldExactly",
     noChange,
     [] { return Timeline().run(300, spinning()).run(60, calm()); },
     {"300 processCPU 42/1 spin 100% 300s"}},
    {"CPUJustBelowTheThreshold", noChange, [] { return Timeline().run(600, spinning(42, 1, 89.9)); }, {}},
    {"CPUFlapping",
     noChange,
     [] {
         Timeline t;
         // Each spell lasts 200 s, short of the 300 needed, and one idle sample ends it. Six
         // spells add up to 1200 s, so adding them together would wrongly fire.
         for (int i = 0; i < 6; ++i) t.run(200, spinning()).run(0, spinning(42, 1, 1));
         return t;
     },
     {}},
    // Cleared for as long again: armed anew, but the second alert waits out the 30 minutes.
    {"CPUClearedAndBack",
     noChange,
     [] { return Timeline().run(300, spinning()).run(300, spinning(42, 1, 1)).run(1500, spinning()); },
     {"300 processCPU 42/1 spin 100% 300s", "2100 processCPU 42/1 spin 100% 1490s"}},
    // Cleared too briefly: it stays latched however long it spins again.
    {"CPUClearedTooBriefly",
     noChange,
     [] { return Timeline().run(300, spinning()).run(100, spinning(42, 1, 1)).run(3000, spinning()); },
     {"300 processCPU 42/1 spin 100% 300s"}},
    {"CPUPidReused",
     noChange,
     [] { return Timeline().run(300, spinning(42, 1)).run(300, spinning(42, 2)); },
     {"300 processCPU 42/1 spin 100% 300s", "605 processCPU 42/2 spin 100% 300s"}},
    {"CPUTwoCulprits",
     noChange,
     [] {
         // Both processes cross the limit at the same sample, so one observe call must return two
         // alerts, in this order.
         auto two = spinning(42, 1);
         two.processes.push_back(process(43, 3, "other", 250));
         return Timeline().run(300, two);
     },
     {"300 processCPU 42/1 spin 100% 300s", "300 processCPU 43/3 other 250% 300s"}},
    // A sleep between samples says nothing about the time in between.
    {"CPUAcrossASleep", noChange, [] { return Timeline().run(200, spinning()).pause(3000).run(200, spinning()); }, {}},
    {"CPUWithoutAReading", noChange, [] { return Timeline().run(600, spinning(42, 1, -1)); }, {}},
    {"CPUSwitchedOff",
     [](TirelAlertSettings& s) { s.processCPU = false; },
     [] { return Timeline().run(600, spinning()); },
     {}},
    {"CPUOwnThresholdAndDuration",
     [](TirelAlertSettings& s) {
         // 55 % for 60 s would pass neither default limit, so the alert shows that both overrides
         // count.
         s.cpuPercent = 50;
         s.cpuSeconds = 60;
     },
     [] { return Timeline().run(60, spinning(42, 1, 55)); },
     {"60 processCPU 42/1 spin 55% 60s"}},

    // Memory pressure at "Warning" or worse for a minute, naming the three largest processes.
    {"PressureTooShort",
     noChange,
     [] { return Timeline().run(55, with([](TirelSnapshot& s) { s.pressure = "Warning"; })); },
     {}},
    {"PressureHeld",
     noChange,
     [] {
         return Timeline().run(60, with([](TirelSnapshot& s) {
                                   s.pressure = "Warning";
                                   // Added in ascending order of memory, while the alert must list
                                   // the largest first. With calm()'s editor and init there are
                                   // four candidates, and init drops out as the smallest.
                                   s.processes.push_back(process(50, 5, "big", 1, 8 * GiB));
                                   // Has no CPU reading, which must not keep it out of a ranking
                                   // by memory.
                                   s.processes.push_back(process(51, 5, "bigger", std::nullopt, 9 * GiB));
                               }));
     },
     {"60 memoryPressure Warning <bigger> <big> <editor>"}},
    {"PressureCritical",
     noChange,
     [] { return Timeline().run(60, with([](TirelSnapshot& s) { s.pressure = "Critical"; })); },
     {"60 memoryPressure Critical <editor> <init> critical"}},
    {"PressureCriticalOnly",
     [](TirelAlertSettings& s) { s.pressureLevel = "Critical"; },
     [] { return Timeline().run(120, with([](TirelSnapshot& s) { s.pressure = "Warning"; })); },
     {}},
    {"PressureUnavailable",
     noChange,
     [] { return Timeline().run(120, with([](TirelSnapshot& s) { s.pressure = "Unavailable"; })); },
     {}},

    // Free space below 10 % or 5 GB, whichever is larger.
    {"DiskBelowTheShare",
     noChange,
     [] { return Timeline().run(60, with([](TirelSnapshot& s) { s.diskAvailable = 45'000'000'000; })); },
     {"60 startupDisk 45GB 9%"}},
    {"DiskAboveTheShare",
     noChange,
     [] { return Timeline().run(120, with([](TirelSnapshot& s) { s.diskAvailable = 55'000'000'000; })); },
     {}},
    {"SmallDiskBelowTheAmount",
     noChange,
     [] {
         return Timeline().run(60, with([](TirelSnapshot& s) {
                                   // 2 of 20 GB is exactly 10 %, which is not below the share
                                   // limit, so it is the 5 GB amount that triggers here.
                                   s.diskTotal = 20'000'000'000;
                                   s.diskAvailable = 2'000'000'000;
                               }));
     },
     {"60 startupDisk 2GB 10% critical"}},
    {"DiskUnreadable",
     noChange,
     [] { return Timeline().run(120, with([](TirelSnapshot& s) { s.diskTotal.reset(); })); },
     {}},

    // Heat: off unless switched on; names the busiest process.
    {"ThermalOffByDefault",
     noChange,
     [] { return Timeline().run(120, with([](TirelSnapshot& s) { s.thermalState = "Critical"; })); },
     {}},
    {"ThermalSerious",
     [](TirelAlertSettings& s) { s.thermal = true; },
     [] {
         return Timeline()
             .run(60, with([](TirelSnapshot& s) { s.thermalState = "Serious"; }))
             .run(60, with([](TirelSnapshot& s) { s.thermalState = "Fair"; }));
     },
     {"60 thermal Serious <editor>"}},

    // One process above 4 GiB for a minute, or growing by more than 1 GiB in ten minutes.
    {"MemoryAboveTheSize",
     [](TirelAlertSettings& s) { s.processMemory = true; },
     [] {
         // The size is constant from the first sample, so growth plays no part and the figure has
         // no plus sign.
         return Timeline().run(
             60, with([](TirelSnapshot& s) { s.processes.push_back(process(60, 6, "hog", 1, 5 * GiB)); }));
     },
     {"60 processMemory 60/6 hog 5.0GiB"}},
    {"MemoryGrowing",
     [](TirelAlertSettings& s) { s.processMemory = true; },
     [] {
         Timeline t;
         // run(55) covers exactly one minute, as the next run starts 60 s later. Memory rises by a
         // quarter GiB a minute: at 240 s the growth is exactly 1 GiB, not yet more than the
         // limit; at 300 s it is 1.25 GiB, printed as 1.2. The total peaks at 2.5 GiB, so the 4
         // GiB size limit stays out of it.
         for (int minute = 0; minute <= 6; ++minute)
             t.run(55, with([&](TirelSnapshot& s) {
                       s.processes.push_back(
                           process(61, 6, "leak", 1, GiB + static_cast<std::uint64_t>(minute) * GiB / 4));
                   }));
         return t;
     },
     {"300 processMemory 61/6 leak +1.2GiB"}},
    {"MemoryGrowingSlowly",
     [](TirelAlertSettings& s) { s.processMemory = true; },
     [] {
         Timeline t;
         // Grows by 1.875 GiB over the half hour but only 0.625 GiB within ten minutes, so this
         // fails if growth is measured from the first sample instead of over the window.
         for (int minute = 0; minute <= 30; ++minute)
             t.run(55, with([&](TirelSnapshot& s) {
                       s.processes.push_back(
                           process(61, 6, "slow", 1, GiB + static_cast<std::uint64_t>(minute) * GiB / 16));
                   }));
         return t;
     },
     {}},

    // The battery below 15 % while discharging, at once, with the time left.
    {"BatteryDischarging",
     [](TirelAlertSettings& s) { s.battery = true; },
     [] {
         // Seven samples from 0 to 30 s show the same low charge, yet only the first may raise an
         // alert.
         return Timeline().run(30, with([](TirelSnapshot& s) {
                                   s.powerSource = "Battery Power";
                                   s.battery = BatterySample(14, 100, false, false, true, 42, std::nullopt);
                               }));
     },
     {"0 battery 14% 42min"}},
    {"BatteryCharging",
     [](TirelAlertSettings& s) { s.battery = true; },
     [] {
         return Timeline().run(30, with([](TirelSnapshot& s) {
                                   // The charge is far lower than in the case above, so charging
                                   // is what must hold the alert back.
                                   s.battery = BatterySample(5, 100, true, false, false, std::nullopt, 80);
                               }));
     },
     {}},
};

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sequences, TirelAlertRules, ::testing::ValuesIn(cases),
                         [](const auto& each) { return std::string(each.param.name); });

TEST(TirelAlertEngine, FollowsOnlyWhatItMustAsProcessesComeAndGo) {
    TirelAlertSettings settings;
    settings.processMemory = true;
    settings.thermal = true;
    settings.battery = true;
    TirelAlertEngine engine;
    double now = 0;
    // The pids repeat, but `round` serves as the start value, which makes 200 x 50 = 10,000
    // distinct processes, each seen in one sample.
    for (std::uint64_t round = 0; round < 200; ++round, now += 5) {
        TirelSnapshot snapshot = calm();
        for (std::int32_t i = 0; i < 50; ++i)
            snapshot.processes.push_back(process(1000 + i, round, "short-lived", 100, 5 * GiB));
        (void)engine.observe(snapshot, now, settings);
    }
    // Every round's 50 processes are new; only the last round's are still followed
    // (three conditions and a growth window each) beside the limits of recent alerts.
    EXPECT_LE(engine.followed(), 50u * 4 + 400);
    // Reset must also drop the limits of recent alerts, which outlive the processes they belong
    // to.
    engine.reset();
    EXPECT_EQ(engine.followed(), 0u);
}

} // namespace
} // namespace quarno
