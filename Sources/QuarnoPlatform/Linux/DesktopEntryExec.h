#pragma once

#include <QString>

namespace quarno::DesktopEntryExec {

// One argument of an Exec key, as the desktop-entry format needs it written in the file:
// double-quoted with `"`, `` ` ``, `$` and `\` escaped, then string-escaped (so a literal
// backslash becomes four), `%` doubled, and line breaks and tabs written as escapes.
QString quotedArgument(const QString& argument);

// A value of a string key (Name=…): backslashes and line breaks escaped.
QString escapedValue(const QString& value);

} // namespace quarno::DesktopEntryExec
