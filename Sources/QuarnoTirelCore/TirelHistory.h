#pragma once

#include "QuarnoTirelCore/TirelSnapshot.h"

#include <vector>

namespace quarno {

// The last 15 minutes of snapshots for the history charts, oldest first, as slimmed copies
// without the lists only the live views show.
class TirelHistory {
public:
    // Dated window kept behind the newest sample, and the most samples kept.
    static constexpr auto window = std::chrono::seconds(900);
    static constexpr std::size_t capacity = 901;

    // Stores a slimmed copy, then drops every sample dated before the window of the new one
    // and trims the oldest beyond the capacity. The window follows the wall clock: after the
    // clock is set back only the capacity bounds the list.
    void append(const TirelSnapshot& snapshot);

    const std::vector<TirelSnapshot>& samples() const { return samples_; }

private:
    std::vector<TirelSnapshot> samples_;
};

} // namespace quarno
