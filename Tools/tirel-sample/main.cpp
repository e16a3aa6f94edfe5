// Headless sampler: one collector, one snapshot printed per cycle.
#include "QuarnoTirelCore/TirelCollector.h"
#include "SnapshotJson.h"
#include "SnapshotLine.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string_view>
#include <thread>

namespace {

struct Options {
    int interval = 2;
    // Left empty, the loop in main runs without end.
    std::optional<long long> count;
    bool json = false;
};

constexpr const char* usage = "usage: tirel-sample [--interval 1|2|5] [--count N] [--json]\n";

// Accepts the text only if all of it is a number that fits: "5s" stops early at the "s", and an
// empty or overflowing text sets error.
std::optional<long long> wholeNumber(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--json") {
            // An option that needs a value but comes last fails the i + 1 test and falls through
            // to the rejecting branch. When an option is repeated, the last one counts.
            options.json = true;
        } else if ((argument == "--interval" || argument == "--count") && i + 1 < argc) {
            const auto value = wholeNumber(argv[++i]);
            if (argument == "--interval") {
                if (!value || (*value != 1 && *value != 2 && *value != 5)) return std::nullopt;
                options.interval = static_cast<int>(*value);
            } else {
                if (!value || *value < 1) return std::nullopt;
                options.count = *value;
            }
        } else {
            return std::nullopt;
        }
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    const auto options = parse(argc, argv);
    if (!options) {
        std::fputs(usage, stderr);
        return 2;
    }
    auto collector = quarno::TirelCollector::create(quarno::TirelPlatform::createDefault(),
                                                    quarno::TirelHelperReadings::createDefault());
    // The schedule is kept on the steady clock, so changes to the system time do not disturb it.
    auto next = std::chrono::steady_clock::now();
    for (long long printed = 0; !options->count || printed < *options->count; ++printed) {
        if (printed > 0) {
            // Advancing the deadline, not sleeping a fixed time, keeps sampling time from adding
            // up: at interval 2, a sample taking 0.5 s leaves 1.5 s of sleep. If the deadline has
            // already passed, sleep_until returns at once.
            next += std::chrono::seconds(options->interval);
            std::this_thread::sleep_until(next);
        }
        const auto snapshot = collector->sample().get();
        // Indent -1 keeps each object on one line. The replace handler substitutes invalid UTF-8,
        // for example in a process name, where the default would throw.
        const std::string line = options->json ? quarno::snapshotJson(snapshot).dump(
                                                     -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
                                               : quarno::snapshotLine(snapshot);
        std::fputs(line.c_str(), stdout);
        std::fputc('\n', stdout);
        // Output to a pipe or file is normally block-buffered; flushing delivers each line as soon
        // as it is sampled.
        std::fflush(stdout);
    }
    return 0;
}
