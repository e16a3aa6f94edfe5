#pragma once

#include "QuarnoTirelCore/Platform/Linux/ProcessRecordParser.h"
#include "QuarnoTirelCore/Platform/TirelPlatformReadings.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace quarno {

// The process list of /proc and each process's stat and io records. Reading these two
// files for every process is most of a sampling cycle's cost, so the table keeps each
// process's descriptors open between cycles and re-reads them from offset 0 (a read
// failing with ESRCH means the process ended), keeps no descriptor for kernel threads,
// and remembers an io record it may not read. A process with one thread that was not
// running at its last reading is first asked for its schedule figures (schedstat, far
// cheaper than stat): while its time on a CPU and its count of time slices stay the same
// it has not run, so its times, name and disk counters are those of the last reading. Its
// resident size too, unless the kernel reclaimed pages meanwhile (vmstat's counters, read
// at each listing), which it does to processes that sleep: then only the size is read
// again (statm). Every `restingRefresh`-th listing reads it anyway, for the rare other
// ways (a file it maps truncated, a debugger's write). At most `descriptorBudget`
// descriptors stay open (by default half the descriptor limit, which the table raises
// towards the hard limit); processes beyond it are opened and closed on each read. A name
// the kernel cut is completed from the command line once per process start.
//
// The listing of /proc costs about as much again. While the kernel has given out no
// process id since the previous listing (loadavg's last field), no process can have
// appeared, so the previous list serves, less the processes found ended; every
// `listingRenewal`-th listing reads /proc anyway. This needs /proc to show this process's
// own pid namespace, whose ids loadavg counts.
class ProcessTable {
public:
    static constexpr std::uint32_t restingRefresh = 8;
    static constexpr std::uint32_t listingRenewal = 16;

    explicit ProcessTable(const std::string& procRoot = "/proc", std::optional<std::size_t> descriptorBudget = {});
    ~ProcessTable();
    ProcessTable(const ProcessTable&) = delete;
    ProcessTable& operator=(const ProcessTable&) = delete;

    // The ids of the processes (kernel threads left out), in directory order.
    // `vmstat`: the text of /proc/vmstat when the caller has just read it.
    std::optional<std::vector<std::int32_t>> processIds(std::optional<std::string_view> vmstat = std::nullopt);
    // Kernel threads and zombies read as processes without a task.
    ProcessReading read(std::int32_t pid);

    std::size_t openDescriptors() const { return open_; }
    // Readings answered from the schedule figures without reading stat and io, so far.
    std::uint64_t restingReadings() const { return restingReadings_; }
    // Listings answered without reading /proc, so far.
    std::uint64_t keptListings() const { return keptListings_; }

private:
    struct Entry {
        int stat = -1;
        int io = -1;
        int schedule = -1;
        int statm = -1;
        std::uint64_t inode = 0;
        std::uint32_t seen = 0;
        bool kernelThread = false;
        bool ioDenied = false;
        bool ended = false;                     // its records could not be opened any more
        std::optional<std::uint64_t> nameStart; // the start the full name was read for
        std::string fullName;
        // The last full reading found one thread, not running.
        bool resting = false;
        // Taken just before the last full reading of a resting process, with that reading.
        std::optional<ProcessRecordParser::Schedule> restingSchedule;
        ProcessReading restingReading;
    };

    void closeEntry(Entry& entry);
    void forget(Entry& entry);
    int openRecord(std::int32_t pid, const char* file);
    void keepOrClose(int& slot, int fd);
    // True at one listing in `period`, a different one for neighbouring ids.
    bool due(std::int32_t pid, std::uint32_t period) const;
    std::string programName(std::int32_t pid, Entry& entry, std::string_view shortName, std::uint64_t start);
    std::optional<ProcessDiskUsage> readDisk(std::int32_t pid, Entry& entry, std::uint64_t start);
    void noteReclaim(std::optional<std::string_view> vmstat);
    std::optional<std::int32_t> newestId();
    std::optional<std::vector<std::int32_t>> listDirectory();
    // One record through the descriptor kept in `slot`, opened and kept when there is none;
    // absent when the read fails, the slot then closed.
    std::optional<std::string_view> readKept(std::int32_t pid, int& slot, const char* file);
    // The last full reading of a process that has not run since; `schedule` is set to the
    // figures read now whenever there are any.
    std::optional<ProcessReading> restingReading(std::int32_t pid, Entry& entry,
                                                 std::optional<ProcessRecordParser::Schedule>& schedule);

    int proc_ = -1;
    int vmstat_ = -1;
    int loadavg_ = -1;
    bool ownNamespace_ = false;
    std::optional<std::int32_t> newestListed_; // the newest id given out before the last full listing
    std::uint32_t listingsKept_ = 0;           // since the last full listing
    std::vector<std::int32_t> listed_;
    std::optional<std::uint64_t> reclaimCount_;
    bool reclaimed_ = true; // pages may have been reclaimed since the previous listing
    std::unordered_map<std::int32_t, Entry> entries_;
    std::uint32_t generation_ = 0;
    std::vector<char> directoryBuffer_;
    std::string recordBuffer_;
    std::size_t budget_ = 0;
    std::size_t open_ = 0;
    std::uint64_t restingReadings_ = 0;
    std::uint64_t keptListings_ = 0;
    std::uint64_t ticksPerSecond_ = 100;
    std::uint64_t pageSize_ = 4096;
};

} // namespace quarno
