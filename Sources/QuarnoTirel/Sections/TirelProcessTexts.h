#pragma once

#include "QuarnoTirelCore/Platform/ProcessControl.h"
#include "QuarnoTirelCore/ProcessSample.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quarno::TirelProcessTexts {

// A row's help and accessible description: "<name> · PID <pid>", then the user and the
// command line when the process could be described. Plain text.
QString help(const QString& name, std::int32_t pid, const std::optional<ProcessDescription>& description);
// The same as rich text for a tooltip, the process's own text escaped and its lines kept.
QString toolTip(const QString& plainHelp);

// Why Quit and Force Quit are unavailable; empty for ProcessRefusal::none.
QString refusalReason(ProcessRefusal refusal);

// The one line under a list after a signal was not delivered; empty for a sent one.
QString failure(SignalOutcome outcome, const QString& name);

QString quitTitle(const QString& name);
QString forceQuitTitle(const QString& name);

// The pids of a list whose names are not unique in it, so their rows can show the pid.
template <typename Process>
std::set<std::int32_t> sharedNames(const std::vector<Process>& processes) {
    std::map<std::string, int> counts;
    for (const Process& p : processes) ++counts[p.name];
    std::set<std::int32_t> pids;
    for (const Process& p : processes)
        if (counts[p.name] > 1) pids.insert(p.id);
    return pids;
}

} // namespace quarno::TirelProcessTexts
