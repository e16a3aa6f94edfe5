/*
 * Collects machine facts on Linux: the system's name and version from os-release, the rest from Qt
 * and sysconf.
 */
#include "QuarnoTelemetry/MachineFacts.h"

#include <QFile>
#include <QSysInfo>

#include <unistd.h>

namespace quarno {

namespace {

constexpr qint64 maximumOsRelease = 64 * 1024;

QByteArray readOsRelease() {
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        QFile file(QString::fromLatin1(path));
        // The first file that opens wins, even if empty; the two are never merged.
        if (file.open(QIODevice::ReadOnly)) return file.read(maximumOsRelease);
    }
    return {};
}

std::uint64_t readPhysicalMemory() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    // sysconf returns -1 on failure; 0 then means unknown.
    if (pages <= 0 || pageSize <= 0) return 0;
    const auto p = static_cast<std::uint64_t>(pages);
    const auto s = static_cast<std::uint64_t>(pageSize);
    // Saturates where the product would overflow.
    return p > UINT64_MAX / s ? UINT64_MAX : p * s;
}

} // namespace

MachineFacts MachineFacts::current() {
    MachineFacts facts = fromOsRelease(readOsRelease());
    facts.architecture = QSysInfo::currentCpuArchitecture();
    facts.physicalMemory = readPhysicalMemory();
    return facts;
}

} // namespace quarno
