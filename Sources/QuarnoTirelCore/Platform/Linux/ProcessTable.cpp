/*
 * Lists the processes of a proc directory and reads each one's name, CPU time, memory and disk
 * counters, reusing open descriptors and earlier results where it can. A cycle starts with
 * processIds, which advances generation_ and sets reclaimed_; the calls to read that follow depend
 * on both. read tries the schedule figures first and falls back to stat, the command line and io.
 * It also marks entries as ended or as kernel threads, which later listings use to drop ids. The
 * records share recordBuffer_, so a text must be used up before the next one is read.
 */
#include "QuarnoTirelCore/Platform/Linux/ProcessTable.h"

#include "QuarnoFoundation/NumericCast.h"
#include "QuarnoTirelCore/Platform/Linux/KernelFiles.h"
#include "QuarnoTirelCore/Platform/Linux/MemInfoParser.h"
#include "QuarnoTirelCore/Platform/Linux/ProcessRecordParser.h"
#include "QuarnoTirelCore/Platform/Linux/TextScan.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace quarno {
namespace {

// Kernel-thread and io-permission marks are re-checked every this many listings, so a
// pid that was reused between two listings is never hidden for long.
constexpr std::uint32_t recheckPeriod = 32;
constexpr std::size_t recordLimit = 4096;
constexpr std::size_t commandLineLimit = 4096;
constexpr std::size_t vmstatLimit = 65536;

// One getdents64 record. The name runs on past d_name[1], so a record's size is d_reclen and never
// sizeof, and only the part before d_name is copied out.
struct LinuxDirent64 {
    std::uint64_t d_ino;
    std::int64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[1];
};

// Bounds the default budget only. As that budget is half the descriptor limit, the limit asked for
// is twice this, 32,768.
constexpr std::size_t budgetCap = 16384;

// Half the soft limit, after an attempt to raise it for the whole process. With a soft limit of
// 1,024 and a hard limit of 4,096 the limit becomes 4,096 and the budget 2,048.
std::size_t defaultBudget() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 512;
    // A session's soft limit (often 1,024) would keep the records of a few hundred processes
    // only; up to the hard limit is this process's to take, as the disk map's walk does.
    const rlim_t wanted = 2 * budgetCap;
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < wanted && limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = std::min(limit.rlim_max, wanted);
        // A refused raise leaves `limit` as it was, so the budget is then half of the old limit.
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
    }
    if (limit.rlim_cur == RLIM_INFINITY) return budgetCap;
    return std::min<std::size_t>(limit.rlim_cur / 2, budgetCap);
}

// Converts whole seconds and the remainder apart, so that long times do not overflow in the
// multiplication: 12,345 ticks at 100 per second give 123 s plus 45 ticks, that is 123,450,000,000
// ns. Saturates at UINT64_MAX; `perSecond` must not be zero.
std::uint64_t nanoseconds(std::uint64_t ticks, std::uint64_t perSecond) {
    const std::uint64_t whole = TextScan::saturatingMultiply(ticks / perSecond, 1'000'000'000);
    const std::uint64_t part = (ticks % perSecond) * 1'000'000'000 / perSecond;
    return whole > UINT64_MAX - part ? UINT64_MAX : whole + part;
}

} // namespace

ProcessTable::ProcessTable(const std::string& procRoot, std::optional<std::size_t> descriptorBudget)
    : proc_(KernelFiles::openDirectoryAt(AT_FDCWD, procRoot.c_str())), directoryBuffer_(65536),
      budget_(descriptorBudget.value_or(defaultBudget())) {
    if (const long ticks = ::sysconf(_SC_CLK_TCK); ticks > 0) ticksPerSecond_ = static_cast<std::uint64_t>(ticks);
    char self[16];
    // The "self" link names the reader's pid as this proc mount counts it, so it equals getpid()
    // only when the mount shows our own namespace. readlinkat writes no terminator, hence the
    // explicit length.
    const ssize_t length = proc_ >= 0 ? ::readlinkat(proc_, "self", self, sizeof self) : -1;
    ownNamespace_ =
        length > 0 && std::string_view(self, static_cast<std::size_t>(length)) == std::to_string(::getpid());
    if (const long page = ::sysconf(_SC_PAGESIZE); page > 0) pageSize_ = static_cast<std::uint64_t>(page);
}

ProcessTable::~ProcessTable() {
    for (auto& [pid, entry] : entries_) closeEntry(entry);
    for (const int fd : {vmstat_, loadavg_})
        if (fd >= 0) ::close(fd);
    if (proc_ >= 0) ::close(proc_);
}

