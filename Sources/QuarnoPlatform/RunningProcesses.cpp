/*
 * Looks for a program by walking the numbered folders of /proc and comparing names byte for byte.
 * isRunning opens /proc once, and the helpers open their paths relative to that descriptor. A
 * process that ends during the walk, or that may not be read, yields an empty name and so doesn't
 * match.
 */
#include "QuarnoPlatform/RunningProcesses.h"

#include <QByteArray>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cctype>

namespace quarno::RunningProcesses {

namespace {

// Process folders have names of digits alone, which leaves out entries such as "self". The cast
// matters because isdigit is undefined for negative char values.
bool isPid(const char* name) {
    if (*name == '\0') return false;
    for (const char* c = name; *c; ++c)
        if (!std::isdigit(static_cast<unsigned char>(*c))) return false;
    return true;
}

// The first line of a small record under /proc/<pid>/, without its newline.
QByteArray readRecord(int procFd, const char* pid, const char* field) {
    const QByteArray path = QByteArray(pid) + '/' + field;
    const int fd = ::openat(procFd, path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    std::array<char, 64> buffer{};
    const ssize_t count = ::read(fd, buffer.data(), buffer.size());
    ::close(fd);
    if (count <= 0) return {};
    QByteArray text(buffer.data(), int(count));
    const qsizetype newline = text.indexOf('\n');
    return newline < 0 ? text : text.left(newline);
}

QByteArray executableName(int procFd, const char* pid) {
    const QByteArray path = QByteArray(pid) + "/exe";
    std::array<char, 4096> target{};
    // readlinkat adds no closing null, so the text is built from the count.
    const ssize_t count = ::readlinkat(procFd, path.constData(), target.data(), target.size() - 1);
    if (count <= 0) return {};
    QByteArray text(target.data(), int(count));
    // "/usr/bin/foo" gives "foo"; without a slash, -1 + 1 keeps the whole text.
    return text.mid(text.lastIndexOf('/') + 1);
}

} // namespace

bool isRunning(const QString& programName) {
    const QByteArray wanted = programName.toUtf8();
    // An empty name would equal the empty result of a failed lookup and so match unreadable
    // processes.
    if (wanted.isEmpty() || wanted.contains('/')) return false;
    const int procFd = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (procFd < 0) return false;
    // From here the DIR owns procFd, and closedir closes it; it is closed by hand just when
    // fdopendir fails.
    DIR* dir = ::fdopendir(procFd);
    if (!dir) {
        ::close(procFd);
        return false;
    }
    bool found = false;
    while (!found) {
        const dirent* entry = ::readdir(dir);
        if (!entry) break;
        if (!isPid(entry->d_name)) continue;
        // The kernel cuts longer names to 15 bytes, so they are told by the executable alone.
        found = (wanted.size() <= 15 && readRecord(procFd, entry->d_name, "comm") == wanted) ||
                executableName(procFd, entry->d_name) == wanted;
    }
    ::closedir(dir);
    return found;
}

} // namespace quarno::RunningProcesses
