/*
 * Reads battery health, process starts and TCP traffic per process. For traffic, the socket
 * listing gives inodes, cookies and counters, the owner table turns inodes into pids, describe()
 * adds each pid's start and name, and the ledger adds it all up into totals. The ledger, owner
 * table and names_ last between calls under trafficMutex_, which batteryHealth() and
 * processStart() do not need.
 */
#include "QuarnoTirelCore/Platform/Linux/LinuxHelperReadings.h"

#include "QuarnoFoundation/Utf8.h"
#include "QuarnoTirelCore/Platform/Linux/KernelFiles.h"
#include "QuarnoTirelCore/Platform/Linux/ProcessRecordParser.h"
#include "QuarnoTirelCore/Platform/Linux/SysfsBattery.h"

#include <fcntl.h>
#include <time.h>
#include <chrono>

namespace quarno {
namespace {

constexpr std::size_t statLimit = 4096;
constexpr std::size_t commandLineLimit = 4096;

// Zero and negative pids name no single process and are refused before a path is built.
std::optional<std::string> statRecord(const std::string& procRoot, std::int32_t pid) {
    if (pid <= 0) return std::nullopt;
    return KernelFiles::read(AT_FDCWD, procRoot + "/" + std::to_string(pid) + "/stat", statLimit);
}

double monotonicSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

} // namespace

std::shared_ptr<TirelHelperReadings> TirelHelperReadings::createDefault() {
    return std::make_shared<LinuxHelperReadings>();
}

LinuxHelperReadings::LinuxHelperReadings(std::string procRoot, std::string sysRoot)
    : procRoot_(std::move(procRoot)), sysRoot_(std::move(sysRoot)), owners_(procRoot_) {}

std::optional<BatteryHealthSample> LinuxHelperReadings::batteryHealth() {
    const auto battery = SysfsBattery::find(sysRoot_);
    if (!battery) return std::nullopt;
    return SysfsBattery::health(*battery, std::chrono::system_clock::time_point{});
}

// Uses names_ without locking, so the caller must hold trafficMutex_. Kernel threads and processes
// whose stat cannot be read give nothing.
std::optional<LinuxHelperReadings::Named> LinuxHelperReadings::describe(std::int32_t pid) {
    const auto text = statRecord(procRoot_, pid);
    const auto stat = text ? ProcessRecordParser::parseStat(*text) : std::nullopt;
    if (!stat || (stat->flags & ProcessRecordParser::kernelThreadFlag) != 0) return std::nullopt;
    const auto known = names_.find(pid);
    // The start has to match as well: a reused pid has another start, and its predecessor's name
    // must not be passed on.
    if (known != names_.end() && known->second.start == stat->startTicks) return known->second;
    std::string name(stat->name);
    bool complete = true;
    // A short name that fills its whole length may have been cut by the kernel, so the command
    // line is consulted for the full one.
    if (stat->name.size() == ProcessRecordParser::shortNameLength) {
        const std::string path = procRoot_ + "/" + std::to_string(pid) + "/cmdline";
        const auto commandLine = KernelFiles::readStart(AT_FDCWD, path.c_str(), commandLineLimit);
        // Right after an exec the new command line may not be set up yet: ask again next time.
        complete = commandLine && !commandLine->empty();
        if (complete) name = ProcessRecordParser::programName(stat->name, *commandLine);
    }
    Named named{stat->startTicks, Utf8::isValid(name) ? name : Utf8::repaired(name)};
    if (complete) names_[pid] = named;
    return named;
}

std::optional<std::vector<ProcessNetworkCounter>> LinuxHelperReadings::processTraffic() {
    std::lock_guard lock(trafficMutex_);
    // Notices first: a socket destroyed after the listing is reported next time, never twice.
    const auto destroyed = diagnostics_.destroyedSockets();
    const auto sockets = diagnostics_.openSockets();
    if (!sockets) return std::nullopt;

    std::vector<SocketOwnerTable::Socket> asked;
    asked.reserve(sockets->size());
    for (const auto& socket : *sockets) asked.push_back({socket.inode, socket.uid});
    // The callback lists the sockets anew when the owner table asks which are still open. A failed
    // listing is passed on as absent, since an empty set would mean that no socket is open.
    const auto owners = owners_.owners(asked, monotonicSeconds(), [this] {
        std::optional<std::unordered_set<std::uint64_t>> open;
        if (const auto again = diagnostics_.openSockets()) {
            open.emplace();
            for (const auto& socket : *again) open->insert(socket.inode);
        }
        return open;
    });

    std::map<std::int32_t, std::uint64_t> processes;
    std::map<std::int32_t, Named> described;
    // Describes a pid at most once when that succeeds. A pid that cannot be described stays out of
    // `processes`, and so the ledger gets no start for it.
    auto note = [&](std::int32_t pid) {
        if (described.count(pid)) return;
        if (auto named = describe(pid)) {
            processes[pid] = named->start;
            described.emplace(pid, std::move(*named));
        }
    };
    for (const auto& [inode, pid] : owners) note(pid);
    // Processes with earlier totals are noted too, even if none of their sockets is open now, so
    // the ledger still learns that they run and when they started.
    for (const auto& [pid, total] : ledger_.totals()) note(pid);

    std::vector<SocketTrafficLedger::Sighting> open;
    open.reserve(owners.size());
    for (const auto& socket : *sockets) {
        const auto owner = owners.find(socket.inode);
        // Inode 0 identifies no socket file, and a socket without a known owner cannot be charged
        // to a process.
        if (socket.inode != 0 && owner != owners.end())
            open.push_back({socket.inode, socket.cookie, owner->second, socket.counters});
    }
    std::vector<SocketTrafficLedger::Final> closed;
    closed.reserve(destroyed.size());
    // A destroyed socket comes with its cookie but no pid, so its last counters can only be
    // assigned through an earlier sighting with that cookie.
    for (const auto& socket : destroyed) closed.push_back({socket.cookie, socket.counters});
    ledger_.record(open, closed, processes);

    // Forgets names of processes not described in this call, so the cache does not grow as
    // processes come and go.
    for (auto it = names_.begin(); it != names_.end();)
        it = described.count(it->first) ? std::next(it) : names_.erase(it);

    std::vector<ProcessNetworkCounter> rows;
    rows.reserve(ledger_.totals().size());
    // at() throws for a pid that was not described, so after record() the ledger may hold totals
    // only for pids in `processes`.
    for (const auto& [pid, total] : ledger_.totals()) rows.push_back({pid, described.at(pid).name, total.counters});
    return rows;
}

// Kernel threads get an answer here, unlike in describe(). The record is read anew on each call.
std::optional<std::uint64_t> LinuxHelperReadings::processStart(std::int32_t pid) {
    const auto text = statRecord(procRoot_, pid);
    const auto stat = text ? ProcessRecordParser::parseStat(*text) : std::nullopt;
    if (!stat) return std::nullopt;
    return stat->startTicks;
}

} // namespace quarno