// Gives each closed descriptor's place back to the budget and sets its slot to -1, so a second
// call does nothing. The entry's other fields stay.
void ProcessTable::closeEntry(Entry& entry) {
    for (int* fd : {&entry.stat, &entry.io, &entry.schedule, &entry.statm})
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
            --open_;
        }
}

// The kept process ended: the id may already belong to another one.
void ProcessTable::forget(Entry& entry) {
    // nameStart and fullName may stay, since programName compares the start time before it uses
    // them.
    closeEntry(entry);
    entry.ioDenied = false;
    entry.resting = false;
    entry.restingSchedule.reset();
}

// Adding the pid spreads the work over the listings: with a period of 8, pid 16 is due at
// generation 8 and pid 17 at generation 7. The answer stays the same between two listings, because
// only processIds moves generation_.
bool ProcessTable::due(std::int32_t pid, std::uint32_t period) const {
    return (static_cast<std::uint32_t>(pid) + generation_) % period == 0;
}

void ProcessTable::noteReclaim(std::optional<std::string_view> vmstat) {
    if (!vmstat && vmstat_ < 0 && proc_ >= 0) vmstat_ = KernelFiles::openAt(proc_, "vmstat");
    const auto text = vmstat         ? vmstat
                      : vmstat_ >= 0 ? KernelFiles::readAll(vmstat_, recordBuffer_, vmstatLimit)
                                     : std::nullopt;
    const auto count = text ? MemInfoParser::parseReclaimCount(*text) : std::nullopt;
    // A missing count on either side is taken as a reclaim, so the first listing or a failed read
    // leads to sizes being read again instead of old ones being trusted.
    reclaimed_ = !count || !reclaimCount_ || *count != *reclaimCount_;
    reclaimCount_ = count;
}

// ownNamespace_ can be true only if proc_ was opened, so the open below has a valid directory.
std::optional<std::int32_t> ProcessTable::newestId() {
    if (!ownNamespace_) return std::nullopt;
    if (loadavg_ < 0) loadavg_ = KernelFiles::openAt(proc_, "loadavg");
    const auto text = loadavg_ >= 0 ? KernelFiles::readRecord(loadavg_, recordBuffer_, recordLimit) : std::nullopt;
    return text ? ProcessRecordParser::parseNewestId(*text) : std::nullopt;
}

std::optional<std::vector<std::int32_t>> ProcessTable::processIds(std::optional<std::string_view> vmstat) {
    if (proc_ < 0) return std::nullopt;
    ++generation_;
    noteReclaim(vmstat);
    // Read before the directory is walked: a process that starts during the walk then makes the
    // next number differ from the stored one and forces a new listing. Read afterwards, it could
    // hide a process the walk had missed.
    const auto newest = newestId();
    // An absent number never matches, so it leads to a full listing. After one of those, at most
    // 15 calls in a row are served from the kept list.
    if (newest && newest == newestListed_ && listingsKept_ + 1 < listingRenewal) {
        ++listingsKept_;
        ++keptListings_;
        // No process can have appeared since; those found ended are dropped.
        std::erase_if(listed_, [this](std::int32_t pid) {
            const auto found = entries_.find(pid);
            if (found == entries_.end()) return true;
            if (found->second.ended) {
                closeEntry(found->second);
                entries_.erase(found);
                return true;
            }
            // A full listing includes a new kernel thread, as its flag is known only once read has
            // seen it. The id is dropped here, but the entry stays so that listDirectory can skip
            // it.
            return found->second.kernelThread;
        });
        return listed_;
    }
    auto ids = listDirectory();
    listingsKept_ = 0;
    // After a failed listing no number is stored, so the emptied list_ is not served as a kept
    // one.
    newestListed_ = ids ? newest : std::nullopt;
    listed_ = ids.value_or(std::vector<std::int32_t>{});
    return ids;
}

