#pragma once

#include <optional>
#include <string>

namespace quarno {

// NVIDIA's management library, loaded at run time when it is installed (the proprietary
// driver ships it); nothing is linked at build time. Initialised on first use; a missing
// library or a failing initialisation gives no readings for the life of the object.
class NVIDIAManagementLibrary {
public:
    static constexpr const char* systemName = "libnvidia-ml.so.1";

    explicit NVIDIAManagementLibrary(std::string library = systemName);
    ~NVIDIAManagementLibrary();
    NVIDIAManagementLibrary(const NVIDIAManagementLibrary&) = delete;
    NVIDIAManagementLibrary& operator=(const NVIDIAManagementLibrary&) = delete;

    // The GPU's utilisation in percent over the library's last sample period, for the device
    // at a PCI address such as "0000:01:00.0"; absent when the library, the device or the
    // call fails.
    std::optional<double> utilization(const std::string& pciAddress);

private:
    struct Calls;
    bool load();

    std::string library_;
    void* handle_ = nullptr;
    Calls* calls_ = nullptr;
    bool tried_ = false;
    bool ready_ = false;
};

} // namespace quarno
