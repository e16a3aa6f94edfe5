/*
 * Converts raw platform readings into samples, leaving out entries that lack what identifies or
 * qualifies them. Values that fail a range check become absent, while the entry around them is
 * usually kept. Volumes, disks and radios are then sorted, so their order does not depend on how
 * the platform lists them; CPU levels keep the platform's order.
 */
#include "QuarnoTirelCore/ExtendedMetricReader.h"

#include "QuarnoFoundation/NumericCast.h"

#include <algorithm>
#include <cmath>

namespace quarno::ExtendedMetricReader {
namespace {

// A level count above this empties the whole result; it is not cut down to the maximum.
constexpr int maximumLevels = 16;

// Rejects negatives before the cast, which would turn -1 into the largest 64-bit value. Zero is
// kept as a real reading.
std::optional<std::uint64_t> capacity(const std::optional<std::int64_t>& bytes) {
    if (!bytes || *bytes < 0) return std::nullopt;
    return static_cast<std::uint64_t>(*bytes);
}

// Zero and positive readings become absent, so a 0 is not shown as a signal level.
std::optional<int> decibels(const std::optional<int>& value) {
    if (!value || *value < -127 || *value > -1) return std::nullopt;
    return value;
}

// As a URL gives it: "/" for the root, else the text after the last "/".
std::string lastComponent(const std::string& path) {
    // "/mnt/data/" is trimmed to "/mnt/data" and gives "data". For "//" nothing but slashes is
    // found, npos + 1 wraps to 0 and the trimmed text is empty, which means the root.
    const auto trimmed = path.substr(0, path.find_last_not_of('/') + 1);
    if (trimmed.empty()) return path.empty() ? path : "/";
    // Without a slash, npos + 1 is again 0 and the whole text is returned.
    return trimmed.substr(trimmed.rfind('/') + 1);
}

} // namespace

std::vector<VolumeSample> volumes(TirelPlatform& platform) {
    std::vector<VolumeSample> result;
    const auto mounted = platform.mountedVolumes();
    if (!mounted) return result;
    for (const auto& volume : *mounted) {
        if (volume.hidden || volume.isLocal != true || !volume.attributesReadable) continue;
        VolumeSample sample;
        // A volume without a UUID is identified by its mount path, so its id changes if it is
        // mounted elsewhere.
        sample.id = volume.uuid.value_or(volume.path);
        sample.name = volume.name.value_or(lastComponent(volume.path));
        sample.path = volume.path;
        sample.totalBytes = capacity(volume.totalCapacity);
        sample.freeBytes = capacity(volume.availableCapacity);
        sample.usedBytes = capacity(volume.usedCapacity);
        sample.availableForImportantUsageBytes = capacity(volume.availableForImportantUsage);
        sample.isInternal = volume.isInternal;
        result.push_back(std::move(sample));
    }
    std::stable_sort(result.begin(), result.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return result;
}

// The two texts are treated differently: a missing interconnect disqualifies the device, but a
// missing location does not.
bool isPhysicalStorage(const std::optional<StorageInterconnect>& characteristics) {
    if (!characteristics) return false;
    const auto* interconnect = stringValue(characteristics->interconnect);
    if (!interconnect || *interconnect == "Virtual Interface") return false;
    const auto* location = stringValue(characteristics->location);
    return !(location && *location == "File");
}

std::optional<std::uint64_t> unsignedValue(const std::optional<PropertyValue>& value) {
    if (!value) return std::nullopt;
    // An integer is returned directly, since a detour through double would lose precision above
    // 2^53.
    if (const auto* whole = std::get_if<std::uint64_t>(&*value)) return *whole;
    const auto* real = std::get_if<double>(&*value);
    // Finiteness is tested separately because infinity equals its own truncation. 2.0 passes and
    // 2.5 does not.
    if (!real || !std::isfinite(*real) || *real < 0 || std::trunc(*real) != *real) return std::nullopt;
    return checkedUInt64(*real);
}

std::vector<DiskIOCounter> diskCounters(TirelPlatform& platform) {
    std::vector<DiskIOCounter> result;
    const auto devices = platform.blockStorageDevices();
    if (!devices) return result;
    for (const auto& device : *devices) {
        if (!isPhysicalStorage(device.characteristics) || !device.id || !device.statistics) continue;
        const auto read = unsignedValue(device.statistics->bytesRead);
        const auto written = unsignedValue(device.statistics->bytesWritten);
        // These test presence, not value, so a disk that has transferred 0 bytes is still listed.
        if (!read || !written || !device.wholeDiskName) continue;
        result.push_back({*device.id, *device.wholeDiskName, *read, *written});
    }
    std::stable_sort(result.begin(), result.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return result;
}

std::vector<WiFiSample> wifi(TirelPlatform& platform) {
    std::vector<WiFiSample> result;
    for (const auto& radio : platform.wirelessInterfaces()) {
        if (!radio.name) continue;
        WiFiSample sample;
        sample.interface = *radio.name;
        sample.powered = radio.powered;
        // A radio that is off or has no channel still yields a sample, with its name and power
        // state only.
        if (radio.powered && radio.channel) {
            sample.channel = radio.channel;
            sample.rssiDBm = decibels(radio.rssi);
            sample.noiseDBm = decibels(radio.noise);
            if (radio.transmitRate && std::isfinite(*radio.transmitRate) && *radio.transmitRate > 0)
                sample.transmitMbps = radio.transmitRate;
        }
        result.push_back(std::move(sample));
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const auto& a, const auto& b) { return a.interface < b.interface; });
    return result;
}

std::vector<CPUClusterSample> cpuTopology(TirelPlatform& platform) {
    std::vector<CPUClusterSample> result;
    const auto levels = platform.performanceLevels();
    if (!levels.count || *levels.count < 1 || *levels.count > maximumLevels) return result;
    // Bounded by both the reported count and the levels delivered: a count of 3 with two entries
    // reads two.
    for (int n = 0; n < *levels.count && n < static_cast<int>(levels.levels.size()); ++n) {
        const auto& level = levels.levels[static_cast<std::size_t>(n)];
        if (!level.name || !level.physicalCores || !level.logicalCores || *level.physicalCores < 1 ||
            *level.logicalCores < 1)
            continue;
        result.push_back({*level.name, *level.physicalCores, *level.logicalCores});
    }
    return result;
}

} // namespace quarno::ExtendedMetricReader
