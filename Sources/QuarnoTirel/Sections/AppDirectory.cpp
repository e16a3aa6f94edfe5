/*
 * Matches running processes to installed apps by comparing what /proc reports with the programs
 * that desktop entries name, and resolves the icons of those entries. iconForPid runs the whole
 * chain: process reads /proc, entryFor picks the first matching entry and icon turns its icon name
 * into an image. entryFor works on a cached list that loadEntries rebuilds, whereas find goes to
 * the disk on each call and leaves the cache alone. Data folders are searched in order, so an
 * entry in an earlier folder hides one with the same id in a later one.
 */
#include "QuarnoTirel/Sections/AppDirectory.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <set>

namespace quarno {

namespace {

// Caps the applications kept from all folders together, not the files looked at.
constexpr int maximumEntries = 5000;

// A file that cannot be opened gives an empty string, which process takes to mean that there is no
// such process. Trimming drops the newline at the end of the kernel's name.
QString readSmall(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.read(256)).trimmed();
}

} // namespace

AppDirectory::AppDirectory(QStringList dataDirs) : dataDirs_(std::move(dataDirs)) {}

QStringList AppDirectory::environmentDataDirs() {
    QStringList dirs;
    const QString home = qEnvironmentVariable("XDG_DATA_HOME");
    // An empty variable counts as unset here and below, and the default folders take its place.
    dirs << (home.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : home);
    QString system = qEnvironmentVariable("XDG_DATA_DIRS");
    if (system.isEmpty()) system = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& dir : system.split(QLatin1Char(':'), Qt::SkipEmptyParts)) dirs << dir;
    return dirs;
}

AppDirectory& AppDirectory::shared() {
    static AppDirectory directory;
    return directory;
}

std::optional<DesktopEntry> AppDirectory::find(const QString& bundleIdentifier) const {
    // An id is a file name here, never a path.
    if (bundleIdentifier.isEmpty() || bundleIdentifier.contains(QLatin1Char('/'))) return std::nullopt;
    const QString fileId = bundleIdentifier + QStringLiteral(".desktop");
    for (const QString& dir : dataDirs_) {
        const QString path = dir + QStringLiteral("/applications/") + fileId;
        // The first folder that has the file decides. If that file does not parse, the result is
        // null and later folders are not tried.
        if (QFileInfo(path).isFile()) return DesktopEntry::read(path, bundleIdentifier);
    }
    return std::nullopt;
}

void AppDirectory::loadEntries() {
    entries_.clear();
    programs_.clear();
    std::set<QString> seen;
    for (const QString& dir : dataDirs_) {
        const QString root = dir + QStringLiteral("/applications");
        QDirIterator it(root, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext() && entries_.size() < maximumEntries) {
            const QString path = it.next();
            QString id = QDir(root).relativeFilePath(path);
            // Cuts the eight characters of ".desktop": "kde/foo.desktop" becomes "kde/foo" here
            // and "kde-foo" on the next line.
            id.chop(8);
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            // The id is noted before the file is read, so a hidden or broken entry still masks its
            // namesakes in later folders.
            if (!seen.insert(id).second) continue;
            if (auto entry = DesktopEntry::read(path, id); entry && entry->isApplication()) {
                // Both lists must grow together, since entryFor uses one index for the two. The
                // program name is taken first because the next line moves the entry away.
                programs_.push_back(entry->programName());
                entries_.push_back(std::move(*entry));
            }
        }
    }
    loadedAt_ = QDateTime::currentDateTimeUtc();
}

std::optional<DesktopEntry> AppDirectory::entryFor(const Process& process) {
    // The time is invalid until the first load, so the first call fills the list.
    if (!loadedAt_.isValid() || loadedAt_.secsTo(QDateTime::currentDateTimeUtc()) > 60) loadEntries();
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].runs(programs_[i], process.executableName, process.processName)) return entries_[i];
    return std::nullopt;
}

QIcon AppDirectory::icon(const DesktopEntry& entry) const {
    const QString& name = entry.icon;
    if (name.isEmpty()) return {};
    if (QDir::isAbsolutePath(name)) return QFileInfo(name).isFile() ? QIcon(name) : QIcon();
    // A relative path is neither a file nor a plain icon name, and is refused before the name goes
    // into the folder paths below.
    if (name.contains(QLatin1Char('/'))) return {};
    if (QIcon themed = QIcon::fromTheme(name); !themed.isNull()) return themed;
    // Without a theme (offscreen, some minimal desktops) look where every theme falls back.
    static const QStringList sizes{QStringLiteral("scalable"), QStringLiteral("256x256"), QStringLiteral("128x128"),
                                   QStringLiteral("64x64"),    QStringLiteral("48x48"),   QStringLiteral("32x32")};
    for (const QString& dir : dataDirs_) {
        // Scalable icons are tried first, then bitmaps from large to small. A small icon in an
        // earlier data folder still wins over a larger one in a later folder.
        for (const QString& size : sizes) {
            for (const char* suffix : {".svg", ".png"}) {
                const QString path = dir + QStringLiteral("/icons/hicolor/") + size + QStringLiteral("/apps/") + name +
                                     QLatin1String(suffix);
                if (QFileInfo(path).isFile()) return QIcon(path);
            }
        }
        const QString pixmap = dir + QStringLiteral("/pixmaps/") + name + QStringLiteral(".png");
        if (QFileInfo(pixmap).isFile()) return QIcon(pixmap);
    }
    return {};
}

QIcon AppDirectory::iconForPid(int pid) {
    const auto running = process(pid);
    if (!running) return {};
    const auto entry = entryFor(*running);
    return entry ? icon(*entry) : QIcon();
}

std::optional<AppDirectory::Process> AppDirectory::process(int pid) {
    if (pid <= 0) return std::nullopt;
    const QString base = QStringLiteral("/proc/") + QString::number(pid);
    Process p;
    p.pid = pid;
    p.processName = readSmall(base + QStringLiteral("/comm"));
    // The kernel's name is required, the executable is not: its link may be unreadable for other
    // users' processes, and DesktopEntry::runs then falls back on the name.
    if (p.processName.isEmpty()) return std::nullopt;
    const QString target = QFile::symLinkTarget(base + QStringLiteral("/exe"));
    if (!target.isEmpty()) p.executableName = QFileInfo(target).fileName();
    return p;
}

std::vector<AppDirectory::Process> AppDirectory::processes() {
    std::vector<Process> list;
    const QStringList names = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        bool numeric = false;
        const int pid = name.toInt(&numeric);
        if (!numeric) continue;
        // A process can end between the listing and this read; it is then left out.
        if (auto p = process(pid)) list.push_back(std::move(*p));
    }
    return list;
}

} // namespace quarno
