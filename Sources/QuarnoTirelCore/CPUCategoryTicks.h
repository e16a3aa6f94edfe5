#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace quarno {

// Cumulative ticks of the whole host or of one processor.
struct CPUCategoryTicks {
    std::uint64_t user = 0; // user plus nice
    std::uint64_t system = 0;
    std::uint64_t idle = 0;

    struct Percentages {
        double user = 0;
        double system = 0;

        friend bool operator==(const Percentages&, const Percentages&) = default;
    };

    // Shares since the older reading; absent when a counter went down or no tick passed.
    std::optional<Percentages> percentages(const CPUCategoryTicks& since) const;

    // One user + system share per processor, in processor order. Every entry is absent
    // when the processor count differs from the previous reading.
    static std::vector<std::optional<double>> perProcessor(const std::vector<CPUCategoryTicks>& current,
                                                           const std::vector<CPUCategoryTicks>& previous);

    friend bool operator==(const CPUCategoryTicks&, const CPUCategoryTicks&) = default;
};

} // namespace quarno
