/*
 * Reads desktop entry files and decides whether a process belongs to one. read keeps a few keys of
 * the main group with their string escapes resolved, and arguments later splits the Exec value by
 * its own quoting, so the two layers of escaping are undone one after the other. programName
 * reduces the command to a file name, which runs compares with the names of a process. Nothing is
 * cached here; callers that match often work out the program name once and pass it in.
 */
#include "QuarnoTirel/Sections/DesktopEntry.h"

#include <QFile>
#include <QFileInfo>

namespace quarno {

namespace {

// The string escapes of desktop entry values.
QString unescaped(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case 's':
            out += QLatin1Char(' ');
            break;
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        default:
            // A doubled backslash gives one, and an unknown escape loses just its backslash, so
            // "\;" becomes ";".
            out += next;
            break;
        }
    }
    return out;
}

// Launchers whose own name says nothing about the app they start.
bool isLauncher(const QString& program) {
    static const QStringList launchers{QStringLiteral("env"), QStringLiteral("sh"), QStringLiteral("bash"),
                                       QStringLiteral("flatpak"), QStringLiteral("snap")};
    return launchers.contains(program);
}

} // namespace

std::optional<DesktopEntry> DesktopEntry::read(const QString& path, const QString& id) {
    QFile file(path);
    // Desktop files are small; a huge one is not one.
    if (file.size() > 1 << 20 || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    DesktopEntry entry;
    entry.id = id;
    entry.path = path;
    bool inMain = false;
    bool sawMain = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QLatin1Char('['))) {
            // Other groups, such as those for extra actions, can have a Name and Exec of their
            // own, which must not overwrite the main ones.
            inMain = line == QLatin1String("[Desktop Entry]");
            sawMain = sawMain || inMain;
            continue;
        }
        if (!inMain) continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Skips lines without "=" (-1) and those with an empty key (0).
        if (equals <= 0) continue;
        const QString key = line.left(equals).trimmed();
        // The split is at the first "=", so a value may contain more of them. A translated key
        // such as "Name[de]" equals none of the names below and is ignored.
        const QString value = unescaped(line.mid(equals + 1).trimmed());
        if (key == QLatin1String("Type")) entry.type = value;
        else if (key == QLatin1String("Name")) entry.name = value;
        else if (key == QLatin1String("Exec")) entry.exec = value;
        else if (key == QLatin1String("TryExec")) entry.tryExec = value;
        else if (key == QLatin1String("Icon")) entry.icon = value;
        else if (key == QLatin1String("StartupWMClass")) entry.startupWMClass = value;
        else if (key == QLatin1String("Hidden")) entry.hidden = value == QLatin1String("true");
    }
    if (!sawMain) return std::nullopt;
    return entry;
}

// Works in two passes, first into words, then over the field codes. The Exec value foo "a b" %U
// gives the words foo, a b and %U, and the last is dropped.
QStringList DesktopEntry::arguments(const QString& exec) {
    QStringList words;
    QString word;
    bool quoted = false;
    // Kept apart from the word's text so that an empty pair of quotes still counts as an argument.
    bool inWord = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                quoted = false;
            } else if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
                word += exec[++i];
            } else {
                word += c;
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = true;
            inWord = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inWord) words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // The quote was never closed, so no word boundary after it can be relied on.
    if (quoted) return {};
    if (inWord) words << word;
    QStringList out;
    for (const QString& w : words) {
        // Field codes stand for files, URLs, the icon or the name: nothing of that is passed.
        if (w.size() == 2 && w[0] == QLatin1Char('%')) {
            if (w[1] == QLatin1Char('%')) out << QStringLiteral("%");
            continue;
        }
        QString kept = w;
        // Within a longer word a doubled percent sign stands for one: "50%%" becomes "50%".
        kept.replace(QLatin1String("%%"), QLatin1String("%"));
        out << kept;
    }
    return out;
}

QString DesktopEntry::programName() const {
    // Folders are cut off, so "/usr/bin/foo --new" in Exec gives "foo". The result is empty when
    // Exec is empty or its quoting is broken.
    if (!tryExec.isEmpty()) return QFileInfo(tryExec).fileName();
    const QStringList words = arguments(exec);
    return words.isEmpty() ? QString() : QFileInfo(words.first()).fileName();
}

bool DesktopEntry::runs(const QString& executableName, const QString& processName) const {
    return runs(programName(), executableName, processName);
}

bool DesktopEntry::runs(const QString& program, const QString& executableName, const QString& processName) const {
    // Tested before the program, as it is the one way an entry started through a launcher such as
    // env or flatpak can match. Without that test below, each running shell would count as the
    // app.
    if (!startupWMClass.isEmpty() && processName.compare(startupWMClass, Qt::CaseInsensitive) == 0) return true;
    if (program.isEmpty() || isLauncher(program)) return false;
    // A known executable decides alone; the kernel's name is not consulted even when it would
    // match.
    if (!executableName.isEmpty()) return executableName == program;
    // The kernel cuts its name short, so the program is cut too: "quarno-icon-render" is compared
    // as "quarno-icon-ren".
    return processName == program.left(15);
}

} // namespace quarno
