#pragma once

#include "QuarnoTirelCore/Platform/Linux/DRMClientUsage.h"

#include <map>
#include <string>
#include <vector>

namespace quarno {

// The DRM clients of every process this user may read, from /proc/<pid>/fdinfo, each with
// the device node it was opened through. Which
// descriptors are GPU devices is kept per process between scans; a process's descriptor
// table is listed again only when the process is new, when its number of descriptors
// changed (kernels since 6.2 give the number as the fd folder's size), or in its turn of
// a slow round: every `roundLength` scans, or `countedRoundLength` where the number is
// given and the round only catches a descriptor that replaced another.
class DRMClientScanner {
public:
    static constexpr unsigned roundLength = 6;
    static constexpr unsigned countedRoundLength = 30;
    static constexpr std::size_t fdinfoLimit = 16 * 1024;

    explicit DRMClientScanner(std::string procRoot);

    std::vector<DRMClientUsage> scan();

    // Descriptors listed again in the last scan, for the cost figures.
    std::size_t tablesListed() const { return tablesListed_; }

private:
    struct Process {
        struct DeviceDescriptor {
            int fd;
            std::string node; // "renderD128", "card0"
        };
        std::vector<DeviceDescriptor> deviceDescriptors;
        long long descriptorCount = -1; // from the fd folder's size, where the kernel gives it
        bool seen = false;
    };

    void listDescriptors(int proc, int pid, Process& process);

    std::string procRoot_;
    std::map<int, Process> processes_;
    std::string buffer_;
    unsigned scans_ = 0;
    std::size_t tablesListed_ = 0;
};

} // namespace quarno
