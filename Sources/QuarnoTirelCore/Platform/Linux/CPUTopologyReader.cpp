/*
 * Works out CPU performance levels by trying sources in order: the hybrid core and atom lists,
 * then per-CPU capacities, then a single group named by the model. Each source is consulted only
 * if the ones before it produced no group. Groups hold logical CPUs, and level turns each into a
 * pair of physical and logical counts. LevelsCache wraps the whole computation and keys it on the
 * text of the online list.
 */
#include "QuarnoTirelCore/Platform/Linux/CPUTopologyReader.h"

#include "QuarnoFoundation/Utf8.h"
#include "QuarnoTirelCore/Platform/Linux/KernelFiles.h"
#include "QuarnoTirelCore/Platform/Linux/TextScan.h"

#include <fcntl.h>
#include <map>
#include <utility>
#include <vector>

namespace quarno::CPUTopologyReader {
namespace {

// Bounds the work of expanding a range: without it "0-4000000000" would fill the set with billions
// of entries.
constexpr std::uint32_t largestCPU = 65535;

struct Group {
    std::string name;
    std::set<std::uint32_t> cpus;
};

std::optional<std::uint64_t> cpuNumber(const Paths& paths, std::uint32_t cpu, const char* file) {
    const auto text =
        KernelFiles::attribute(AT_FDCWD, paths.devices + "/system/cpu/cpu" + std::to_string(cpu) + "/" + file);
    return text ? TextScan::unsignedNumber(*text) : std::nullopt;
}

// Takes the first matching line with a non-empty value. Utf8::repaired is applied because the text
// comes straight from the kernel's file.
std::optional<std::string> modelName(const Paths& paths) {
    const auto info = KernelFiles::read(AT_FDCWD, paths.cpuInfo, 1 << 20);
    if (!info) return std::nullopt;
    std::string_view rest = *info;
    while (!rest.empty()) {
        const auto line = TextScan::nextLine(rest);
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const auto key = TextScan::trimmed(line.substr(0, colon));
        const auto value = TextScan::trimmed(line.substr(colon + 1));
        if ((key == "model name" || key == "Model") && !value.empty()) return Utf8::repaired(value);
    }
    return std::nullopt;
}

// Zero, or a count too large for an int, becomes absent.
std::optional<int> positive(std::size_t count) {
    if (count < 1 || count > INT32_MAX) return std::nullopt;
    return static_cast<int>(count);
}

// Threads of one core share a pair, so CPUs 0 and 1 that both report package 0 and core 0 give one
// physical core and two logical CPUs. A missing package counts as 0; a missing core id falls back
// to the CPU's own number.
PerformanceLevel level(const Paths& paths, const Group& group) {
    std::set<std::pair<std::uint64_t, std::uint64_t>> cores;
    for (auto cpu : group.cpus) {
        const auto package = cpuNumber(paths, cpu, "topology/physical_package_id");
        const auto core = cpuNumber(paths, cpu, "topology/core_id");
        cores.emplace(package.value_or(0), core.value_or(cpu));
    }
    return {group.name, positive(cores.size()), positive(group.cpus.size())};
}

} // namespace

// Blank text gives an empty set, not an absent one, so callers check for both. For "0-3,8" the
// first piece adds 0 to 3 and the second, having no dash, uses 8 as both ends. One bad piece
// rejects the whole list.
std::optional<std::set<std::uint32_t>> parseCPUList(std::string_view text) {
    std::set<std::uint32_t> cpus;
    text = TextScan::trimmed(text);
    while (!text.empty()) {
        const auto comma = text.find(',');
        const auto piece = text.substr(0, comma);
        text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
        const auto dash = piece.find('-');
        const auto first = TextScan::unsignedNumber(piece.substr(0, dash));
        const auto last = dash == std::string_view::npos ? first : TextScan::unsignedNumber(piece.substr(dash + 1));
        if (!first || !last || *first > *last || *last > largestCPU) return std::nullopt;
        for (auto cpu = *first; cpu <= *last; ++cpu) cpus.insert(static_cast<std::uint32_t>(cpu));
    }
    return cpus;
}

PerformanceLevels levels(const Paths& paths) {
    PerformanceLevels result;
    const auto onlineText = KernelFiles::attribute(AT_FDCWD, paths.devices + "/system/cpu/online");
    const auto online = onlineText ? parseCPUList(*onlineText) : std::nullopt;
    if (!online || online->empty()) return result;

    std::vector<Group> groups;
    const auto hybrid = [&](const char* device, const char* name) {
        const auto text = KernelFiles::attribute(AT_FDCWD, paths.devices + "/" + device + "/cpus");
        const auto cpus = text ? parseCPUList(*text) : std::nullopt;
        if (!cpus || cpus->empty()) return;
        Group group{name, {}};
        // Offline CPUs are left out, and a group with none online is not added at all.
        for (auto cpu : *cpus)
            if (online->contains(cpu)) group.cpus.insert(cpu);
        if (!group.cpus.empty()) groups.push_back(std::move(group));
    };
    hybrid("cpu_core", "Performance");
    hybrid("cpu_atom", "Efficiency");

    if (groups.empty()) {
        // Sorted from highest capacity down, so the first entry is the performance group.
        std::map<std::uint64_t, std::set<std::uint32_t>, std::greater<>> byCapacity;
        for (auto cpu : *online)
            if (const auto capacity = cpuNumber(paths, cpu, "cpu_capacity")) byCapacity[*capacity].insert(cpu);
        // A single capacity means a uniform CPU, which is left to the model name below. With
        // capacities 1024, 871 and 446, the CPUs at 1024 form one group and those at 871 and 446
        // share the other. A CPU without a readable capacity joins neither.
        if (byCapacity.size() > 1 && byCapacity.size() <= online->size()) {
            Group performance{"Performance", byCapacity.begin()->second};
            Group efficiency{"Efficiency", {}};
            for (auto it = std::next(byCapacity.begin()); it != byCapacity.end(); ++it)
                efficiency.cpus.insert(it->second.begin(), it->second.end());
            groups = {std::move(performance), std::move(efficiency)};
        }
    }
    if (groups.empty()) {
        const auto model = modelName(paths);
        // With no model name the level stays unnamed and only its logical count is given.
        if (!model) {
            result.count = 1;
            result.levels.push_back({std::nullopt, std::nullopt, positive(online->size())});
            return result;
        }
        groups.push_back({*model, *online});
    }
    result.count = positive(groups.size());
    for (const auto& group : groups) result.levels.push_back(level(paths, group));
    return result;
}

PerformanceLevels LevelsCache::levels() {
    const auto online = KernelFiles::attribute(AT_FDCWD, paths_.devices + "/system/cpu/online");
    if (!online) {
        // Forgetting the text makes the next successful read compute the levels again.
        online_.reset();
        return {};
    }
    // An empty online_ differs from any text, so the first call always computes.
    if (online != online_) {
        // Qualified because the plain name would find this member function.
        levels_ = CPUTopologyReader::levels(paths_);
        online_ = online;
    }
    return levels_;
}

} // namespace quarno::CPUTopologyReader
