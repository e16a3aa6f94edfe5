/*
 * Turns a stream of snapshots into alerts, with the timing kept apart from the conditions.
 * observe() works out whether a rule's condition holds now and passes that to step(), which keeps
 * one tracker per rule, process and kind of memory alert and decides when to fire. When step()
 * returns true, firing() builds the alert from that same tracker and the caller adds the rule's
 * own figures. A call to observe() raises round_, and trackers and growth entries the round did
 * not touch are dropped at its end, so ended processes leave none behind.
 */
#include "QuarnoTirelCore/TirelAlertEngine.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace quarno {

namespace {

// Levels as comparable ranks; an unknown or empty text ranks below the known levels and so cannot
// trigger the rule.
int pressureRank(std::string_view level) {
    if (level == "Normal") return 0;
    if (level == "Warning") return 1;
    if (level == "Critical") return 2;
    return -1;
}

int thermalRank(std::string_view level) {
    if (level == "Nominal") return 0;
    if (level == "Fair") return 1;
    if (level == "Serious") return 2;
    if (level == "Critical") return 3;
    return -1;
}

// The first `count` processes by resident memory or by CPU, largest first, ties in
// listing order.
std::vector<TirelAlert::Culprit> leading(const std::vector<ProcessSample>& processes, bool byMemory,
                                         std::size_t count) {
    // Pointers into the one array keep copying down and let equal processes be ordered by address,
    // which is listing order. By CPU, processes without a reading are left out, as the comparison
    // dereferences cpu.
    std::vector<const ProcessSample*> order;
    order.reserve(processes.size());
    for (const auto& process : processes)
        if (byMemory || process.cpu) order.push_back(&process);
    count = std::min(count, order.size());
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(count), order.end(),
                      [byMemory](const ProcessSample* a, const ProcessSample* b) {
                          if (byMemory) return a->memory > b->memory || (a->memory == b->memory && a < b);
                          return *a->cpu > *b->cpu || (*a->cpu == *b->cpu && a < b);
                      });
    std::vector<TirelAlert::Culprit> result;
    for (std::size_t i = 0; i < count; ++i)
        result.push_back({order[i]->id, order[i]->name, order[i]->cpu, order[i]->memory});
    return result;
}

} // namespace

std::size_t TirelAlertEngine::ProcessKeyHash::operator()(const ProcessKey& key) const noexcept {
    // The cast to unsigned keeps a negative pid from sign-extending over the upper half of the
    // mixed start stamp.
    return std::hash<std::uint64_t>{}(key.start * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(key.pid));
}

void TirelAlertEngine::reset() {
    trackers_.clear();
    lastFired_.clear();
    growth_.clear();
    last_.reset();
}

