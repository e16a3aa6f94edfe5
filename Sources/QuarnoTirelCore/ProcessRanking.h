#pragma once

#include "QuarnoTirelCore/ProcessSample.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace quarno::ProcessRanking {

// The first `limit` processes in the order `before` gives, equal ones in listing order
// (as a stable sort would give them). Only those rows are copied and ordered: a view
// shows a handful of a table that may hold more than a thousand.
template <typename Before>
std::vector<ProcessSample> top(const std::vector<ProcessSample>& processes, std::size_t limit, Before before) {
    std::vector<const ProcessSample*> order;
    order.reserve(processes.size());
    for (const ProcessSample& process : processes) order.push_back(&process);
    const std::size_t count = std::min(limit, order.size());
    // The rows are one array, so their addresses are their listing order.
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(count), order.end(),
                      [&before](const ProcessSample* a, const ProcessSample* b) {
                          if (before(*a, *b)) return true;
                          if (before(*b, *a)) return false;
                          return a < b;
                      });
    std::vector<ProcessSample> result;
    result.reserve(count);
    for (std::size_t index = 0; index < count; ++index) result.push_back(*order[index]);
    return result;
}

} // namespace quarno::ProcessRanking
