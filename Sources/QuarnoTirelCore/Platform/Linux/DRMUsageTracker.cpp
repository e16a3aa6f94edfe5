/*
 * Turns cumulative per-client engine counters into a busy percentage per device. Each update
 * compares the clients with those of the previous call, sums the increases per engine over all
 * clients, and reports the busiest engine of each device. The first call only sets the baseline
 * and returns an empty map. The readings are stored at the end even when no result could be
 * computed.
 */
#include "QuarnoTirelCore/Platform/Linux/DRMUsageTracker.h"

#include <algorithm>

namespace quarno {

std::map<std::string, double> DRMUsageTracker::update(const std::vector<DRMClientUsage>& clients,
                                                      std::chrono::nanoseconds now) {
    std::map<ClientKey, DRMClientUsage> current;
    for (const auto& client : clients) {
        if (client.device.empty()) continue; // matched to no card
        // One client may be open through several descriptors (dup, fork): count it once.
        current.try_emplace({client.device, client.clientId}, client);
        // Nothing in this method removes a device, so one that was measured before is reported as
        // 0 when its clients are gone.
        if (!client.engines.empty()) measured_.insert(client.device);
    }

    std::map<std::string, double> result;
    const auto interval = previousTime_ ? now - *previousTime_ : std::chrono::nanoseconds(0);
    // After a gap of more than 60 seconds, or a clock that did not advance, this call only renews
    // the baseline.
    const bool valid = previousTime_ && interval.count() > 0 && interval <= std::chrono::seconds(60);
    if (valid) {
        struct EngineSum {
            double busy = 0;
            double total = 0; // cycles that passed, for engines that count cycles
            bool cycles = false;
            std::uint64_t capacity = 1;
        };
        std::map<std::string, std::map<std::string, EngineSum>> sums; // device → engine
        for (const auto& [key, reading] : current) {
            const auto before = previous_.find(key);
            // A new client has no earlier reading; counting its whole total would show a false
            // peak.
            if (before == previous_.end()) continue;
            // All engines are checked before any is added, so a client whose counters fell
            // contributes nothing instead of a part.
            bool wentDown = false;
            for (const auto& [name, engine] : reading.engines) {
                const auto old = before->second.engines.find(name);
                if (old == before->second.engines.end()) continue;
                if (engine.busy < old->second.busy || engine.total.value_or(0) < old->second.total.value_or(0))
                    wentDown = true;
            }
            if (wentDown) continue;
            auto& engines = sums[key.first];
            for (const auto& [name, engine] : reading.engines) {
                const auto old = before->second.engines.find(name);
                // Both readings must count in the same unit, and the check makes the dereference
                // of the old total below valid.
                if (old == before->second.engines.end() || engine.total.has_value() != old->second.total.has_value())
                    continue;
                auto& sum = engines[name];
                sum.busy += static_cast<double>(engine.busy - old->second.busy);
                if (engine.total) {
                    sum.cycles = true;
                    // Clients of one engine see the same cycles pass, so their busy cycles are
                    // summed but the largest span is taken, not the sum.
                    sum.total = std::max(sum.total, static_cast<double>(*engine.total - *old->second.total));
                }
                sum.capacity = std::max(sum.capacity, engine.capacity);
            }
        }
        const double nanoseconds = static_cast<double>(interval.count());
        for (const auto& device : measured_) {
            double busiest = 0;
            if (const auto engines = sums.find(device); engines != sums.end())
                for (const auto& [name, sum] : engines->second) {
                    if (sum.cycles && sum.total <= 0) continue;
                    const double span = sum.cycles ? sum.total : nanoseconds;
                    // An engine with 2 instances that was busy for 0.5 s in a 1 s interval gives
                    // 0.5 / (1 * 2), or 25 percent.
                    busiest = std::max(busiest, sum.busy / (span * static_cast<double>(sum.capacity)));
                }
            // Clamped because counters and clock are not read at the same instant, which can push
            // the ratio past 1.
            result[device] = std::clamp(busiest * 100.0, 0.0, 100.0);
        }
    }
    previous_ = std::move(current);
    previousTime_ = now;
    return result;
}

} // namespace quarno
