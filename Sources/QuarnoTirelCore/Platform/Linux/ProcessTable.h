#pragma once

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
// and remembers an io record it may not read. At most `descriptorBudget` descriptors
// stay open; processes beyond it are opened and closed on each read. A name the kernel cut
// is completed from the command line once per process start.
class ProcessTable {
public:
    explicit ProcessTable(const std::string& procRoot = "/proc", std::optional<std::size_t> descriptorBudget = {});
    ~ProcessTable();
    ProcessTable(const ProcessTable&) = delete;
    ProcessTable& operator=(const ProcessTable&) = delete;

    // The ids of the processes (kernel threads left out), in directory order.
    std::optional<std::vector<std::int32_t>> processIds();
    // Kernel threads and zombies read as processes without a task.
    ProcessReading read(std::int32_t pid);

    std::size_t openDescriptors() const { return open_; }

private:
    struct Entry {
        int stat = -1;
        int io = -1;
        std::uint64_t inode = 0;
        std::uint32_t seen = 0;
        bool kernelThread = false;
        bool ioDenied = false;
        std::optional<std::uint64_t> nameStart; // the start the full name was read for
        std::string fullName;
    };

    void closeEntry(Entry& entry);
    int openRecord(std::int32_t pid, const char* file);
    void keepOrClose(int& slot, int fd);
    bool dueForRecheck(std::int32_t pid) const;
    std::string programName(std::int32_t pid, Entry& entry, std::string_view shortName, std::uint64_t start);
    std::optional<ProcessDiskUsage> readDisk(std::int32_t pid, Entry& entry, std::uint64_t start);

    int proc_ = -1;
    std::unordered_map<std::int32_t, Entry> entries_;
    std::uint32_t generation_ = 0;
    std::vector<char> directoryBuffer_;
    std::string recordBuffer_;
    std::size_t budget_ = 0;
    std::size_t open_ = 0;
    std::uint64_t ticksPerSecond_ = 100;
    std::uint64_t pageSize_ = 4096;
};

} // namespace quarno
