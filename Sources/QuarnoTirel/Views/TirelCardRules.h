#pragma once

#include "QuarnoTelemetry/QuarnoEvent.h"
#include "QuarnoTirel/Shell/TirelModule.h"
#include "QuarnoTirelCore/TirelSnapshot.h"

#include <QString>

#include <optional>
#include <vector>

namespace quarno::TirelCardRules {

using Snapshot = std::optional<TirelSnapshot>;

// The headline, caption and spoken summary of a module's card. `localZone` is the label
// of the machine's time zone (the clocks caption).
QString summaryValue(TirelModule module, const Snapshot& snapshot);
QString summaryCaption(TirelModule module, const Snapshot& snapshot, const QString& localZone);
QString summaryAccessibility(TirelModule module, const Snapshot& snapshot, const QString& localZone);

// The three busiest processes: by CPU share, a missing share counting as −1, ties in the
// snapshot's order.
std::vector<ProcessSample> topProcesses(const Snapshot& snapshot);

// Physical memory not counted as used; absent without a used figure.
std::optional<std::uint64_t> memoryRemainder(const Snapshot& snapshot);

// "Fully charged", "Unavailable", "Charging" or "Not charging", tested in that order.
QString batteryStatus(const BatterySample& battery);

// The opacity of cards drawn on the overlay's see-through backdrop.
double cardOpacity(bool overlaySurface, bool reduceTransparency, double transparency);

// The usage event of opening a module's details; none for modules that send nothing.
std::optional<QuarnoEvent> detailsEvent(TirelModule module);

// The overview grid's columns for a width: one below 420, else two.
int overviewColumns(double width);

// Used space on the startup volume as df counts it (total minus free, reserved blocks not
// used), never above the total; total minus available where no free count was read.
std::optional<std::uint64_t> diskUsed(const Snapshot& snapshot);

} // namespace quarno::TirelCardRules
