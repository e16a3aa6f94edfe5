/*
 * Parses arbitrary text as a CPU list and checks that an accepted set, printed and parsed again,
 * comes back equal.
 */
#include "FuzzRule.h"

#include "QuarnoTirelCore/Platform/Linux/CPUTopologyReader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The set written as the kernel writes a CPU list: ranges of consecutive numbers.
std::string printed(const std::set<std::uint32_t>& cpus) {
    std::string text;
    // The inner loop moves the iterator past a whole run, so this loop has no step of its own: {0,
    // 1, 2, 5} prints as "0-2,5".
    for (auto it = cpus.begin(); it != cpus.end();) {
        const auto first = *it;
        auto last = first;
        while (++it != cpus.end() && *it == last + 1) last = *it;
        if (!text.empty()) text += ',';
        text += std::to_string(first);
        if (last != first) text += "-" + std::to_string(last);
    }
    return text + "\n";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto cpus = quarno::CPUTopologyReader::parseCPUList(text);
    if (!cpus) return 0;
    // A short text can name a huge range, so the set is bounded apart from the input's length.
    FUZZ_RULE(cpus->size() <= 65536);
    FUZZ_RULE(quarno::CPUTopologyReader::parseCPUList(printed(*cpus)) == cpus);
    return 0;
}
