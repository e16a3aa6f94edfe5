// A stand-in for NVIDIA's management library with the few calls the GPU reader makes: one
// device at 0000:01:00.0, 42 % busy. QUARNO_FAKE_NVML=fail-init makes initialisation fail.

#include <cstdlib>
#include <cstring>

namespace {
int device = 1;
struct Utilization {
    unsigned int gpu;
    unsigned int memory;
};
} // namespace

extern "C" {

__attribute__((visibility("default"))) int nvmlInit_v2() {
    const char* mode = std::getenv("QUARNO_FAKE_NVML");
    return mode && std::strcmp(mode, "fail-init") == 0 ? 1 : 0;
}

__attribute__((visibility("default"))) int nvmlShutdown() { return 0; }

__attribute__((visibility("default"))) int nvmlDeviceGetHandleByPciBusId_v2(const char* busId, void** handle) {
    if (std::strcmp(busId, "0000:01:00.0") != 0) return 6; // not found
    *handle = &device;
    return 0;
}

__attribute__((visibility("default"))) int nvmlDeviceGetUtilizationRates(void* handle, Utilization* rates) {
    if (handle != &device) return 2;
    rates->gpu = 42;
    rates->memory = 7;
    return 0;
}
}
