/*
 * Turns the bytes of a JSON power report into one battery-health sample. The report's outer shape
 * is checked first and any mismatch ends the parse with no result. Then the battery item is looked
 * up and its two values are read independently, so a bad one is left empty without losing the
 * other.
 */
#include "QuarnoTirelCore/BatteryHealthParser.h"

#include "QuarnoTirelCore/TextFields.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace quarno::BatteryHealthParser {

namespace {

using nlohmann::json;

// "87 %" and "87%" give 87; the number must be finite and within 0...100.
std::optional<double> capacity(const json& health) {
    auto found = health.find("sppower_battery_health_maximum_capacity");
    if (found == health.end() || !found->is_string()) return std::nullopt;
    const auto& text = found->get_ref<const std::string&>();
    // The percent sign is required: a bare "87" gives no value.
    if (text.empty() || text.back() != '%') return std::nullopt;
    const std::string_view number = TextFields::trimmed(std::string_view(text).substr(0, text.size() - 1), " \t");
    double value = 0;
    const char* end = number.data() + number.size();
    // Independent of the locale, so the decimal separator is always a point. It also accepts "inf"
    // and "nan", hence the finite check, and stops early on "87x", which the end comparison
    // rejects.
    auto [stop, error] = std::from_chars(number.data(), end, value);
    if (number.empty() || error != std::errc{} || stop != end || !std::isfinite(value) || value < 0 || value > 100)
        return std::nullopt;
    return value;
}

// Unicode white space and line breaks, as UTF-8.
constexpr std::string_view spaces[] = {" ",
                                       "\t",
                                       "\n",
                                       "\v",
                                       "\f",
                                       "\r",
                                       "\xC2\x85",
                                       "\xC2\xA0",
                                       "\xE1\x9A\x80",
                                       "\xE2\x80\x80",
                                       "\xE2\x80\x81",
                                       "\xE2\x80\x82",
                                       "\xE2\x80\x83",
                                       "\xE2\x80\x84",
                                       "\xE2\x80\x85",
                                       "\xE2\x80\x86",
                                       "\xE2\x80\x87",
                                       "\xE2\x80\x88",
                                       "\xE2\x80\x89",
                                       "\xE2\x80\x8A",
                                       "\xE2\x80\xA8",
                                       "\xE2\x80\xA9",
                                       "\xE2\x80\xAF",
                                       "\xE2\x81\x9F",
                                       "\xE3\x80\x80"};

// Passes repeat until one removes nothing, since the list is tried in a fixed order: for a tab
// followed by a space, the first pass takes the tab and the second the space. Text made only of
// spaces ends up empty.
std::string_view trimmedUnicode(std::string_view text) {
    for (bool changed = true; changed;) {
        changed = false;
        for (std::string_view space : spaces) {
            if (text.starts_with(space)) {
                text.remove_prefix(space.size());
                changed = true;
            }
            if (text.ends_with(space)) {
                text.remove_suffix(space.size());
                changed = true;
            }
        }
    }
    return text;
}

// Counts the bytes that are not continuation bytes (10xxxxxx), so "é", two bytes long, counts as
// one.
std::size_t codePoints(std::string_view utf8) {
    std::size_t count = 0;
    for (char byte : utf8)
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++count;
    return count;
}

std::optional<std::string> condition(const json& health) {
    auto found = health.find("sppower_battery_health");
    if (found == health.end() || !found->is_string()) return std::nullopt;
    const std::string_view text = trimmedUnicode(found->get_ref<const std::string&>());
    const std::size_t length = codePoints(text);
    // The limit is in code points, not bytes, so accented text is not cut off sooner. Blank text
    // counts as absent.
    if (length < 1 || length > 80) return std::nullopt;
    return std::string(text);
}

} // namespace

std::optional<BatteryHealthSample> parse(std::string_view bytes, std::chrono::system_clock::time_point date) {
    // With exceptions turned off, malformed JSON comes back as a discarded value.
    const json report = json::parse(bytes, nullptr, false);
    if (report.is_discarded() || !report.is_object()) return std::nullopt;
    auto items = report.find("SPPowerDataType");
    if (items == report.end() || !items->is_array()) return std::nullopt;
    // Checked for the whole list up front, so a stray non-object rejects the report even when it
    // follows the battery item.
    for (const json& item : *items)
        if (!item.is_object()) return std::nullopt;

    for (const json& item : *items) {
        auto name = item.find("_name");
        if (name == item.end() || !name->is_string() || *name != "spbattery_information") continue;
        auto health = item.find("sppower_battery_health_info");
        // The first battery item decides: if its health block is missing, later items are not
        // tried.
        if (health == item.end() || !health->is_object()) return std::nullopt;
        BatteryHealthSample sample{capacity(*health), condition(*health), date};
        if (!sample.maximumCapacity && !sample.condition) return std::nullopt;
        return sample;
    }
    return std::nullopt;
}

} // namespace quarno::BatteryHealthParser
