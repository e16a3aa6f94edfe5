/*
 * Lowers both priorities through the kernel's thread id, since Linux applies these calls to one
 * thread, and ignores their results.
 */
#include "QuarnoStorageCore/Linux/ThreadPriority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace quarno::Linux {

void lowerCurrentThreadPriority() {
    const pid_t thread = static_cast<pid_t>(::syscall(SYS_gettid));
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(thread), 10);
    // ioprio_set(IOPRIO_WHO_PROCESS, thread, best-effort class, lowest level 7).
    constexpr int whoProcess = 1;
    constexpr int classBestEffort = 2;
    // The class sits above the level bits: (2 << 13) | 7 is 16391.
    constexpr int classShift = 13;
    ::syscall(SYS_ioprio_set, whoProcess, thread, (classBestEffort << classShift) | 7);
}

} // namespace quarno::Linux
