#pragma once

#include "QuarnoTirel/Sections/DesktopEntry.h"

#include <QDateTime>
#include <QIcon>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quarno {

// The installed apps (desktop entries in the XDG data folders, an app's bundle identifier
// being its desktop file id without ".desktop") and the running processes under /proc.
class AppDirectory {
public:
    struct Process {
        int pid = 0;
        QString executableName; // empty when /proc/<pid>/exe is not readable
        QString processName;    // the kernel's name, at most 15 bytes
    };

    // Data folders in their order of precedence: XDG_DATA_HOME, then XDG_DATA_DIRS.
    explicit AppDirectory(QStringList dataDirs = environmentDataDirs());

    static QStringList environmentDataDirs();
    static AppDirectory& shared();

    // The first entry with this id, read afresh.
    std::optional<DesktopEntry> find(const QString& bundleIdentifier) const;
    // The application an entry of the folders runs in this process, if any. The list of
    // entries is read once and re-read after a minute.
    std::optional<DesktopEntry> entryFor(const Process& process);
    // The icon an entry names: a file, the icon theme, or the hicolor folders.
    QIcon icon(const DesktopEntry& entry) const;
    // The icon of the app a running process belongs to; null when it is none.
    QIcon iconForPid(int pid);

    static std::vector<Process> processes();
    static std::optional<Process> process(int pid);

private:
    void loadEntries();

    QStringList dataDirs_;
    std::vector<DesktopEntry> entries_;
    std::vector<QString> programs_; // of each entry, as reading Exec costs more than a match
    QDateTime loadedAt_;
};

} // namespace quarno