std::vector<TirelAlert> TirelAlertEngine::observe(const TirelSnapshot& snapshot, double now,
                                                  const TirelAlertSettings& settings) {
    ++round_;
    if (last_ && (now - *last_ > longestGap || now < *last_)) {
        // The hold and clear periods restart, but the latch stays: an alert already given is not
        // repeated just because of the pause.
        for (auto& [key, tracker] : trackers_) tracker = {{}, {}, tracker.latched, 0, 0, tracker.round};
        growth_.clear();
        // Times from before the clock went back lie in the future, where they would hold off new
        // alerts for longer than repeatLimit.
        if (now < *last_) lastFired_.clear();
    }
    last_ = now;
    std::vector<TirelAlert> fired;
    processRules(snapshot, now, settings, fired);

    // An unknown or lower setting counts as "Warning", so a "Normal" snapshot never raises an
    // alert.
    const int pressureLevel = std::max(pressureRank(settings.pressureLevel), 1);
    const int pressure = pressureRank(snapshot.pressure);
    if (machineRule(TirelAlertRule::memoryPressure, settings.memoryPressure, pressure >= pressureLevel,
                    {settings.pressureSeconds, settings.pressureSeconds}, 0, now)) {
        auto& alert = fired.emplace_back(firing({{TirelAlertRule::memoryPressure, 0, 0}, false}, snapshot, now));
        alert.level = snapshot.pressure;
        alert.critical = pressure >= 2;
        alert.culprits = leading(snapshot.processes, true, 3);
    }

    // With the defaults a 100 GB disk alerts below 10 GB (its 10 percent) and is critical below 5
    // GB; a 40 GB disk uses the fixed 5 GB, since its share is only 4 GB. Without usable sizes the
    // limit stays empty and the condition does not hold.
    std::optional<double> limit;
    if (snapshot.diskTotal && snapshot.diskAvailable && *snapshot.diskTotal > 0)
        limit = std::max(static_cast<double>(*snapshot.diskTotal) * settings.diskFreePercent / 100,
                         static_cast<double>(settings.diskFreeBytes));
    const double available = static_cast<double>(snapshot.diskAvailable.value_or(0));
    if (machineRule(TirelAlertRule::startupDisk, settings.startupDisk, limit && available < *limit,
                    {settings.diskSeconds, settings.diskSeconds}, available, now)) {
        auto& alert = fired.emplace_back(firing({{TirelAlertRule::startupDisk, 0, 0}, false}, snapshot, now));
        alert.value = available;
        alert.share = available / static_cast<double>(*snapshot.diskTotal) * 100;
        alert.critical = available < *limit / 2;
    }

    const int thermalLevel = std::max(thermalRank(settings.thermalLevel), 2);
    const int thermal = thermalRank(snapshot.thermalState);
    if (machineRule(TirelAlertRule::thermal, settings.thermal, thermal >= thermalLevel,
                    {settings.thermalSeconds, settings.thermalSeconds}, 0, now)) {
        auto& alert = fired.emplace_back(firing({{TirelAlertRule::thermal, 0, 0}, false}, snapshot, now));
        alert.level = snapshot.thermalState;
        alert.critical = thermal >= 3;
        alert.culprits = leading(snapshot.processes, false, 1);
    }

    const auto& battery = snapshot.battery;
    // With no known charge, or on another power source, the condition is false and any hold ends.
    const bool discharging =
        battery && battery->charge && battery->charging != true && snapshot.powerSource == "Battery Power";
    const double charge = discharging ? *battery->charge : 0;
    if (machineRule(TirelAlertRule::battery, settings.battery, discharging && charge < settings.batteryPercent,
                    {settings.batterySeconds, settings.batterySeconds}, charge, now)) {
        auto& alert = fired.emplace_back(firing({{TirelAlertRule::battery, 0, 0}, false}, snapshot, now));
        alert.value = charge;
        alert.minutesLeft = battery->minutesToEmpty;
        alert.critical = charge < settings.batteryPercent / 2;
    }
    sweep(now);
    return fired;
}

bool TirelAlertEngine::machineRule(TirelAlertRule rule, bool enabled, bool holds, Hold times, double value,
                                   double now) {
    // A disabled rule loses its tracker, so switching it on again starts a fresh hold; lastFired_
    // is kept and still limits repeats.
    if (!enabled) {
        forget(rule);
        return false;
    }
    return step({{rule, 0, 0}, false}, holds, value, times, now);
}

void TirelAlertEngine::processRules(const TirelSnapshot& snapshot, double now, const TirelAlertSettings& settings,
                                    std::vector<TirelAlert>& fired) {
    if (!settings.processCPU) forget(TirelAlertRule::processCPU);
    if (!settings.processMemory) {
        forget(TirelAlertRule::processMemory);
        growth_.clear();
    }
    for (const auto& process : snapshot.processes) {
        const Subject cpu{TirelAlertRule::processCPU, process.id, process.start};
        if (settings.processCPU && step({cpu, false}, process.cpu && *process.cpu >= settings.cpuPercent,
                                        process.cpu.value_or(0), {settings.cpuSeconds, settings.cpuSeconds}, now)) {
            auto& alert = fired.emplace_back(firing({cpu, false}, snapshot, now));
            alert.name = process.name;
        }
        if (!settings.processMemory) continue;
        const Subject memory{TirelAlertRule::processMemory, process.id, process.start};
        const auto memoryValue = static_cast<double>(process.memory);
        if (step({memory, false}, process.memory > settings.residentBytes, memoryValue,
                 {TirelAlertSettings::residentSeconds, TirelAlertSettings::residentSeconds}, now)) {
            auto& alert = fired.emplace_back(firing({memory, false}, snapshot, now));
            alert.name = process.name;
            alert.value = memoryValue;
        }
        const auto grown = growth(process, now, settings.growthSeconds);
        // Growth is measured over a window already, so it fires without a hold, yet must stay
        // within the limit for the whole window before it can fire again. It shares its subject
        // with the size rule above, so one of the two firing silences the other for repeatLimit.
        if (step({memory, true}, grown && *grown > settings.growthBytes, static_cast<double>(grown.value_or(0)),
                 {0, settings.growthSeconds}, now)) {
            auto& alert = fired.emplace_back(firing({memory, true}, snapshot, now));
            alert.name = process.name;
            alert.grew = true;
            alert.value = static_cast<double>(*grown);
            alert.seconds = settings.growthSeconds;
        }
    }
    if (settings.processMemory)
        std::erase_if(growth_, [this](const auto& entry) { return entry.second.round != round_; });
}

