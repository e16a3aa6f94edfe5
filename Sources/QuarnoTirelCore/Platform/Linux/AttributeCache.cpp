/*
 * Serves attribute reads from a map that holds both open descriptors and remembered failures. Each
 * read stamps its entry with the current round, and sweep drops entries with an older stamp before
 * starting the next round. So sweep has to run between cycles, after the reads it should honour.
 */
#include "QuarnoTirelCore/Platform/Linux/AttributeCache.h"

#include "QuarnoFoundation/Clock.h"
#include "QuarnoTirelCore/Platform/Linux/TextScan.h"

#include <fcntl.h>

namespace quarno {
namespace {

constexpr std::size_t attributeLimit = 4096;

} // namespace

AttributeCache::AttributeCache(double retryAfter, std::size_t capacity)
    : retryAfter_(retryAfter), capacity_(capacity) {}

void AttributeCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.round == round_) {
            ++it;
            continue;
        }
        // Entries for missing attributes hold no descriptor and were never counted in open_.
        if (it->second.fd.valid()) --open_;
        it = entries_.erase(it);
    }
    ++round_;
}

std::optional<std::string> AttributeCache::read(const std::string& path) {
    auto found = entries_.find(path);
    const double now = Clock::system().monotonic();
    if (found != entries_.end() && found->second.missingSince >= 0) {
        // Stamped even while missing, so a sweep does not erase the retry delay.
        found->second.round = round_;
        // With a retryAfter_ of 10, a failure at 100 s is answered without opening the file until
        // 110 s.
        if (now - found->second.missingSince < retryAfter_) return std::nullopt;
        entries_.erase(found);
        found = entries_.end();
    }
    if (found == entries_.end()) {
        KernelFiles::Descriptor fd(KernelFiles::openAt(AT_FDCWD, path.c_str()));
        if (!fd.valid()) {
            // Remembered failures are bounded too: at a capacity of 64, none is added once the map
            // holds 256 entries, and such a path is simply tried at each read.
            if (entries_.size() < 4 * capacity_) entries_[path] = Entry{{}, now, round_};
            return std::nullopt;
        }
        // At capacity the attribute is still read, through a descriptor that closes on return and
        // is not kept.
        if (open_ >= capacity_) {
            const auto content = KernelFiles::readRecord(fd.get(), buffer_, attributeLimit);
            if (!content) return std::nullopt;
            return std::string(TextScan::trimmed(*content));
        }
        found = entries_.emplace(path, Entry{std::move(fd), -1, round_}).first;
        ++open_;
    }
    found->second.round = round_;
    const auto content = KernelFiles::readRecord(found->second.fd.get(), buffer_, attributeLimit);
    if (!content) {
        // No failure is recorded here, so the next read tries to open the path at once.
        entries_.erase(found);
        --open_;
        return std::nullopt;
    }
    return std::string(TextScan::trimmed(*content));
}

} // namespace quarno
