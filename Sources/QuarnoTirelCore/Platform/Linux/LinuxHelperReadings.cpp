#include "QuarnoTirelCore/Platform/Linux/LinuxHelperReadings.h"

#include "QuarnoTirelCore/Platform/Linux/KernelFiles.h"
#include "QuarnoTirelCore/Platform/Linux/ProcessTrafficCommand.h"
#include "QuarnoTirelCore/Platform/Linux/SocketStatisticsParser.h"
#include "QuarnoTirelCore/Platform/Linux/SysfsBattery.h"
#include "QuarnoTirelCore/Platform/Linux/ProcessRecordParser.h"

#include <chrono>

#include <fcntl.h>

namespace quarno {
namespace {

constexpr std::size_t statLimit = 4096;

std::optional<std::string> statRecord(const std::string& procRoot, std::int32_t pid) {
    if (pid <= 0) return std::nullopt;
    return KernelFiles::read(AT_FDCWD, procRoot + "/" + std::to_string(pid) + "/stat", statLimit);
}

} // namespace

LinuxHelperReadings::LinuxHelperReadings(std::string procRoot, std::string sysRoot)
    : procRoot_(std::move(procRoot)), sysRoot_(std::move(sysRoot)) {}

std::optional<BatteryHealthSample> LinuxHelperReadings::batteryHealth() {
    const auto battery = SysfsBattery::find(sysRoot_);
    if (!battery) return std::nullopt;
    return SysfsBattery::health(*battery, std::chrono::system_clock::time_point{});
}

std::optional<std::vector<ProcessNetworkCounter>> LinuxHelperReadings::processTraffic() {
    const auto rows = ProcessTrafficCommand::read();
    if (!rows) return std::nullopt;
    return SocketStatisticsParser::confirmedByName(*rows, [this](std::int32_t pid) -> std::optional<std::string> {
        const auto text = statRecord(procRoot_, pid);
        const auto stat = text ? ProcessRecordParser::parseStat(*text) : std::nullopt;
        if (!stat) return std::nullopt;
        return std::string(stat->name);
    });
}

std::optional<std::uint64_t> LinuxHelperReadings::processStart(std::int32_t pid) {
    const auto text = statRecord(procRoot_, pid);
    const auto stat = text ? ProcessRecordParser::parseStat(*text) : std::nullopt;
    if (!stat) return std::nullopt;
    return stat->startTicks;
}

} // namespace quarno
