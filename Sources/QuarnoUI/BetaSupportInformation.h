#pragma once

#include "QuarnoTelemetry/MachineFacts.h"

#include <QString>

namespace quarno {

class BundleInfo;

// A plain support text naming the app, its version and build, the system and the
// architecture, for pasting into a message to the maker.
namespace BetaSupportInformation {

// Five lines without a final line break; a missing version or build reads "Unavailable".
QString text(const QString& appName, const BundleInfo& bundle, const MachineFacts& machine = MachineFacts::current());

} // namespace BetaSupportInformation

} // namespace quarno
