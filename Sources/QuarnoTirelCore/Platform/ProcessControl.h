#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace quarno {

// A process as a sampled row names it: its id and its start stamp (ProcessTask::start).
// A pid alone may already belong to another program.
struct ProcessIdentity {
    std::int32_t pid = 0;
    std::uint64_t start = 0;

    friend auto operator<=>(const ProcessIdentity&, const ProcessIdentity&) = default;
};

// Who runs a process and with what.
struct ProcessDescription {
    std::uint32_t uid = 0;                 // the real user
    std::string userName;                  // the account name, else the uid in decimal
    std::string commandLine;               // one line, at most 512 characters; empty when there is none
    std::optional<std::string> executable; // the program file, when this user may see it

    friend bool operator==(const ProcessDescription&, const ProcessDescription&) = default;
};

enum class ProcessSignal { quit, forceQuit }; // SIGTERM, SIGKILL

enum class SignalOutcome { sent, noSuchProcess, notPermitted, failed };

// Why the app will not end a process.
enum class ProcessRefusal { none, ended, otherUser, self };

// One opened process. It keeps referring to that process: once the process ends, its
// pid may go to another program, which a signal through the handle never reaches.
class ProcessHandle {
public:
    virtual ~ProcessHandle() = default;
    virtual ProcessIdentity identity() const = 0;
    virtual const ProcessDescription& description() const = 0;
    // Processes of other users and the app itself are never signalled (notPermitted).
    virtual SignalOutcome send(ProcessSignal signal) = 0;
};

// Describing and ending the user's own processes. Main thread; every call is a few small
// reads of /proc and never blocks on the process itself.
class ProcessControl {
public:
    static std::shared_ptr<ProcessControl> createDefault();

    virtual ~ProcessControl() = default;

    virtual std::int32_t ownPid() const = 0;
    virtual std::uint32_t ownUid() const = 0;
    // Absent when the process ended or its pid now belongs to another start.
    virtual std::optional<ProcessDescription> describe(ProcessIdentity process) = 0;
    // Null when the process ended or its pid now belongs to another start.
    virtual std::unique_ptr<ProcessHandle> open(ProcessIdentity process) = 0;

    // Whether the app may end a process described so (absent: it could not be read).
    ProcessRefusal refusal(ProcessIdentity process, const std::optional<ProcessDescription>& description) const;
};

} // namespace quarno
