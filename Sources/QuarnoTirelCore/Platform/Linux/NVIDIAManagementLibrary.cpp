/*
 * Loads the NVIDIA management library at run time, so the program also starts on machines without
 * it. The first utilization call with an address triggers the load, and its outcome holds for the
 * life of the object.
 */
#include "QuarnoTirelCore/Platform/Linux/NVIDIAManagementLibrary.h"

#include <dlfcn.h>

namespace quarno {

// The few entry points used, as the library documents them: every call returns 0 on success.
struct NVIDIAManagementLibrary::Calls {
    // The library writes into this structure, so the order and types of its fields must match the
    // library's own.
    struct Utilization {
        unsigned int gpu;
        unsigned int memory;
    };
    using Device = void*;
    int (*init)();
    int (*shutdown)();
    int (*deviceByPciBusId)(const char*, Device*);
    int (*utilizationRates)(Device, Utilization*);
};

NVIDIAManagementLibrary::NVIDIAManagementLibrary(std::string library) : library_(std::move(library)) {}

NVIDIAManagementLibrary::~NVIDIAManagementLibrary() {
    // Shutdown pairs with a successful init and must run before dlclose unmaps its code.
    if (ready_) calls_->shutdown();
    delete calls_;
    if (handle_) ::dlclose(handle_);
}

// Tries once: a missing library or entry point, or a failed init, is remembered and costs later
// calls nothing.
bool NVIDIAManagementLibrary::load() {
    if (tried_) return ready_;
    tried_ = true;
    handle_ = ::dlopen(library_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) return false;
    auto symbol = [this](const char* name) { return ::dlsym(handle_, name); };
    calls_ = new Calls{};
    calls_->init = reinterpret_cast<int (*)()>(symbol("nvmlInit_v2"));
    calls_->shutdown = reinterpret_cast<int (*)()>(symbol("nvmlShutdown"));
    calls_->deviceByPciBusId =
        reinterpret_cast<int (*)(const char*, Calls::Device*)>(symbol("nvmlDeviceGetHandleByPciBusId_v2"));
    calls_->utilizationRates =
        reinterpret_cast<int (*)(Calls::Device, Calls::Utilization*)>(symbol("nvmlDeviceGetUtilizationRates"));
    if (!calls_->init || !calls_->shutdown || !calls_->deviceByPciBusId || !calls_->utilizationRates) return false;
    ready_ = calls_->init() == 0;
    return ready_;
}

// Looks the device up by PCI address on each call and returns percent, 0 to 100; a larger value
// counts as no reading.
std::optional<double> NVIDIAManagementLibrary::utilization(const std::string& pciAddress) {
    if (pciAddress.empty() || !load()) return std::nullopt;
    Calls::Device device = nullptr;
    if (calls_->deviceByPciBusId(pciAddress.c_str(), &device) != 0 || !device) return std::nullopt;
    Calls::Utilization rates{};
    if (calls_->utilizationRates(device, &rates) != 0 || rates.gpu > 100) return std::nullopt;
    return static_cast<double>(rates.gpu);
}

} // namespace quarno
