#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarno::TirelDashboardPanels {

// The open detail columns: the stored ids that are visible, each once, in stored order.
std::vector<std::string> selection(std::string_view stored, const std::vector<std::string>& visible);

// Opens or closes a visible module's column and returns the cleaned selection to store.
std::string toggle(std::string_view id, std::string_view stored, const std::vector<std::string>& visible);

// Width of one detail column for the available width, in points.
double panelWidth(double available);

} // namespace quarno::TirelDashboardPanels
