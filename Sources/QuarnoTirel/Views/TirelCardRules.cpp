/*
 * Turns an optional snapshot into the headline, caption and spoken text of a module's card, and
 * settles a few display rules such as opacity and column count. The functions keep no state of
 * their own. A missing snapshot or reading travels as an empty optional to the formatting helpers
 * instead of becoming a zero, so "not measured" stays distinct from "measured as 0". The process
 * ranking and the memory remainder serve both the spoken text here and the rows of TirelCardBody,
 * which keeps the two in agreement.
 */
#include "QuarnoTirel/Views/TirelCardRules.h"

#include "QuarnoTirelCore/ProcessRanking.h"

#include "QuarnoTirel/Views/TirelReadingTexts.h"
#include "QuarnoTirel/Views/TirelTexts.h"

#include <QCoreApplication>

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace quarno::TirelCardRules {

namespace {

using namespace TirelTexts;

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

// Looks at the first GPU only. No snapshot, no GPU and no reading all give an empty result.
std::optional<double> firstGpuUtilization(const Snapshot& snapshot) {
    if (!snapshot || snapshot->gpus.empty()) return std::nullopt;
    return snapshot->gpus.front().utilization;
}

QString pressure(const Snapshot& snapshot) {
    return snapshot ? TirelReadingTexts::pressure(snapshot->pressure) : TirelReadingTexts::unavailable();
}

// `T` has to be named by the caller. `read` may return a plain value, as for memoryTotal, or an
// optional; both convert to the return type, so two levels of absence fold into one.
template <typename T, typename F>
auto field(const Snapshot& snapshot, F read) -> std::optional<T> {
    if (!snapshot) return std::nullopt;
    return read(*snapshot);
}

} // namespace

std::vector<ProcessSample> topProcesses(const Snapshot& snapshot) {
    if (!snapshot) return {};
    return ProcessRanking::top(snapshot->processes, 3, [](const ProcessSample& a, const ProcessSample& b) {
        // Shares of 12, none and 0 rank as 12, 0, none, so an unmeasured process falls behind an
        // idle one. The comparison must stay strict: a sort order may not place equal items before
        // each other.
        return a.cpu.value_or(-1) > b.cpu.value_or(-1);
    });
}

std::optional<std::uint64_t> memoryRemainder(const Snapshot& snapshot) {
    if (!snapshot || !snapshot->memoryUsed) return std::nullopt;
    // The figures are unsigned, so used memory is capped at the total first: 16 total with 18 used
    // gives 0 instead of wrapping to a huge number.
    return snapshot->memoryTotal - std::min(*snapshot->memoryUsed, snapshot->memoryTotal);
}

std::optional<std::uint64_t> diskUsed(const Snapshot& snapshot) {
    // Available space is required even when a used count exists, which matches the condition under
    // which the disk card shows its figures.
    if (!snapshot || !snapshot->diskTotal || !snapshot->diskAvailable) return std::nullopt;
    const std::uint64_t total = *snapshot->diskTotal;
    // With a total of 500 and 200 available, a missing used count gives 300. The inner cap turns
    // 600 available into 0 used instead of wrapping, and the outer one limits a used count of 520
    // to 500.
    return std::min(snapshot->diskUsed.value_or(total - std::min(*snapshot->diskAvailable, total)), total);
}

QString batteryStatus(const BatterySample& battery) {
    // Tested first so that a full battery that has stopped charging reads "Fully charged" and not
    // "Not charging". An absent flag counts as not charged and leaves the decision to the charging
    // state.
    if (battery.charged.value_or(false)) return QCoreApplication::translate("TirelCardRules", "Fully charged");
    if (!battery.charging) return TirelReadingTexts::unavailable();
    return *battery.charging ? QCoreApplication::translate("TirelCardRules", "Charging")
                             : QCoreApplication::translate("TirelCardRules", "Not charging");
}

QString summaryValue(TirelModule module, const Snapshot& snapshot) {
    switch (module) {
    case TirelModule::cpu:
        return percent1(field<double>(snapshot, [](auto& s) { return s.cpu; }));
    case TirelModule::memory:
        return binaryBytes(field<std::uint64_t>(snapshot, [](auto& s) { return s.memoryUsed; }));
    case TirelModule::network:
        return rate(field<double>(snapshot, [](auto& s) { return s.receiveRate; }));
    case TirelModule::disk:
        return decimalBytes(field<std::uint64_t>(snapshot, [](auto& s) { return s.diskAvailable; }));
    case TirelModule::processes: {
        const auto top = topProcesses(snapshot);
        return top.empty() ? dash() : text(top.front().name);
    }
    case TirelModule::battery:
        // No battery and a battery without a charge reading both reach the formatter as an empty
        // value.
        return percent1(field<double>(
            snapshot, [](auto& s) -> std::optional<double> { return s.battery ? s.battery->charge : std::nullopt; }));
    case TirelModule::clocks:
        return QCoreApplication::translate("TirelCardRules", "Local time");
    case TirelModule::gpu:
        return percent1(firstGpuUtilization(snapshot));
    case TirelModule::quarno:
        return QCoreApplication::translate("TirelCardRules", "Your apps");
    }
    // The switch has no default, which lets compilers warn when a new module is not handled. This
    // line is reached only for a value outside the listed ones.
    return dash();
}

QString summaryCaption(TirelModule module, const Snapshot& snapshot, const QString& localZone) {
    switch (module) {
    case TirelModule::cpu:
        return QCoreApplication::translate("TirelCardRules", "Across all logical cores");
    case TirelModule::memory:
        return QCoreApplication::translate("TirelCardRules", "Pressure: %1").arg(pressure(snapshot));
    case TirelModule::network:
        // The headline already gives the download rate, so the caption labels it and adds the
        // upload figure.
        return QCoreApplication::translate("TirelCardRules", "↓ Download · ↑ %1")
            .arg(rate(field<double>(snapshot, [](auto& s) { return s.sendRate; })));
    case TirelModule::disk:
        return QCoreApplication::translate("TirelCardRules", "Available on startup volume");
    case TirelModule::processes:
        return QCoreApplication::translate("TirelCardRules", "Highest observed CPU · Open ranking");
    case TirelModule::battery:
        return snapshot ? TirelReadingTexts::powerSource(snapshot->powerSource)
                        : QCoreApplication::translate("TirelCardRules", "Power source unavailable");
    case TirelModule::clocks:
        return localZone;
    case TirelModule::gpu:
        // Names the GPU whose utilization is the headline. The name appears even when that reading
        // is missing; the fallback text is for an empty list or no snapshot.
        return snapshot && !snapshot->gpus.empty()
                   ? text(snapshot->gpus.front().name)
                   : QCoreApplication::translate("TirelCardRules", "Device utilization unavailable");
    case TirelModule::quarno:
        return QCoreApplication::translate("TirelCardRules", "Installed apps and launch controls");
    }
    return {};
}

QString summaryAccessibility(TirelModule module, const Snapshot& snapshot, const QString& localZone) {
    switch (module) {
    case TirelModule::cpu:
        return QCoreApplication::translate("TirelCardRules", "User %1, system %2. Across all logical cores.")
            .arg(percent1(field<double>(snapshot, [](auto& s) { return s.cpuUser; })),
                 percent1(field<double>(snapshot, [](auto& s) { return s.cpuSystem; })));
    case TirelModule::memory: {
        // Serves the optional members. memoryTotal is a plain number and goes through field()
        // instead.
        auto bytes = [&](std::optional<std::uint64_t> TirelSnapshot::*member) {
            return binaryBytes(snapshot ? (*snapshot).*member : std::nullopt);
        };
        return QCoreApplication::translate("TirelCardRules",
                                           "Active %1, wired %2, compressed %3, other or free %4. Physical %5. "
                                           "Pressure %6. Swap used %7.")
            .arg(bytes(&TirelSnapshot::memoryActive), bytes(&TirelSnapshot::memoryWired),
                 bytes(&TirelSnapshot::memoryCompressed), binaryBytes(memoryRemainder(snapshot)),
                 binaryBytes(field<std::uint64_t>(snapshot, [](auto& s) { return s.memoryTotal; })), pressure(snapshot),
                 bytes(&TirelSnapshot::swapUsed));
    }
    case TirelModule::network:
        return QCoreApplication::translate("TirelCardRules", "Download %1, upload %2.")
            .arg(rate(field<double>(snapshot, [](auto& s) { return s.receiveRate; })),
                 rate(field<double>(snapshot, [](auto& s) { return s.sendRate; })));
    case TirelModule::disk:
        return QCoreApplication::translate("TirelCardRules", "Free %1, capacity %2.")
            .arg(decimalBytes(field<std::uint64_t>(snapshot, [](auto& s) { return s.diskAvailable; })),
                 decimalBytes(field<std::uint64_t>(snapshot, [](auto& s) { return s.diskTotal; })));
    case TirelModule::processes: {
        QStringList entries;
        for (const ProcessSample& process : topProcesses(snapshot)) {
            // Passing all three values to one arg() call replaces the placeholders in a single
            // pass, so a process name that contains "%2" is left as it is.
            entries << QCoreApplication::translate("TirelCardRules", "%1, CPU %2, resident memory %3")
                           .arg(text(process.name), percent1(process.cpu), binaryBytes(process.memory));
        }
        //: %1 lists the busiest processes, separated by semicolons.
        return QCoreApplication::translate("TirelCardRules", "%1. CPU 100% is one logical core.")
            .arg(entries.join(QStringLiteral("; ")));
    }
    case TirelModule::battery: {
        const auto* health = snapshot && snapshot->batteryHealth ? &*snapshot->batteryHealth : nullptr;
        // Missing health data and health data without a condition are both spoken as unavailable.
        const QString condition = health && health->condition ? TirelReadingTexts::batteryCondition(*health->condition)
                                                              : TirelReadingTexts::unavailable();
        const QString source =
            snapshot ? TirelReadingTexts::powerSource(snapshot->powerSource) : TirelReadingTexts::unavailable();
        return QCoreApplication::translate("TirelCardRules", "Source %1. Maximum capacity %2. Condition %3.")
            .arg(source, percent1(health ? health->maximumCapacity : std::nullopt), condition);
    }
    // These modules have no further figures to speak, so the caption serves as the whole text.
    case TirelModule::clocks:
    case TirelModule::gpu:
    case TirelModule::quarno:
        return summaryCaption(module, snapshot, localZone);
    }
    return {};
}

double cardOpacity(bool overlaySurface, bool reduceTransparency, double transparency) {
    // Cards off the overlay, or with reduced transparency requested, are fully opaque whatever the
    // setting holds, even an invalid number.
    if (!overlaySurface || reduceTransparency) return 1;
    // Has to come before the comparisons: NaN is not below 0 and would pass through std::min()
    // into the result. The fallback equals the opacity for a transparency of 0.12.
    if (!std::isfinite(transparency)) return 0.94;
    if (transparency < 0) return 1;
    // The setting counts up to 0.4 and at half strength: 0.2 gives 0.9, while 0.4 and 1 both give
    // 0.8, the lowest opacity possible.
    return 1 - std::min(transparency, 0.4) * 0.5;
}

std::optional<QuarnoEvent> detailsEvent(TirelModule module) {
    switch (module) {
    case TirelModule::cpu:
        return QuarnoEvent::tirelCPU;
    case TirelModule::memory:
        return QuarnoEvent::tirelMemory;
    case TirelModule::network:
        return QuarnoEvent::tirelNetwork;
    case TirelModule::disk:
        return QuarnoEvent::tirelDisk;
    case TirelModule::battery:
        return QuarnoEvent::tirelBattery;
    case TirelModule::gpu:
        return QuarnoEvent::tirelGPU;
    case TirelModule::processes:
    case TirelModule::clocks:
    case TirelModule::quarno:
        return std::nullopt;
    }
    return std::nullopt;
}

// The limit itself belongs to the wider side: 419.9 gives one column, 420 gives two.
int overviewColumns(double width) { return width >= 420 ? 2 : 1; }

} // namespace quarno::TirelCardRules
