#include "QuarnoTirelCore/Platform/Linux/GPUReader.h"

#include "QuarnoTirelCore/Platform/Linux/KernelFiles.h"
#include "QuarnoTirelCore/Platform/Linux/TextScan.h"

#include <fcntl.h>
#include <sys/sysmacros.h>

namespace quarno::GPUReader {
namespace {

bool isCard(std::string_view name) {
    return name.starts_with("card") && TextScan::unsignedNumber(name.substr(4)).has_value();
}

std::optional<std::uint64_t> deviceNumber(int folder) {
    const auto text = KernelFiles::attribute(folder, "dev");
    if (!text) return std::nullopt;
    const auto colon = text->find(':');
    if (colon == std::string::npos) return std::nullopt;
    const auto major = TextScan::unsignedNumber(std::string_view(*text).substr(0, colon));
    const auto minor = TextScan::unsignedNumber(std::string_view(*text).substr(colon + 1));
    if (!major || !minor || *major > UINT32_MAX || *minor > UINT32_MAX) return std::nullopt;
    return makedev(static_cast<unsigned>(*major), static_cast<unsigned>(*minor));
}

std::optional<std::string> driverName(int folder) {
    const auto uevent = KernelFiles::read(folder, "device/uevent", 4096);
    if (!uevent) return std::nullopt;
    std::string_view rest = *uevent;
    while (!rest.empty()) {
        const auto line = TextScan::nextLine(rest);
        if (line.starts_with("DRIVER=") && line.size() > 7) return std::string(line.substr(7));
    }
    return std::nullopt;
}

} // namespace

std::vector<GPUDevice> gpus(const std::string& root) {
    std::vector<GPUDevice> result;
    KernelFiles::Descriptor base(KernelFiles::openDirectoryAt(AT_FDCWD, root.c_str()));
    if (!base.valid()) return result;
    for (const auto& name : KernelFiles::entries(root)) {
        if (!isCard(name)) continue;
        KernelFiles::Descriptor folder(KernelFiles::openDirectoryAt(base.get(), name.c_str()));
        if (!folder.valid()) continue;
        GPUDevice gpu;
        gpu.id = deviceNumber(folder.get());
        gpu.name = KernelFiles::attribute(folder.get(), "device/product_name");
        if (!gpu.name || gpu.name->empty()) gpu.name = driverName(folder.get());
        if (const auto busy = KernelFiles::attribute(folder.get(), "device/gpu_busy_percent"))
            if (const auto value = TextScan::unsignedNumber(*busy)) gpu.utilization = *value;
        result.push_back(std::move(gpu));
    }
    return result;
}

} // namespace quarno::GPUReader