std::optional<std::uint64_t> TirelAlertEngine::growth(const ProcessSample& process, double now, double window) {
    // Twelve points per window: the smallest size of the window is known to a twelfth.
    constexpr std::size_t points = 12;
    Growth& entry = growth_[{process.id, process.start}];
    entry.round = round_;
    auto& list = entry.points;
    while (!list.empty() && now - list.front().first > window) list.erase(list.begin());
    // Compared with the stored points before this sample joins them, so a first sight gives no
    // value rather than zero. With points of 3, 2 and 4 GiB and 5 GiB now, the growth is 3 GiB.
    std::optional<std::uint64_t> grown;
    if (!list.empty()) {
        const auto smallest = std::min_element(list.begin(), list.end(),
                                               [](const auto& a, const auto& b) { return a.second < b.second; });
        if (process.memory > smallest->second) grown = process.memory - smallest->second;
        else grown = 0;
    }
    // A 600-second window takes a point about every 50 seconds; the cap bounds the list at 13.
    if (list.empty() || now - list.back().first >= window / points) {
        if (list.size() >= points + 1) list.erase(list.begin());
        list.emplace_back(now, process.memory);
    } else if (process.memory < list.back().second) {
        // A dip between two points lowers the newest one, so the smallest size is not lost.
        list.back().second = process.memory;
    }
    return grown;
}

bool TirelAlertEngine::step(const Key& key, bool holds, double value, Hold times, double now) {
    auto it = trackers_.find(key);
    if (it == trackers_.end()) {
        if (!holds) return false;
        it = trackers_.emplace(key, Tracker{}).first;
    }
    Tracker& tracker = it->second;
    tracker.round = round_;
    if (!holds) {
        tracker.heldSince.reset();
        tracker.sum = 0;
        tracker.count = 0;
        // Once latched, the condition must stay clear for the full time; if it holds again in
        // between, clearSince is dropped below and the period restarts.
        if (tracker.latched) {
            if (!tracker.clearSince) tracker.clearSince = now;
            if (now - *tracker.clearSince + slack >= times.clear) {
                tracker.latched = false;
                tracker.clearSince.reset();
            }
        }
        return false;
    }
    tracker.clearSince.reset();
    if (!tracker.heldSince) tracker.heldSince = now;
    tracker.sum += value;
    ++tracker.count;
    // With a 300-second hold, a sample 299.6 seconds after the first one fires, as slack makes it
    // 300.1.
    if (tracker.latched || now - *tracker.heldSince + slack < times.hold) return false;
    // Inside repeatLimit the tracker is left unlatched, so a condition that still holds can fire
    // once the limit has passed.
    if (const auto last = lastFired_.find(key.subject); last != lastFired_.end() && now - last->second < repeatLimit)
        return false;
    tracker.latched = true;
    lastFired_[key.subject] = now;
    return true;
}

TirelAlert TirelAlertEngine::firing(const Key& key, const TirelSnapshot& snapshot, double now) const {
    // Needs the tracker that step() has just advanced; at() throws for a key without one.
    const Tracker& tracker = trackers_.at(key);
    TirelAlert alert;
    alert.rule = key.subject.rule;
    alert.date = snapshot.date;
    alert.pid = key.subject.pid;
    alert.start = key.subject.start;
    alert.seconds = now - tracker.heldSince.value_or(now);
    alert.value = tracker.count ? tracker.sum / static_cast<double>(tracker.count) : 0;
    return alert;
}

void TirelAlertEngine::forget(TirelAlertRule rule) {
    std::erase_if(trackers_, [rule](const auto& entry) { return entry.first.subject.rule == rule; });
}

void TirelAlertEngine::sweep(double now) {
    // A latched tracker stays while its process is listed, as it carries the clear period; one
    // neither latched nor holding has nothing to remember.
    std::erase_if(trackers_, [this](const auto& entry) {
        const Tracker& tracker = entry.second;
        return tracker.round != round_ || (!tracker.latched && !tracker.heldSince);
    });
    std::erase_if(lastFired_, [now](const auto& entry) { return now - entry.second >= repeatLimit; });
}

} // namespace quarno
