/*
 * Parses os-release text into a system name and a three-part version, and sorts memory sizes into
 * coarse classes. Missing or unusable values fall back to defaults, so parsing never fails.
 */
#include "QuarnoTelemetry/MachineFacts.h"

#include <QList>
#include <QStringList>

namespace quarno {

namespace {

// An os-release value: shell-like, optionally in single or double quotes.
QString unquote(QByteArray value) {
    value = value.trimmed();
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        const char quote = value.front();
        value = value.mid(1, value.size() - 2);
        if (quote == '"') {
            QByteArray plain;
            for (qsizetype i = 0; i < value.size(); ++i) {
                // A backslash yields the character after it; a last lone one is kept.
                // Single-quoted text skips this step.
                if (value[i] == '\\' && i + 1 < value.size()) ++i;
                plain += value[i];
            }
            value = plain;
        }
    }
    return QString::fromUtf8(value);
}

} // namespace

MachineFacts MachineFacts::fromOsRelease(const QByteArray& text) {
    MachineFacts facts;
    facts.osName = QStringLiteral("Linux");
    facts.osVersion = QStringLiteral("0.0.0");
    for (const QByteArray& line : text.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        // Skips blank lines and lines without a key.
        if (equals <= 0) continue;
        const QByteArray key = line.left(equals).trimmed();
        const QString value = unquote(line.mid(equals + 1));
        // An empty NAME keeps the default; if a key repeats, its last usable line wins.
        if (key == "NAME" && !value.trimmed().isEmpty()) facts.osName = value.trimmed();
        else if (key == "VERSION_ID") facts.osVersion = threePartVersion(value);
    }
    return facts;
}

QString MachineFacts::threePartVersion(const QString& versionId) {
    QStringList parts;
    for (const QString& group : versionId.split(u'.')) {
        // Nine digits at most always fit an unsigned int.
        if (parts.size() == 3 || group.isEmpty() || group.size() > 9) break;
        bool digits = true;
        for (QChar c : group) digits = digits && c >= u'0' && c <= u'9';
        if (!digits) break;
        // Passing through a number drops leading zeros: "24.04" becomes "24.4.0".
        parts.append(QString::number(group.toUInt()));
    }
    while (parts.size() < 3) parts.append(QStringLiteral("0"));
    return parts.join(u'.');
}

QString MachineFacts::memoryClass(std::uint64_t bytes) {
    // Rounds down to whole GiB, so 8.9 GiB still counts as 8 and falls in the first class.
    const std::uint64_t gib = bytes >> 30;
    if (gib < 9) return QStringLiteral("up_to_8GB");
    if (gib < 17) return QStringLiteral("up_to_16GB");
    if (gib < 33) return QStringLiteral("up_to_32GB");
    return QStringLiteral("over_32GB");
}

} // namespace quarno