std::optional<std::vector<std::int32_t>> ProcessTable::listDirectory() {
    // proc_ stays open between listings, so its position has to go back to the start.
    if (::lseek(proc_, 0, SEEK_SET) != 0) return std::nullopt;
    std::vector<std::int32_t> ids;
    ids.reserve(entries_.size() + 64);
    for (;;) {
        const long count = ::syscall(SYS_getdents64, proc_, directoryBuffer_.data(), directoryBuffer_.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return std::nullopt;
        if (count == 0) break;
        for (long offset = 0; offset < count;) {
            LinuxDirent64 header;
            std::memcpy(&header, directoryBuffer_.data() + offset, offsetof(LinuxDirent64, d_name));
            // A zero length would keep the loop on the same record for good, and one that is too
            // long would lead past the bytes read.
            if (header.d_reclen == 0 || offset + header.d_reclen > count) return std::nullopt;
            const char* name = directoryBuffer_.data() + offset + offsetof(LinuxDirent64, d_name);
            const std::size_t nameLength = ::strnlen(name, header.d_reclen - offsetof(LinuxDirent64, d_name));
            offset += header.d_reclen;
            std::int32_t pid = 0;
            const auto [end, error] = std::from_chars(name, name + nameLength, pid);
            // Only a name that is a positive decimal number throughout is a process: "self" does
            // not parse and "12ab" stops before its end.
            if (error != std::errc() || end != name + nameLength || pid <= 0 || name[0] == '0') continue;
            Entry& entry = entries_[pid];
            // A new inode under a known id is another process that got the id.
            if (entry.seen != 0 && entry.inode != header.d_ino) {
                closeEntry(entry);
                entry = Entry{};
            }
            entry.inode = header.d_ino;
            entry.seen = generation_;
            entry.ended = false;
            if (entry.kernelThread && !due(pid, recheckPeriod)) continue;
            ids.push_back(pid);
        }
    }
    // Entries this walk did not meet belong to processes that are gone. The error returns above
    // skip this step, so a walk cut short does not drop live entries.
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.seen == generation_) {
            ++it;
            continue;
        }
        closeEntry(it->second);
        it = entries_.erase(it);
    }
    return ids;
}

// Builds a path such as "1234/stat" relative to proc_. A pid takes at most 11 characters, so
// `file` and its terminator must fit in the remaining 20 bytes.
int ProcessTable::openRecord(std::int32_t pid, const char* file) {
    char path[32];
    auto [end, error] = std::to_chars(path, path + 16, pid);
    (void)error;
    *end++ = '/';
    std::strcpy(end, file);
    return KernelFiles::openAt(proc_, path);
}

// Takes over `fd`, whose record the caller has already read, so a full budget costs only a new
// open next time. `slot` must be empty, as it is overwritten.
void ProcessTable::keepOrClose(int& slot, int fd) {
    if (open_ < budget_) {
        slot = fd;
        ++open_;
    } else {
        ::close(fd);
    }
}

std::optional<std::string_view> ProcessTable::readKept(std::int32_t pid, int& slot, const char* file) {
    if (slot >= 0) {
        const auto text = KernelFiles::readRecord(slot, recordBuffer_, recordLimit);
        // There is no second try here: the next call finds the slot empty and opens the file
        // afresh.
        if (!text) {
            ::close(slot);
            slot = -1;
            --open_;
        }
        return text;
    }
    const int fd = openRecord(pid, file);
    if (fd < 0) return std::nullopt;
    const auto text = KernelFiles::readRecord(fd, recordBuffer_, recordLimit);
    if (text) keepOrClose(slot, fd);
    else ::close(fd);
    return text;
}

std::optional<ProcessReading> ProcessTable::restingReading(std::int32_t pid, Entry& entry,
                                                           std::optional<ProcessRecordParser::Schedule>& schedule) {
    if (!entry.resting) return std::nullopt;
    const auto scheduleText = readKept(pid, entry.schedule, "schedstat");
    schedule = scheduleText ? ProcessRecordParser::parseSchedule(*scheduleText) : std::nullopt;
    // An absent restingSchedule also differs, so a resting process without a stored reading gets a
    // full one.
    if (!schedule || schedule != entry.restingSchedule) return std::nullopt;
    if (reclaimed_ || due(pid, restingRefresh)) {
        const auto memoryText = readKept(pid, entry.statm, "statm");
        const auto pages = memoryText ? ProcessRecordParser::parseResidentPages(*memoryText) : std::nullopt;
        if (!pages) return std::nullopt;
        // The task is present, because read stores restingSchedule and a reading with its task
        // together. The new size goes into the stored reading, so later calls return it too.
        entry.restingReading.task->residentBytes = TextScan::saturatingMultiply(*pages, pageSize_);
    }
    ++restingReadings_;
    return entry.restingReading;
}

