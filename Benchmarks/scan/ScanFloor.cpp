// scan-floor [--threads N] PATH
//
// The least work any scan of PATH must do: list every directory with getdents64 and
// statx every entry (the same flags as the walk), entering subdirectories relative to
// their parent's descriptor, on N threads fed from one shared queue. It keeps nothing
// but two counters, so its time and memory are the floor the walk is measured against.

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Counts the entries under a path and adds up file sizes with a pool of threads sharing open
// directory descriptors. main queues the root and starts the workers; work takes a descriptor, and
// list reads that folder, closes it and hands back its opened subfolders for the queue. The mutex
// guards queue and busy, while the two totals are atomic.
constexpr unsigned fields = STATX_TYPE | STATX_MODE | STATX_NLINK | STATX_INO | STATX_SIZE | STATX_BLOCKS |
                            STATX_MTIME | STATX_CTIME | STATX_MNT_ID;
constexpr int entryFlags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | AT_STATX_DONT_SYNC;
constexpr int directoryFlags = O_RDONLY | O_NOFOLLOW | O_DIRECTORY | O_CLOEXEC;

std::mutex mutex;
std::condition_variable wake;
std::vector<int> queue;
// Workers now listing a folder. An empty queue alone is not the end, since each of them may still
// add subfolders.
int busy = 0;
std::atomic<long> entries{0};
std::atomic<unsigned long long> bytes{0};

// Takes over the descriptor and closes it when done.
void list(int descriptor, std::vector<int>& found) {
    static thread_local std::vector<char> buffer(64 * 1024);
    long counted = 0;
    unsigned long long sized = 0;
    while (true) {
        long read = ::syscall(SYS_getdents64, descriptor, buffer.data(), buffer.size());
        if (read <= 0) break;
        for (long position = 0; position < read;) {
            auto* entry = reinterpret_cast<const dirent64*>(buffer.data() + position);
            // Records vary in length, so the position moves on before any continue can skip the
            // entry.
            position += entry->d_reclen;
            const char* name = entry->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
            struct statx status {};
            if (::syscall(SYS_statx, descriptor, name, entryFlags, fields, &status) != 0) continue;
            ++counted;
            if (S_ISDIR(status.stx_mode)) {
                int child = ::openat(descriptor, name, directoryFlags);
                if (child >= 0) found.push_back(child);
            } else {
                sized += status.stx_size;
            }
        }
    }
    ::close(descriptor);
    // Added once per folder, so threads do not contend for the atomics on every entry.
    entries += counted;
    bytes += sized;
}

void work() {
    std::vector<int> found;
    while (true) {
        int descriptor;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [] { return !queue.empty() || busy == 0; });
            if (queue.empty()) return;
            // Taking the newest folder goes deep first, which tends to keep fewer descriptors
            // waiting open.
            descriptor = queue.back();
            queue.pop_back();
            ++busy;
        }
        list(descriptor, found);
        std::lock_guard lock(mutex);
        // The subfolders go in under the same lock that lowers busy. Otherwise another worker
        // could see an empty queue with busy at 0 and quit too early.
        queue.insert(queue.end(), found.begin(), found.end());
        found.clear();
        --busy;
        wake.notify_all();
    }
}

} // namespace

int main(int argc, char** argv) {
    int threads = 1;
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc) threads = std::max(1, std::atoi(argv[++i]));
        else path = argv[i];
    }
    if (!path) {
        std::fprintf(stderr, "usage: scan-floor [--threads N] PATH\n");
        return 2;
    }
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0) {
        limit.rlim_cur = limit.rlim_max; // queued folders hold their descriptors
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    int root = ::open(path, directoryFlags);
    if (root < 0) {
        std::perror(path);
        return 1;
    }
    // Queued before any thread starts; a worker finding nothing queued and nobody busy would
    // return at once.
    queue.push_back(root);
    std::vector<std::thread> workers;
    for (int i = 0; i < threads; ++i) workers.emplace_back(work);
    for (auto& worker : workers) worker.join();
    // The extra 1 is the root, which no listing counts.
    std::printf("%ld entries, %llu bytes\n", entries.load() + 1, bytes.load());
    return 0;
}
