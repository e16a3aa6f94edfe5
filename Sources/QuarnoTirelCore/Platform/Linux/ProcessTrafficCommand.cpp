/*
 * Runs ss within fixed bounds and hands its text to the parser.
 */
#include "QuarnoTirelCore/Platform/Linux/ProcessTrafficCommand.h"

#include "QuarnoTirelCore/BoundedMetricCommand.h"
#include "QuarnoTirelCore/Platform/Linux/SocketStatisticsParser.h"

namespace quarno::ProcessTrafficCommand {

std::optional<std::vector<ProcessNetworkCounter>> read() {
    // -n skips name lookups, -H drops the header and -O puts each socket on one line.
    const auto output = BoundedMetricCommand::run("/usr/bin/ss", {"-tinpHO"}, 2.0, 2 * 1024 * 1024);
    if (!output) return std::nullopt;
    return SocketStatisticsParser::parse(*output);
}

} // namespace quarno::ProcessTrafficCommand
