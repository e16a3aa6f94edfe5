#include "QuarnoTirelCore/Platform/Linux/LinuxProcessControl.h"

#include "QuarnoTirelCore/Platform/Linux/KernelFiles.h"
#include "QuarnoTirelCore/Platform/Linux/ProcessRecordParser.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <vector>

namespace quarno {
namespace {

constexpr std::size_t recordLimit = 4096;
// Enough bytes for 512 characters of four bytes each, and one more to tell that it was cut.
constexpr std::size_t commandLineBytes = 512 * 4 + 4;

// /proc/<pid> as a folder descriptor: the files read through it belong to that one process.
KernelFiles::Descriptor processFolder(std::int32_t pid) {
    if (pid <= 0) return {};
    const std::string path = "/proc/" + std::to_string(pid);
    return KernelFiles::Descriptor(KernelFiles::openDirectoryAt(AT_FDCWD, path.c_str()));
}

bool startMatches(int folder, std::uint64_t start) {
    const auto text = KernelFiles::read(folder, "stat", recordLimit);
    const auto stat = text ? ProcessRecordParser::parseStat(*text) : std::nullopt;
    // A zombie has ended; its pid is still taken but there is nothing left to end.
    return stat && stat->startTicks == start && stat->state != 'Z' && stat->state != 'X';
}

std::optional<std::string> executable(int folder) {
    std::array<char, 4096> target{};
    const ssize_t count = ::readlinkat(folder, "exe", target.data(), target.size() - 1);
    if (count <= 0 || target[0] != '/') return std::nullopt;
    std::string path(target.data(), static_cast<std::size_t>(count));
    // The kernel marks a program file that was replaced or removed since it started.
    if (path.ends_with(" (deleted)")) return std::nullopt;
    return path;
}

// Direct system calls: glibc 2.36's declarations of these lack C linkage for C++.
int pidfdOpen(std::int32_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

int pidfdSignal(int pidfd, int signal) {
    return static_cast<int>(::syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0));
}

int signalNumber(ProcessSignal signal) { return signal == ProcessSignal::quit ? SIGTERM : SIGKILL; }

SignalOutcome outcome(int result) {
    if (result == 0) return SignalOutcome::sent;
    if (errno == ESRCH) return SignalOutcome::noSuchProcess;
    if (errno == EPERM) return SignalOutcome::notPermitted;
    return SignalOutcome::failed;
}

class LinuxProcessHandle final : public ProcessHandle {
public:
    LinuxProcessHandle(const ProcessControl& control, ProcessIdentity identity, ProcessDescription description,
                       KernelFiles::Descriptor pidfd)
        : identity_(identity), description_(std::move(description)), pidfd_(std::move(pidfd)),
          refusal_(control.refusal(identity, description_)) {}

    ProcessIdentity identity() const override { return identity_; }
    const ProcessDescription& description() const override { return description_; }

    SignalOutcome send(ProcessSignal signal) override {
        if (refusal_ != ProcessRefusal::none) return SignalOutcome::notPermitted;
        if (pidfd_.valid()) return outcome(pidfdSignal(pidfd_.get(), signalNumber(signal)));
        const auto folder = processFolder(identity_.pid);
        if (!folder.valid() || !startMatches(folder.get(), identity_.start)) return SignalOutcome::noSuchProcess;
        return outcome(::kill(identity_.pid, signalNumber(signal)));
    }

private:
    ProcessIdentity identity_;
    ProcessDescription description_;
    KernelFiles::Descriptor pidfd_;
    ProcessRefusal refusal_;
};

} // namespace

std::shared_ptr<ProcessControl> ProcessControl::createDefault() { return std::make_shared<LinuxProcessControl>(); }

LinuxProcessControl::LinuxProcessControl(bool usePidfd)
    : usePidfd_(usePidfd), ownPid_(static_cast<std::int32_t>(::getpid())), ownUid_(::getuid()) {}

std::string LinuxProcessControl::userName(std::uint32_t uid) {
    if (const auto known = userNames_.find(uid); known != userNames_.end()) return known->second;
    std::string name = std::to_string(uid);
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name &&
        found->pw_name[0] != '\0')
        name = found->pw_name;
    // A handful of users run processes on a machine; the list stays small.
    if (userNames_.size() < 256) userNames_.emplace(uid, name);
    return name;
}

std::optional<ProcessDescription> LinuxProcessControl::describe(ProcessIdentity process) {
    const auto folder = processFolder(process.pid);
    if (!folder.valid() || !startMatches(folder.get(), process.start)) return std::nullopt;
    const auto status = KernelFiles::read(folder.get(), "status", 4 * recordLimit);
    const auto uid = status ? ProcessRecordParser::parseRealUid(*status) : std::nullopt;
    if (!uid) return std::nullopt;
    ProcessDescription description;
    description.uid = *uid;
    description.userName = userName(*uid);
    if (const auto commandLine = KernelFiles::readStart(folder.get(), "cmdline", commandLineBytes))
        description.commandLine = ProcessRecordParser::commandLineText(*commandLine);
    description.executable = executable(folder.get());
    // Read last, so a process that ended meanwhile is not described with another's facts.
    if (!startMatches(folder.get(), process.start)) return std::nullopt;
    return description;
}

std::unique_ptr<ProcessHandle> LinuxProcessControl::open(ProcessIdentity process) {
    if (process.pid <= 0) return nullptr;
    KernelFiles::Descriptor pidfd;
    if (usePidfd_) {
        pidfd = KernelFiles::Descriptor(pidfdOpen(process.pid));
        if (!pidfd.valid() && errno == ESRCH) return nullptr;
        // Without pidfds (kernels before 5.3) the start is checked before kill().
        if (!pidfd.valid() && errno != ENOSYS) return nullptr;
    }
    auto description = describe(process);
    if (!description) return nullptr;
    // The pidfd was opened before the check; if its process were gone, the pid might have
    // been reused and the check made on another process. A signal 0 tells it still runs.
    if (pidfd.valid() && pidfdSignal(pidfd.get(), 0) != 0 && errno == ESRCH) return nullptr;
    return std::make_unique<LinuxProcessHandle>(*this, process, std::move(*description), std::move(pidfd));
}

} // namespace quarno
