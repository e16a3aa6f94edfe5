#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace quarno::UpdateInstaller {

// Why updates cannot replace the folder at `installPath`, or nothing: it must exist, it
// and its parent must be writable by this user, and it must not belong to the system
// (below /usr, where the package manager owns it).
std::optional<QString> installLocationProblem(const QString& installPath);

// A new empty folder beside the install folder (same file system, so the swap is one
// rename), named so that `removeLeftovers` finds it again.
std::optional<QString> makeStagingFolder(const QString& installPath);

// Removes staging folders of earlier runs, including the replaced copy of the last update.
void removeLeftovers(const QString& installPath);

// The names at the top of the install folder that the new copy does not have. The swap
// replaces the whole folder, so a folder shared with other programs (say ~/.local/bin)
// must never be swapped: anything of theirs would vanish with the old copy.
QStringList foreignEntries(const QString& installPath, const QString& stagedPath);

// Starts the helper with a clean signal mask and default signal handling: it waits until
// `processId` has exited and then starts the new version from `stagedPath` as a trial.
// Only once that confirms its start within `confirmation` does the helper swap it into
// `installPath`, where `programPath` lies; otherwise it removes it and starts
// `programPath`, the installed version, again. Why it could not start, or nothing.
std::optional<QString> startRelaunchHelper(const QString& helperPath, qint64 processId, const QString& programPath,
                                           const QString& installPath, const QString& stagedPath,
                                           std::chrono::seconds confirmation);

} // namespace quarno::UpdateInstaller
