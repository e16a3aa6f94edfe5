/*
 * Turns an update error into one line on standard error: codes that are answers are dropped, and
 * the remaining causes are cleaned before they are printed with the program name, a verb and the
 * numeric code.
 */
#include "QuarnoPlatform/SoftwareUpdate/UpdateLog.h"

#include <QRegularExpression>

#include <cerrno>
#include <cstdio>

namespace quarno::UpdateLog {

namespace {

const char* verb(int code) {
    switch (code) {
    case SoftwareUpdateError::sizeMismatch:
    case SoftwareUpdateError::signatureInvalid:
    case SoftwareUpdateError::stagedBundleInvalid:
        return "refused";
    default:
        return "failed";
    }
}

} // namespace

QString cleaned(const QString& cause) {
    // Group 1 keeps the address up to its first ? or #, and the rest up to the next blank goes, so
    // "?a=1 failed" after an address leaves " failed".
    static const QRegularExpression query(QStringLiteral("(\\b[a-zA-Z][a-zA-Z0-9+.-]*://[^\\s?#]*)[?#]\\S*"));
    QString line = cause;
    line.replace(query, QStringLiteral("\\1"));
    for (QChar& c : line)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = u' ';
    // A cause of 301 characters keeps 299 and gains the ellipsis, which makes 300.
    if (line.size() > 300) line = line.left(299) + u'…';
    return line;
}

void write(const SoftwareUpdateError& error, const char* what) {
    switch (error.code) {
    case SoftwareUpdateError::noUpdate:
    case SoftwareUpdateError::cancelledByUser:
    case SoftwareUpdateError::deferredByUser:
        return; // answers, not failures
    default:
        break;
    }
    const QString cause = cleaned(error.detail.isEmpty() ? error.localizedDescription : error.detail);
    std::fprintf(stderr, "%s: update %s (%d): %s\n", program_invocation_short_name, what ? what : verb(error.code),
                 error.code, cause.toUtf8().constData());
}

} // namespace quarno::UpdateLog
