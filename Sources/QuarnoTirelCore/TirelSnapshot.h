#pragma once

#include "QuarnoFoundation/Uuid.h"
#include "QuarnoTirelCore/BatteryHealthSample.h"
#include "QuarnoTirelCore/BatterySample.h"
#include "QuarnoTirelCore/CPUClusterSample.h"
#include "QuarnoTirelCore/DiskIOSample.h"
#include "QuarnoTirelCore/GPUSample.h"
#include "QuarnoTirelCore/NetworkAddress.h"
#include "QuarnoTirelCore/ProcessNetworkSample.h"
#include "QuarnoTirelCore/ProcessSample.h"
#include "QuarnoTirelCore/VMTransferRates.h"
#include "QuarnoTirelCore/VolumeSample.h"
#include "QuarnoTirelCore/WiFiSample.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quarno {

// One reading of every metric of the machine. Whatever could not be read, and every rate
// without a valid earlier reading, is absent; nothing is estimated or defaulted to zero.
// Percentages are 0...100, rates bytes per second, times seconds.
struct TirelSnapshot {
    Uuid id = Uuid::random();
    std::chrono::system_clock::time_point date{};
    std::optional<double> cpu; // cpuUser + cpuSystem
    std::optional<std::uint64_t> memoryUsed;
    std::uint64_t memoryTotal = 0;
    std::string pressure = "Unavailable"; // "Normal", "Warning", "Critical" or "Unavailable"
    std::optional<std::uint64_t> diskTotal;
    std::optional<std::uint64_t> diskAvailable;
    std::optional<std::uint64_t> diskUsed; // total minus free: blocks reserved for root are not used
    std::optional<double> receiveRate;
    std::optional<double> sendRate;
    std::vector<ProcessSample> processes;
    std::vector<VolumeSample> volumes;
    std::optional<VMTransferRates> vmRates;
    std::vector<DiskIOSample> diskIO;
    std::vector<WiFiSample> wifi;
    std::vector<CPUClusterSample> cpuTopology;
    std::optional<double> cpuUser;
    std::optional<double> cpuSystem;
    // Empty when the per-processor ticks cannot be read; all entries absent when the
    // processor count changed (so also on the first sample).
    std::vector<std::optional<double>> cpuPerCore;
    std::optional<std::vector<double>> loadAverages; // 1, 5 and 15 minutes
    std::optional<double> uptime;
    std::optional<std::uint64_t> memoryActive;
    std::optional<std::uint64_t> memoryWired;
    std::optional<std::uint64_t> memoryCompressed;
    std::optional<std::uint64_t> memoryFree;
    std::optional<std::uint64_t> swapUsed;
    std::optional<std::uint64_t> swapTotal;
    std::vector<std::string> networkInterfaces;
    std::vector<NetworkAddress> networkAddresses;
    std::optional<BatterySample> battery;
    std::optional<std::int64_t> batteryCycleCount;
    std::optional<BatteryHealthSample> batteryHealth;
    std::optional<std::vector<ProcessNetworkSample>> processNetwork;
    std::optional<std::chrono::system_clock::time_point> processNetworkSampledAt;
    std::vector<GPUSample> gpus;
    // GPU id to utilization percent; filled only in history copies.
    std::map<std::uint64_t, double> gpuUtilizations;
    std::string powerSource = "Unavailable";
    std::string thermalState = "Unavailable"; // "Nominal", "Fair", "Serious", "Critical" or "Unavailable"
    std::optional<bool> lowPowerMode;
    std::optional<std::uint64_t> receivedSinceLaunch;
    std::optional<std::uint64_t> sentSinceLaunch;

    // Values of the memory and swap charts.
    std::optional<double> memoryUsedChartValue() const;
    std::optional<double> swapUsedChartValue() const;

    friend bool operator==(const TirelSnapshot&, const TirelSnapshot&) = default;
};

} // namespace quarno
