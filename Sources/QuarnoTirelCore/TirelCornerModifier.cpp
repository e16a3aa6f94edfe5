/*
 * Holds the raw name, title and flag bits of each modifier in one table, which the accessors read
 * through entry() and fromRaw() searches by exact name.
 */
#include "QuarnoTirelCore/TirelCornerModifier.h"

#include "QuarnoFoundation/TranslatableText.h"

namespace quarno {

namespace {

struct Entry {
    std::string_view raw;
    std::string_view title;
    // One distinct bit per key, 0 for none. Together the four bits make 0x1E0000, the value of
    // tirelCornerRelevantMask, so a new key has to be added there as well.
    std::uint64_t mask;
};

// Indexed by the enumeration's order.
constexpr Entry entries[] = {
    {"none", QUARNO_TRANSLATABLE("TirelCornerModifier", "None"), 0},
    {"option", QUARNO_TRANSLATABLE("TirelCornerModifier", "Alt"), 0x80000},
    {"control", QUARNO_TRANSLATABLE("TirelCornerModifier", "Ctrl"), 0x40000},
    {"command", QUARNO_TRANSLATABLE("TirelCornerModifier", "Super"), 0x100000},
    {"shift", QUARNO_TRANSLATABLE("TirelCornerModifier", "Shift"), 0x20000},
};

const Entry& entry(TirelCornerModifier modifier) { return entries[static_cast<std::size_t>(modifier)]; }

} // namespace

std::string_view rawValue(TirelCornerModifier modifier) { return entry(modifier).raw; }
std::string_view title(TirelCornerModifier modifier) { return entry(modifier).title; }
std::uint64_t mask(TirelCornerModifier modifier) { return entry(modifier).mask; }

template <>
std::optional<TirelCornerModifier> fromRaw<TirelCornerModifier>(std::string_view raw) {
    for (TirelCornerModifier modifier : allTirelCornerModifiers)
        if (rawValue(modifier) == raw) return modifier;
    // Unknown text gives an empty optional, which stays distinct from the modifier none.
    return std::nullopt;
}

} // namespace quarno
