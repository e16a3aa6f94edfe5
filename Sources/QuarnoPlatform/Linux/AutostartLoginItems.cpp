/*
 * Manages the app's start at login through an XDG autostart entry, a small .desktop file named
 * after the identifier. The user's entry takes precedence over a system-wide one of the same name,
 * and status(), registerItem() and removeEntry() all build on that rule. Nothing is cached: each
 * query reads the disk again, so changes made by desktop tools are seen. A default-constructed
 * Result means success; otherwise it carries a sentence for the user.
 */
#include "QuarnoPlatform/Linux/AutostartLoginItems.h"

#include "QuarnoPlatform/Linux/DesktopEntryExec.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

namespace quarno {

namespace {

// Bounds how much of an entry is read into memory; keys beyond this point are not seen.
constexpr qint64 maximumEntrySize = 64 * 1024;

// False when the entry's [Desktop Entry] group switches it off.
bool entryIsActive(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QList<QByteArray> lines = file.read(maximumEntrySize).split('\n');
    bool inMainGroup = false;
    for (const QByteArray& raw : lines) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            // Other groups, such as desktop actions, may use the same key names, so only keys
            // below this heading count. "Hidden=true" in another group changes nothing.
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inMainGroup || equals < 0) continue;
        const QByteArray key = line.left(equals).trimmed();
        const QByteArray value = line.mid(equals + 1).trimmed();
        // Either key alone switches the entry off; with both absent it is active.
        if (key == "Hidden" && value == "true") return false;
        if (key == "X-GNOME-Autostart-enabled" && value == "false") return false;
    }
    return true;
}

} // namespace

AutostartLoginItems::AutostartLoginItems(QString identifier, QString programPath, QString displayName,
                                         QString userConfigHome, QStringList systemConfigDirs)
    : identifier_(std::move(identifier)), programPath_(std::move(programPath)), displayName_(std::move(displayName)),
      userConfigHome_(std::move(userConfigHome)), systemConfigDirs_(std::move(systemConfigDirs)) {}

QString AutostartLoginItems::userConfigHome() {
    QString configured = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The XDG rules say to ignore relative paths. An unset variable yields an empty string, which
    // is not absolute either, so both end at ~/.config.
    if (QDir::isAbsolutePath(configured)) return configured;
    return QDir::homePath() + QStringLiteral("/.config");
}

QStringList AutostartLoginItems::systemConfigDirs() {
    QStringList dirs;
    // "/etc/xdg:conf::/opt/xdg" yields /etc/xdg and /opt/xdg. Their order is kept, as earlier
    // folders take precedence.
    for (const QString& dir : qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':', Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(dir)) dirs << dir;
    if (dirs.isEmpty()) dirs << QStringLiteral("/etc/xdg");
    return dirs;
}

bool AutostartLoginItems::isUsableIdentifier(const QString& identifier) {
    // The identifier becomes a file name. A leading dot would hide the file, and 200 characters
    // plus ".desktop" stay below the usual limit of 255 bytes. The character list below leaves out
    // '/', so the name cannot lead to another folder.
    if (identifier.isEmpty() || identifier.size() > 200 || identifier.startsWith(u'.')) return false;
    for (const QChar c : identifier) {
        const bool allowed = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                             c == u'.' || c == u'-' || c == u'_';
        if (!allowed) return false;
    }
    return true;
}

QString AutostartLoginItems::entryPath() const {
    return userConfigHome_ + QStringLiteral("/autostart/") + identifier_ + QStringLiteral(".desktop");
}

QString AutostartLoginItems::systemEntryPath() const {
    for (const QString& dir : systemConfigDirs_) {
        QString path = dir + QStringLiteral("/autostart/") + identifier_ + QStringLiteral(".desktop");
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}

QByteArray AutostartLoginItems::entryContents() const {
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\n");
    // The format is line based: a raw line break in the name would end the value and start another
    // key.
    text += QStringLiteral("Name=") + DesktopEntryExec::escapedValue(displayName_) + u'\n';
    text += QStringLiteral("Exec=") + DesktopEntryExec::quotedArgument(programPath_) + u'\n';
    text += QStringLiteral("Terminal=false\nX-GNOME-Autostart-enabled=true\n");
    return text.toUtf8();
}

LoginItemStatus AutostartLoginItems::status() const {
    if (!isUsableIdentifier(identifier_)) return LoginItemStatus::notFound;
    // The desktop reads our entry when it exists, else a system-wide one of the same name.
    QString path = entryPath();
    // The user's entry decides even when it is switched off, which is how a hidden one masks the
    // system's. Falling back whenever it is inactive would report "enabled" wrongly.
    if (!QFileInfo::exists(path)) path = systemEntryPath();
    if (path.isEmpty()) return LoginItemStatus::notRegistered;
    return entryIsActive(path) ? LoginItemStatus::enabled : LoginItemStatus::notRegistered;
}

LoginItems::Result AutostartLoginItems::registerItem() {
    if (!isUsableIdentifier(identifier_))
        return QCoreApplication::translate("AutostartLoginItems", "This app has no usable bundle identifier.");
    if (programPath_.isEmpty())
        return QCoreApplication::translate("AutostartLoginItems", "The app's program file was not found.");
    // Replaces the whole file, including a hidden entry left by removeEntry().
    return writeEntry(entryContents());
}

void AutostartLoginItems::unregisterItem(std::function<void(Result)> completion) {
    // The entry is changed right away and only the completion waits for the event loop. The lambda
    // does not capture `this`, so this object may be gone by then. An unusable identifier can have
    // no entry of ours, hence success.
    const Result result = isUsableIdentifier(identifier_) ? removeEntry() : Result{};
    QTimer::singleShot(0, QCoreApplication::instance(), [completion = std::move(completion), result] {
        if (completion) completion(result);
    });
}

LoginItems::Result AutostartLoginItems::removeEntry() const {
    // A system-wide entry would start the app anyway: shadow it with a hidden one.
    if (!systemEntryPath().isEmpty())
        return writeEntry(QByteArrayLiteral("[Desktop Entry]\nType=Application\nHidden=true\n"));
    QFile entry(entryPath());
    // An entry that does not exist counts as removed.
    if (entry.exists() && !entry.remove()) return entry.errorString();
    return {};
}

LoginItems::Result AutostartLoginItems::writeEntry(const QByteArray& contents) const {
    const QString folder = QFileInfo(entryPath()).path();
    if (!QDir().mkpath(folder))
        return QCoreApplication::translate("AutostartLoginItems", "The folder %1 could not be created.").arg(folder);
    // QSaveFile writes to a temporary file and renames it on commit(), so the desktop does not
    // read a half-written entry, and an early return leaves the previous one in place.
    QSaveFile file(entryPath());
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    if (file.write(contents) != contents.size()) return file.errorString();
    if (!file.commit()) return file.errorString();
    return {};
}

bool AutostartLoginItems::openSettings() {
    struct Settings {
        const char* program;
        QStringList arguments;
    };
    const Settings known[] = {
        {"gnome-session-properties", {}}, {"systemsettings", {QStringLiteral("kcm_autostart")}},
        {"xfce4-session-settings", {}},   {"lxqt-config-session", {}},
        {"mate-session-properties", {}},
    };
    for (const Settings& settings : known) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(settings.program));
        // Tries the tools in order and moves on when one is not installed or fails to start; false
        // means none could be opened.
        if (!program.isEmpty() && QProcess::startDetached(program, settings.arguments)) return true;
    }
    return false;
}

} // namespace quarno