ProcessReading ProcessTable::read(std::int32_t pid) {
    ProcessReading reading;
    if (proc_ < 0 || pid <= 0) return reading;
    // An id without an entry is read through this temporary one, whose descriptors must be closed
    // before returning.
    Entry scratch;
    auto found = entries_.find(pid);
    Entry& entry = found != entries_.end() ? found->second : scratch;

    // Taken before stat, so that any run after it shows at the next reading.
    std::optional<ProcessRecordParser::Schedule> schedule;
    if (auto resting = restingReading(pid, entry, schedule)) return std::move(*resting);
    // Cleared up front, so that the early returns below leave no outdated resting state behind.
    entry.resting = false;
    entry.restingSchedule.reset();

    std::optional<std::string_view> text;
    if (entry.stat >= 0) {
        text = KernelFiles::readRecord(entry.stat, recordBuffer_, recordLimit);
        // forget empties the stat slot, so the next block opens the id again in this same call and
        // can read a successor at once.
        if (!text) forget(entry);
    }
    if (entry.stat < 0) {
        const int statFd = openRecord(pid, "stat");
        if (statFd < 0) {
            entry.ended = true;
            return reading;
        }
        text = KernelFiles::readRecord(statFd, recordBuffer_, recordLimit);
        if (text && &entry != &scratch) keepOrClose(entry.stat, statFd);
        else ::close(statFd);
    }
    const auto stat = text ? ProcessRecordParser::parseStat(*text) : std::nullopt;
    if (!stat) {
        closeEntry(entry); // ended, or a record we cannot read: start afresh next time
        return reading;
    }
    entry.kernelThread = (stat->flags & ProcessRecordParser::kernelThreadFlag) != 0;
    // A zombie has no task left to read, only its exit record.
    if (entry.kernelThread || stat->state == 'Z' || stat->state == 'X') {
        closeEntry(entry);
        return reading;
    }
    // The schedule figures cover the first thread only, so with more threads they could stand
    // still while another one runs.
    const bool resting = stat->threads == 1 && stat->state != 'R';
    // The name is copied before readDisk, which reads into the buffer that stat->name points to.
    reading.name = programName(pid, entry, stat->name, stat->startTicks);
    reading.task = ProcessTask{
        nanoseconds(saturatingAdd(stat->userTicks, stat->systemTicks), ticksPerSecond_),
        stat->startTicks,
        TextScan::saturatingMultiply(stat->residentPages, pageSize_),
    };
    reading.disk = readDisk(pid, entry, stat->startTicks);
    if (&entry == &scratch) {
        closeEntry(scratch);
        return reading;
    }
    // It takes two full readings before one can be saved: the first only sets `resting`, the
    // second finds the schedule figures read beforehand and stores them with its result, and the
    // third can be answered from these.
    entry.resting = resting;
    if (resting && schedule) {
        entry.restingSchedule = schedule;
        entry.restingReading = reading;
    }
    return reading;
}

std::string ProcessTable::programName(std::int32_t pid, Entry& entry, std::string_view shortName, std::uint64_t start) {
    // Only a name of exactly 15 bytes can have been cut.
    if (shortName.size() != ProcessRecordParser::shortNameLength) return std::string(shortName);
    if (entry.nameStart == start) return entry.fullName;
    std::string name(shortName);
    char path[32];
    auto [end, error] = std::to_chars(path, path + 16, pid);
    (void)error;
    std::strcpy(end, "/cmdline");
    // The first argument is all that is used; a long command line is cut.
    const auto commandLine = KernelFiles::readStart(proc_, path, commandLineLimit);
    // Right after an exec the new command line may not be set up yet: ask again next time.
    if (!commandLine || commandLine->empty()) return name;
    name = ProcessRecordParser::programName(shortName, *commandLine);
    entry.nameStart = start;
    entry.fullName = name;
    return name;
}

std::optional<ProcessDiskUsage> ProcessTable::readDisk(std::int32_t pid, Entry& entry, std::uint64_t start) {
    if (entry.ioDenied && !due(pid, recheckPeriod)) return std::nullopt;
    entry.ioDenied = false;
    int ioFd = entry.io;
    if (ioFd < 0) {
        ioFd = openRecord(pid, "io");
        if (ioFd < 0) {
            // Only a refusal is remembered; after other errors, such as a process that has ended,
            // the next reading tries again.
            entry.ioDenied = errno == EACCES || errno == EPERM;
            return std::nullopt;
        }
    }
    const auto text = KernelFiles::readRecord(ioFd, recordBuffer_, recordLimit);
    // The kernel also checks permission when io is read, so a refusal can follow a successful
    // open. errno is tested before the close below can change it.
    if (!text) entry.ioDenied = errno == EACCES || errno == EPERM;
    if (entry.io < 0) {
        if (text) keepOrClose(entry.io, ioFd);
        else ::close(ioFd);
    } else if (!text) {
        ::close(entry.io);
        entry.io = -1;
        --open_;
    }
    const auto bytes = text ? ProcessRecordParser::parseIO(*text) : std::nullopt;
    if (!bytes) return std::nullopt;
    return ProcessDiskUsage{start, bytes->read, bytes->written};
}

} // namespace quarno
