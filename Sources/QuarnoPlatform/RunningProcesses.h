#pragma once

#include <QString>

namespace quarno::RunningProcesses {

// Whether a process of this user-visible program runs: its name as the kernel records it
// (at most 15 bytes) or the file name of its executable.
bool isRunning(const QString& programName);

} // namespace quarno::RunningProcesses
