#pragma once

#include "QuarnoTirelCore/Platform/Linux/DRMClientScanner.h"
#include "QuarnoTirelCore/Platform/Linux/DRMUsageTracker.h"
#include "QuarnoTirelCore/Platform/Linux/NVIDIAManagementLibrary.h"
#include "QuarnoTirelCore/Platform/Linux/PCIIdDatabase.h"
#include "QuarnoTirelCore/Platform/TirelPlatformReadings.h"

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quarno {

// The GPUs of a drm class folder (/sys/class/drm): the card<N> entries, not their
// connectors. Id = the card's device number. Name, read once per card: the PCI ID
// database's name for its vendor, device and subsystem ids, else the device's product
// name, else its driver. Utilisation, from the best source the driver offers:
// gpu_busy_percent; for the NVIDIA driver its management library; otherwise the engine
// counters of the DRM clients in /proc, over the time since the previous reading (matched
// to the card by PCI address, or by device node for GPUs that are not PCI devices).
class GPUReader {
public:
    struct Sources {
        std::string drmRoot = "/sys/class/drm";
        std::string procRoot = "/proc";
        std::string pciIds = PCIIdDatabase::systemPath;
        std::string nvidiaLibrary = NVIDIAManagementLibrary::systemName;
    };

    GPUReader();
    explicit GPUReader(Sources sources);

    // `now` is a monotonic time; the client counters are measured against the previous call's.
    std::vector<GPUDevice> gpus(std::chrono::nanoseconds now);

    // Descriptor tables listed by the last reading (0 when no card needed the clients).
    std::size_t descriptorTablesListed() const { return clientsRead_ ? clients_.tablesListed() : 0; }

private:
    struct Card {
        std::optional<std::uint64_t> id;
        std::optional<std::string> name;
        std::string driver;
        std::string pciAddress;         // "0000:00:02.0", empty when not a PCI device
        std::vector<std::string> nodes; // its device nodes ("card1", "renderD128")
        // What its clients' `device` is matched against: the PCI address, else its folder.
        std::string clientKey;
    };

    Card readCard(const std::string& name, int folder) const;
    // Gives each client without a PCI device the key of the card that owns its node.
    void matchByNode(std::vector<DRMClientUsage>& clients) const;
    void nameNewCards(std::map<std::string, Card>& fresh, std::map<std::string, PCIIdDatabase::DeviceKey>& keys) const;

    Sources sources_;
    std::map<std::string, Card> cards_; // by folder name
    DRMClientScanner clients_;
    DRMUsageTracker usage_;
    NVIDIAManagementLibrary nvidia_;
    bool clientsRead_ = false;
};

} // namespace quarno
