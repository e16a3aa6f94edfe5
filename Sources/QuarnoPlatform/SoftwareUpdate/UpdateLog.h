#pragma once

#include "QuarnoPlatform/SoftwareUpdate/SoftwareUpdateError.h"

namespace quarno::UpdateLog {

// One line on standard error, which the desktop session's journal keeps, for a failed,
// refused or rolled-back update: its code and cause, in English. Causes never hold the
// signing key or user data; a web address loses its query. `what` replaces the verb the
// code implies ("failed", "refused").
void write(const SoftwareUpdateError& error, const char* what = nullptr);

// The cause as it goes into the log: one line, no query, at most 300 characters.
QString cleaned(const QString& cause);

} // namespace quarno::UpdateLog
