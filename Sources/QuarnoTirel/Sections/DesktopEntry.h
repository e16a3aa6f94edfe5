#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quarno {

// The few keys of a desktop entry's main group that finding, matching and starting an app
// need. Desktop entries are not INI files: their own escapes and list rules apply.
struct DesktopEntry {
    QString id; // the file id: the path below "applications/" with "/" as "-"
    QString path;
    QString type;
    QString name;
    QString exec;
    QString tryExec;
    QString icon;
    QString startupWMClass;
    bool hidden = false;

    // The entry's file, if it parses and has a main group.
    static std::optional<DesktopEntry> read(const QString& path, const QString& id);
    // The command line of Exec split by its quoting rules, field codes dropped. Empty when
    // the quoting is broken.
    static QStringList arguments(const QString& exec);

    bool isApplication() const { return type == QLatin1String("Application") && !hidden; }
    // The program's file name: TryExec, else the first word of Exec.
    QString programName() const;
    // Whether a process with this executable file name and kernel name (at most 15
    // bytes) runs this entry's program.
    bool runs(const QString& executableName, const QString& processName) const;
    // The same with the entry's programName() already worked out, for lists matched often.
    bool runs(const QString& program, const QString& executableName, const QString& processName) const;
};

} // namespace quarno
