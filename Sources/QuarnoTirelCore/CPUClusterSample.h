#pragma once

#include <string>

namespace quarno {

// One CPU performance level.
struct CPUClusterSample {
    std::string name;
    int physicalCores = 0;
    int logicalCores = 0;

    friend bool operator==(const CPUClusterSample&, const CPUClusterSample&) = default;
};

} // namespace quarno
