#include "QuarnoTirel/Views/TirelCardRules.h"

#include "QuarnoTirelCore/ProcessRanking.h"

#include "QuarnoTirel/Views/TirelTexts.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace quarno::TirelCardRules {

namespace {

using namespace TirelTexts;

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

std::optional<double> firstGpuUtilization(const Snapshot& snapshot) {
    if (!snapshot || snapshot->gpus.empty()) return std::nullopt;
    return snapshot->gpus.front().utilization;
}

template <typename T, typename F>
auto field(const Snapshot& snapshot, F read) -> std::optional<T> {
    if (!snapshot) return std::nullopt;
    return read(*snapshot);
}

} // namespace

std::vector<ProcessSample> topProcesses(const Snapshot& snapshot) {
    if (!snapshot) return {};
    return ProcessRanking::top(snapshot->processes, 3, [](const ProcessSample& a, const ProcessSample& b) {
        return a.cpu.value_or(-1) > b.cpu.value_or(-1);
    });
}

std::optional<std::uint64_t> memoryRemainder(const Snapshot& snapshot) {
    if (!snapshot || !snapshot->memoryUsed) return std::nullopt;
    return snapshot->memoryTotal - std::min(*snapshot->memoryUsed, snapshot->memoryTotal);
}

std::optional<std::uint64_t> diskUsed(const Snapshot& snapshot) {
    if (!snapshot || !snapshot->diskTotal || !snapshot->diskAvailable) return std::nullopt;
    const std::uint64_t total = *snapshot->diskTotal;
    return std::min(snapshot->diskUsed.value_or(total - std::min(*snapshot->diskAvailable, total)), total);
}

QString batteryStatus(const BatterySample& battery) {
    if (battery.charged.value_or(false)) return QStringLiteral("Fully charged");
    if (!battery.charging) return QStringLiteral("Unavailable");
    return *battery.charging ? QStringLiteral("Charging") : QStringLiteral("Not charging");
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
        return percent1(field<double>(
            snapshot, [](auto& s) -> std::optional<double> { return s.battery ? s.battery->charge : std::nullopt; }));
    case TirelModule::clocks:
        return QStringLiteral("Local time");
    case TirelModule::gpu:
        return percent1(firstGpuUtilization(snapshot));
    case TirelModule::quarno:
        return QStringLiteral("Your apps");
    }
    return dash();
}

QString summaryCaption(TirelModule module, const Snapshot& snapshot, const QString& localZone) {
    switch (module) {
    case TirelModule::cpu:
        return QStringLiteral("Across all logical cores");
    case TirelModule::memory:
        return QStringLiteral("Pressure: ") + (snapshot ? text(snapshot->pressure) : QStringLiteral("Unavailable"));
    case TirelModule::network:
        return QStringLiteral("↓ Download · ↑ ") + rate(field<double>(snapshot, [](auto& s) { return s.sendRate; }));
    case TirelModule::disk:
        return QStringLiteral("Available on startup volume");
    case TirelModule::processes:
        return QStringLiteral("Highest observed CPU · Open ranking");
    case TirelModule::battery:
        return snapshot ? text(snapshot->powerSource) : QStringLiteral("Power source unavailable");
    case TirelModule::clocks:
        return localZone;
    case TirelModule::gpu:
        return snapshot && !snapshot->gpus.empty() ? text(snapshot->gpus.front().name)
                                                   : QStringLiteral("Device utilization unavailable");
    case TirelModule::quarno:
        return QStringLiteral("Installed apps and launch controls");
    }
    return {};
}

QString summaryAccessibility(TirelModule module, const Snapshot& snapshot, const QString& localZone) {
    switch (module) {
    case TirelModule::cpu:
        return QStringLiteral("User ") + percent1(field<double>(snapshot, [](auto& s) { return s.cpuUser; })) +
               QStringLiteral(", system ") + percent1(field<double>(snapshot, [](auto& s) { return s.cpuSystem; })) +
               QStringLiteral(". Across all logical cores.");
    case TirelModule::memory: {
        auto bytes = [&](std::optional<std::uint64_t> TirelSnapshot::*member) {
            return binaryBytes(snapshot ? (*snapshot).*member : std::nullopt);
        };
        return QStringLiteral("Active ") + bytes(&TirelSnapshot::memoryActive) + QStringLiteral(", wired ") +
               bytes(&TirelSnapshot::memoryWired) + QStringLiteral(", compressed ") +
               bytes(&TirelSnapshot::memoryCompressed) + QStringLiteral(", other or free ") +
               binaryBytes(memoryRemainder(snapshot)) + QStringLiteral(". Physical ") +
               binaryBytes(field<std::uint64_t>(snapshot, [](auto& s) { return s.memoryTotal; })) +
               QStringLiteral(". Pressure ") + (snapshot ? text(snapshot->pressure) : QStringLiteral("Unavailable")) +
               QStringLiteral(". Swap used ") + bytes(&TirelSnapshot::swapUsed) + QStringLiteral(".");
    }
    case TirelModule::network:
        return QStringLiteral("Download ") + rate(field<double>(snapshot, [](auto& s) { return s.receiveRate; })) +
               QStringLiteral(", upload ") + rate(field<double>(snapshot, [](auto& s) { return s.sendRate; })) +
               QStringLiteral(".");
    case TirelModule::disk:
        return QStringLiteral("Free ") +
               decimalBytes(field<std::uint64_t>(snapshot, [](auto& s) { return s.diskAvailable; })) +
               QStringLiteral(", capacity ") +
               decimalBytes(field<std::uint64_t>(snapshot, [](auto& s) { return s.diskTotal; })) + QStringLiteral(".");
    case TirelModule::processes: {
        QStringList entries;
        for (const ProcessSample& process : topProcesses(snapshot)) {
            entries << text(process.name) + QStringLiteral(", CPU ") + percent1(process.cpu) +
                           QStringLiteral(", resident memory ") + binaryBytes(process.memory);
        }
        return entries.join(QStringLiteral("; ")) + QStringLiteral(". CPU 100% is one logical core.");
    }
    case TirelModule::battery: {
        const auto* health = snapshot && snapshot->batteryHealth ? &*snapshot->batteryHealth : nullptr;
        const QString condition =
            health && health->condition ? text(*health->condition) : QStringLiteral("Unavailable");
        return QStringLiteral("Source ") + (snapshot ? text(snapshot->powerSource) : QStringLiteral("Unavailable")) +
               QStringLiteral(". Maximum capacity ") + percent1(health ? health->maximumCapacity : std::nullopt) +
               QStringLiteral(". Condition ") + condition + QStringLiteral(".");
    }
    case TirelModule::clocks:
    case TirelModule::gpu:
    case TirelModule::quarno:
        return summaryCaption(module, snapshot, localZone);
    }
    return {};
}

double cardOpacity(bool overlaySurface, bool reduceTransparency, double transparency) {
    if (!overlaySurface || reduceTransparency) return 1;
    if (!std::isfinite(transparency)) return 0.94;
    if (transparency < 0) return 1;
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

int overviewColumns(double width) { return width >= 420 ? 2 : 1; }

} // namespace quarno::TirelCardRules
