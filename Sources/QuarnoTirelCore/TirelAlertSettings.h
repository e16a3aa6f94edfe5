#pragma once

#include <cstdint>
#include <string>

namespace quarno {

// The alert rules' switches, thresholds and durations. The member initialisers are the
// defaults; whoever reads stored values checks them and falls back to these.
struct TirelAlertSettings {
    static constexpr std::uint64_t gibibyte = 1024ull * 1024 * 1024;

    // One process above a share of one core for a time.
    bool processCPU = true;
    double cpuPercent = 90;
    double cpuSeconds = 300;

    // Memory pressure at a level ("Warning" or "Critical") or worse for a time.
    bool memoryPressure = true;
    std::string pressureLevel = "Warning";
    double pressureSeconds = 60;

    // The startup disk's free space below a share or an amount, whichever is larger.
    bool startupDisk = true;
    double diskFreePercent = 10;
    std::uint64_t diskFreeBytes = 5'000'000'000;
    double diskSeconds = 60;

    // Thermal state at a level ("Serious" or "Critical") or worse for a time.
    bool thermal = false;
    std::string thermalLevel = "Serious";
    double thermalSeconds = 60;

    // One process above a resident size (for a minute), or growing by more than an amount
    // within a time.
    bool processMemory = false;
    std::uint64_t residentBytes = 4 * gibibyte;
    std::uint64_t growthBytes = 1 * gibibyte;
    double growthSeconds = 600;
    static constexpr double residentSeconds = 60;

    // The battery below a charge while discharging, for a time (0: at once).
    bool battery = false;
    double batteryPercent = 15;
    double batterySeconds = 0;

    friend bool operator==(const TirelAlertSettings&, const TirelAlertSettings&) = default;
};

} // namespace quarno
