/*
 * Cleans the stored list of open columns, flips one column in it and sizes the columns; toggle()
 * builds on selection(), so its result also loses hidden and repeated ids.
 */
#include "QuarnoTirelCore/TirelDashboardPanels.h"

#include "QuarnoTirelCore/IdList.h"

#include <algorithm>
#include <cmath>

namespace quarno::TirelDashboardPanels {

namespace {
bool holds(const std::vector<std::string>& ids, std::string_view id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
} // namespace

std::vector<std::string> selection(std::string_view stored, const std::vector<std::string>& visible) {
    std::vector<std::string> open;
    for (std::string_view piece : IdList::split(stored))
        if (holds(visible, piece) && !holds(open, piece)) open.emplace_back(piece);
    return open;
}

std::string toggle(std::string_view id, std::string_view stored, const std::vector<std::string>& visible) {
    std::vector<std::string> open = selection(stored, visible);
    // A hidden id opens nothing, but the cleaned list is still returned.
    if (holds(visible, id)) {
        auto found = std::find(open.begin(), open.end(), id);
        if (found != open.end()) open.erase(found);
        else open.emplace_back(id);
    }
    return IdList::join(open);
}

double panelWidth(double available) {
    if (!std::isfinite(available) || available <= 0) return 380;
    // Two columns with a gap of 14 fit from here on: 774 gives 380 each, 800 gives 393, and 974 or
    // more stays at 480.
    if (available < 774) return available;
    return std::min((available - 14) / 2, 480.0);
}

} // namespace quarno::TirelDashboardPanels
