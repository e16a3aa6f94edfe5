/*
 * Turns text into what an Exec or string key holds in the file, in two passes: quoting for Exec
 * first, string escaping last.
 */
#include "QuarnoPlatform/Linux/DesktopEntryExec.h"

namespace quarno::DesktopEntryExec {

QString quotedArgument(const QString& argument) {
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
        if (c == u'%') quoted += u'%';
        quoted += c;
    }
    quoted += u'"';
    // Escaping runs last so that it also doubles the backslashes added above: a$b is "a\$b" here
    // and "a\\$b" in the file.
    return escapedValue(quoted);
}

QString escapedValue(const QString& value) {
    QString escaped;
    escaped.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'\\':
            escaped += QStringLiteral("\\\\");
            break;
        case u'\n':
            escaped += QStringLiteral("\\n");
            break;
        case u'\t':
            escaped += QStringLiteral("\\t");
            break;
        case u'\r':
            escaped += QStringLiteral("\\r");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace quarno::DesktopEntryExec
