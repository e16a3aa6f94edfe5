/*
 * Walks the process folders under procRoot_ and turns the fdinfo text of GPU descriptors into
 * usage records. The costly step, resolving every descriptor link of a process, is done by
 * listDescriptors and its result kept in processes_. Each scan then reads only the fdinfo of the
 * descriptors remembered there. The seen flags, cleared at the start and set during the walk, tell
 * which processes to forget at the end.
 */
#include "QuarnoTirelCore/Platform/Linux/DRMClientScanner.h"

#include "QuarnoTirelCore/Platform/Linux/KernelFiles.h"
#include "QuarnoTirelCore/Platform/Linux/TextScan.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarno {
namespace {

// Filters out names such as "self" or "..", and numbers that do not fit an int.
std::optional<int> numberName(const char* name) {
    const auto value = TextScan::unsignedNumber(name);
    if (!value || *value > 0x7fffffff) return std::nullopt;
    return static_cast<int>(*value);
}

// The numeric entries of a folder.
std::vector<int> numberedEntries(int folder) {
    std::vector<int> result;
    // closedir closes the descriptor its stream was made from, so the stream gets a duplicate and
    // the caller's stays open. A duplicate shares its read offset with the original, hence the
    // rewind before reading.
    const int fd = ::dup(folder);
    if (fd < 0) return result;
    DIR* stream = ::fdopendir(fd);
    if (!stream) {
        ::close(fd);
        return result;
    }
    ::rewinddir(stream);
    while (const dirent* entry = ::readdir(stream))
        if (const auto n = numberName(entry->d_name)) result.push_back(*n);
    ::closedir(stream);
    return result;
}

} // namespace

DRMClientScanner::DRMClientScanner(std::string procRoot) : procRoot_(std::move(procRoot)) {}

void DRMClientScanner::listDescriptors(int proc, int pid, Process& process) {
    ++tablesListed_;
    // Cleared before the folder is opened, so a failure leaves no stale descriptors behind.
    process.deviceDescriptors.clear();
    const std::string fdFolder = std::to_string(pid) + "/fd";
    KernelFiles::Descriptor fds(KernelFiles::openDirectoryAt(proc, fdFolder.c_str()));
    if (!fds.valid()) return; // another user's process, or gone
    char target[64];
    for (int fd : numberedEntries(fds.get())) {
        const std::string name = std::to_string(fd);
        // readlinkat adds no terminator and cuts long targets, so only the returned length is
        // used. Cutting does no harm to the prefix test below.
        const ssize_t length = ::readlinkat(fds.get(), name.c_str(), target, sizeof target - 1);
        if (length <= 0) continue;
        const std::string_view path(target, static_cast<std::size_t>(length));
        constexpr std::string_view folder = "/dev/dri/";
        // Only direct children match: "/dev/dri/renderD128" gives "renderD128", while a path in a
        // subfolder is passed over.
        if (path.starts_with(folder) && path.find('/', folder.size()) == std::string_view::npos)
            process.deviceDescriptors.push_back({fd, std::string(path.substr(folder.size()))});
    }
}

std::vector<DRMClientUsage> DRMClientScanner::scan() {
    std::vector<DRMClientUsage> clients;
    tablesListed_ = 0;
    const unsigned scan = scans_++;
    KernelFiles::Descriptor proc(KernelFiles::openDirectoryAt(AT_FDCWD, procRoot_.c_str()));
    // On this early return processes_ keeps its entries for the next scan.
    if (!proc.valid()) return clients;
    for (auto& [pid, process] : processes_) process.seen = false;

    for (int pid : numberedEntries(proc.get())) {
        const auto [entry, isNew] = processes_.try_emplace(pid);
        Process& process = entry->second;
        process.seen = true;
        struct stat info {};
        const std::string fdFolder = std::to_string(pid) + "/fd";
        const long long count =
            ::fstatat(proc.get(), fdFolder.c_str(), &info, 0) == 0 ? static_cast<long long>(info.st_size) : -1;
        // Older kernels report 0 for the folder's size: then only the slow round finds new devices.
        const bool countChanged = count > 0 && count != process.descriptorCount;
        const unsigned round = count > 0 ? countedRoundLength : roundLength;
        // The pid spreads the slow round over many scans instead of listing every table in the
        // same one. With a round of 30, pid 1234 has remainder 4 and comes up in scans 4, 34, 64
        // and so on.
        const bool inTurn = static_cast<unsigned>(pid) % round == scan % round;
        if (isNew || countChanged || inTurn) listDescriptors(proc.get(), pid, process);
        process.descriptorCount = count;

        for (auto fd = process.deviceDescriptors.begin(); fd != process.deviceDescriptors.end();) {
            const std::string path = std::to_string(pid) + "/fdinfo/" + std::to_string(fd->fd);
            KernelFiles::Descriptor fdinfo(KernelFiles::openAt(proc.get(), path.c_str()));
            if (!fdinfo.valid()) {
                fd = process.deviceDescriptors.erase(fd); // closed since, or unreadable
                continue;
            }
            // Text that cannot be read or parsed yields no record this time, but the descriptor
            // stays for the next scan.
            if (const auto text = KernelFiles::readAll(fdinfo.get(), buffer_, fdinfoLimit))
                if (auto usage = DRMClientUsage::parse(*text)) {
                    usage->node = fd->node;
                    clients.push_back(std::move(*usage));
                }
            ++fd;
        }
    }
    // If a forgotten pid shows up again it counts as new, so its table is listed at once.
    std::erase_if(processes_, [](const auto& entry) { return !entry.second.seen; });
    return clients;
}

} // namespace quarno
