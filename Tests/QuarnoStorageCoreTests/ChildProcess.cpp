/*
 * Helpers for tests that need another process: running a function in a forked child and getting
 * its text back, giving up root rights, and starting or finding programs. Failures come back as
 * plain texts or values, not as exceptions. dropPrivileges changes the calling process for good,
 * so a test that must keep its rights calls it within the body given to inChild.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstdlib>

extern char** environ;

namespace quarno::testing {

// The text travels through a pipe. The child leaves with _exit, so it runs neither the parent's
// exit handlers nor the rest of the test.
std::string inChild(const std::function<std::string()>& body) {
    int pipe[2];
    // Close-on-exec keeps the pipe out of programs the body starts; one that outlived the child
    // would hold it open and keep the parent reading.
    if (::pipe2(pipe, O_CLOEXEC) != 0) return "pipe failed";
    pid_t child = ::fork();
    if (child < 0) return "fork failed";
    if (child == 0) {
        ::close(pipe[0]);
        std::string result;
        try {
            result = body();
        } catch (const std::exception& error) {
            result = std::string("exception: ") + error.what();
        }
        std::size_t written = 0;
        // A write may take only part of the text, so it goes on from where the last one ended.
        while (written < result.size()) {
            ssize_t n = ::write(pipe[1], result.data() + written, result.size() - written);
            if (n <= 0) break;
            written += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipe[1]);
    // The parent has closed its own write end, otherwise the read would never see the end. It
    // reads before it waits, because a child with more text than the pipe holds would block.
    std::string result;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(pipe[0], buffer, sizeof buffer)) > 0) result.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed";
    return result;
}

// Groups go before the user id, which takes away the right to change them. Setting the real,
// effective and saved ids leaves no way back to root.
bool dropPrivileges() {
    if (::geteuid() != 0) return true;
    constexpr uid_t nobody = 65534;
    return ::setgroups(0, nullptr) == 0 && ::setresgid(nobody, nobody, nobody) == 0 &&
           ::setresuid(nobody, nobody, nobody) == 0 && ::geteuid() == nobody;
}

} // namespace quarno::testing

namespace quarno::testing {

// Returns the exit code, or -1 when the program could not start or was ended by a signal. Only
// standard output is kept, in the given file.
int runProgram(const std::vector<std::string>& arguments, const std::string& output) {
    std::vector<std::string> words = arguments;
    std::vector<char*> argv;
    // The pointers lead into the copied words, which must stay unchanged until the spawn is done.
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    int failed = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return -1;
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool hasProgram(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string directories = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= directories.size()) {
        // Without a further colon the end is the text's length. "/usr/bin:/bin" gives 0 to 8, then
        // 9 to 13; the next start, 14, is past the length and ends the loop.
        const std::size_t end = std::min(directories.find(':', start), directories.size());
        if (::access((directories.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

} // namespace quarno::testing
