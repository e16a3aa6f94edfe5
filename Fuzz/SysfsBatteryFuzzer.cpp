/*
 * Lays out a small sysfs tree from the input, lets the reader find a battery in it and checks that
 * battery's health and cycle count. Finding no battery ends the run early, and health fields that
 * are absent are not checked.
 */
#include "AttributeTree.h"
#include "FuzzRule.h"

#include "QuarnoTirelCore/Platform/Linux/SysfsBattery.h"

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

// Compares against a fixed set of characters, so the result does not depend on the locale.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

} // namespace

// Input: <root>/class/power_supply as "supply/attribute=value" lines, below a "class"
// folder that build() does not make: the described folders are linked in.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& tree = quarno::fuzz::AttributeTree::shared();
    tree.build(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string sysRoot = tree.root() + "/sys";
    std::filesystem::create_directories(sysRoot + "/class");
    // The parent folder must exist first. The link points back to the tree's own root, which also
    // contains "sys", so following folders without end would go in circles.
    std::filesystem::create_directory_symlink(tree.root(), sysRoot + "/class/power_supply");

    const auto battery = quarno::SysfsBattery::find(sysRoot);
    if (!battery) return 0;
    FUZZ_RULE(battery->starts_with(sysRoot + "/class/power_supply/"));
    // A fixed clock value keeps the result dependent on the input alone, so a failing input can be
    // replayed.
    if (const auto health = quarno::SysfsBattery::health(*battery, std::chrono::system_clock::time_point{})) {
        if (health->maximumCapacity)
            FUZZ_RULE(std::isfinite(*health->maximumCapacity) && *health->maximumCapacity >= 0 &&
                      *health->maximumCapacity <= 100);
        if (health->condition) {
            const auto& condition = *health->condition;
            FUZZ_RULE(!condition.empty() && condition.size() <= 80);
            // front and back need a non-empty string, which the rule above has established.
            FUZZ_RULE(!blank(condition.front()) && !blank(condition.back()));
        }
    }
    if (const auto cycles = quarno::SysfsBattery::cycleCount(*battery)) FUZZ_RULE(*cycles >= 0);
    return 0;
}
