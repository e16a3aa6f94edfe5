/*
 * Builds one JSON object out of a snapshot and formats the dates inside it. snapshotJson assigns
 * the keys one after another into an ordered_json, which keeps insertion order, so the order of
 * the statements is the order of the output. The small helpers above it convert the nested
 * records, and list and optional carry the rules for empty and absent values. No state outlives a
 * call, and turning the result into text is left to the caller.
 */
#include "SnapshotJson.h"

#include <fmt/format.h>
#include <ctime>

namespace quarno {
namespace {

using json = nlohmann::ordered_json;

// An absent value keeps its key and becomes null, so a reader can tell a measured 0 from no
// measurement. Both branches are spelled as json because the conditional operator needs one common
// type.
template <typename T>
json optional(const std::optional<T>& value) {
    return value ? json(*value) : json(nullptr);
}

template <typename T, typename F>
json list(const std::vector<T>& items, F&& convert) {
    // Starting from an explicit array makes an empty vector come out as []; a default-constructed
    // json would be null.
    json result = json::array();
    for (const auto& item : items) result.push_back(convert(item));
    return result;
}

// Every inner pair starts with a string, which is what makes the library read the braces as an
// object and not as an array of arrays.
json process(const ProcessSample& p) {
    return {{"id", p.id},
            {"name", p.name},
            {"cpu", optional(p.cpu)},
            {"memory", p.memory},
            {"diskReadBytesPerSecond", optional(p.diskReadBytesPerSecond)},
            {"diskWriteBytesPerSecond", optional(p.diskWriteBytesPerSecond)}};
}

// An unknown isInternal becomes null, which is distinct from false.
json volume(const VolumeSample& v) {
    return {{"id", v.id},
            {"name", v.name},
            {"path", v.path},
            {"totalBytes", optional(v.totalBytes)},
            {"freeBytes", optional(v.freeBytes)},
            {"availableForImportantUsageBytes", optional(v.availableForImportantUsageBytes)},
            {"isInternal", optional(v.isInternal)},
            {"usedBytes", optional(v.usedBytes)}};
}

json battery(const BatterySample& b) {
    return {{"charge", optional(b.charge)},
            {"charging", optional(b.charging)},
            {"charged", optional(b.charged)},
            {"minutesToEmpty", optional(b.minutesToEmpty)},
            {"minutesToFull", optional(b.minutesToFull)}};
}

} // namespace

std::string isoDate(std::chrono::system_clock::time_point date) {
    using namespace std::chrono;
    // floor rounds towards the past, also for dates before 1970, where a plain cast would round
    // towards zero.
    const auto millis = floor<milliseconds>(date).time_since_epoch().count();
    // Integer division truncates towards zero, so negative values are shifted by 999 first to
    // round down. With millis = -1 this gives -1000 / 1000 = -1 second and leaves -1 + 1000 = 999
    // ms, the text 1969-12-31T23:59:59.999Z.
    const std::time_t seconds = static_cast<std::time_t>(millis >= 0 ? millis / 1000 : (millis - 999) / 1000);
    std::tm utc{};
    // gmtime_r fills the caller's struct, while gmtime would share one static buffer between
    // callers.
    gmtime_r(&seconds, &utc);
    // tm counts years from 1900 and months from 0. The last field is the rest after whole seconds,
    // within 0 to 999 because seconds was rounded down.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                       utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis - seconds * 1000LL));
}

nlohmann::ordered_json snapshotJson(const TirelSnapshot& s) {
    json j;
    j["id"] = s.id.text();
    j["date"] = isoDate(s.date);
    j["cpu"] = optional(s.cpu);
    j["memoryUsed"] = optional(s.memoryUsed);
    j["memoryTotal"] = s.memoryTotal;
    j["pressure"] = s.pressure;
    j["diskTotal"] = optional(s.diskTotal);
    j["diskAvailable"] = optional(s.diskAvailable);
    j["diskUsed"] = optional(s.diskUsed);
    j["receiveRate"] = optional(s.receiveRate);
    j["sendRate"] = optional(s.sendRate);
    j["processes"] = list(s.processes, process);
    j["volumes"] = list(s.volumes, volume);
    // The group is null as a whole when absent; once present, its four rates are written without a
    // null check.
    j["vmRates"] = s.vmRates ? json{{"pageInBytesPerSecond", s.vmRates->pageInBytesPerSecond},
                                    {"pageOutBytesPerSecond", s.vmRates->pageOutBytesPerSecond},
                                    {"swapInBytesPerSecond", s.vmRates->swapInBytesPerSecond},
                                    {"swapOutBytesPerSecond", s.vmRates->swapOutBytesPerSecond}}
                             : json(nullptr);
    // The explicit return type is required: a lambda cannot deduce one from a braced list.
    j["diskIO"] = list(s.diskIO, [](const DiskIOSample& d) -> json {
        return {{"id", d.id},
                {"name", d.name},
                {"readBytesPerSecond", optional(d.readBytesPerSecond)},
                {"writeBytesPerSecond", optional(d.writeBytesPerSecond)}};
    });
    j["wifi"] = list(s.wifi, [](const WiFiSample& w) -> json {
        return {{"interface", w.interface},       {"powered", w.powered},
                {"rssiDBm", optional(w.rssiDBm)}, {"noiseDBm", optional(w.noiseDBm)},
                {"channel", optional(w.channel)}, {"transmitMbps", optional(w.transmitMbps)}};
    });
    j["cpuTopology"] = list(s.cpuTopology, [](const CPUClusterSample& c) -> json {
        return {{"name", c.name}, {"physicalCores", c.physicalCores}, {"logicalCores", c.logicalCores}};
    });
    j["cpuUser"] = optional(s.cpuUser);
    j["cpuSystem"] = optional(s.cpuSystem);
    // An unread core stays in the array as null, so the positions of the others do not shift: 0.5,
    // absent, 0.2 gives [0.5,null,0.2].
    j["cpuPerCore"] = list(s.cpuPerCore, [](const std::optional<double>& v) { return optional(v); });
    j["loadAverages"] = optional(s.loadAverages);
    j["uptime"] = optional(s.uptime);
    j["memoryActive"] = optional(s.memoryActive);
    j["memoryWired"] = optional(s.memoryWired);
    j["memoryCompressed"] = optional(s.memoryCompressed);
    j["memoryFree"] = optional(s.memoryFree);
    j["swapUsed"] = optional(s.swapUsed);
    j["swapTotal"] = optional(s.swapTotal);
    j["networkInterfaces"] = s.networkInterfaces;
    j["networkAddresses"] = list(s.networkAddresses, [](const NetworkAddress& a) -> json {
        return {{"id", a.id()}, {"interface", a.interface}, {"family", a.family}, {"address", a.address}};
    });
    j["battery"] = s.battery ? battery(*s.battery) : json(nullptr);
    j["batteryCycleCount"] = optional(s.batteryCycleCount);
    j["batteryHealth"] = s.batteryHealth ? json{{"maximumCapacity", optional(s.batteryHealth->maximumCapacity)},
                                                {"condition", optional(s.batteryHealth->condition)},
                                                {"sampledAt", isoDate(s.batteryHealth->sampledAt)}}
                                         : json(nullptr);
    // Null means there is no per-process list at all, and [] means there is one with no entries.
    j["processNetwork"] =
        s.processNetwork
            ? list(
                  *s.processNetwork,
                  [](const ProcessNetworkSample& p) -> json {
                      return {{"id", p.id}, {"name", p.name}, {"receiveRate", p.receiveRate}, {"sendRate", p.sendRate}};
                  })
            : json(nullptr);
    j["processNetworkSampledAt"] =
        s.processNetworkSampledAt ? json(isoDate(*s.processNetworkSampledAt)) : json(nullptr);
    j["gpus"] = list(s.gpus, [](const GPUSample& g) -> json {
        return {{"id", g.id}, {"name", g.name}, {"utilization", optional(g.utilization)}};
    });
    // Created as an object so that an empty map gives {} and not null.
    json utilizations = json::object();
    // JSON keys are text, so a numeric id such as 3 becomes "3".
    for (const auto& [id, value] : s.gpuUtilizations) utilizations[std::to_string(id)] = value;
    j["gpuUtilizations"] = std::move(utilizations);
    j["powerSource"] = s.powerSource;
    j["thermalState"] = s.thermalState;
    j["lowPowerMode"] = optional(s.lowPowerMode);
    j["receivedSinceLaunch"] = optional(s.receivedSinceLaunch);
    j["sentSinceLaunch"] = optional(s.sentSinceLaunch);
    return j;
}

} // namespace quarno
