/*
 * Builds a real directory tree for tests with POSIX calls, whose failures check turns into
 * exceptions, and deletes it in the destructor. Parent folders are not created on the way: "a"
 * must exist before "a/b" can be made. The object holds just the root path, so the methods that
 * add entries can be const.
 */
#include "QuarnoStorageTestSupport/FixtureTree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace quarno::testing {
namespace {

void check(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error(what);
}

} // namespace

FixtureTree::FixtureTree() {
    std::string pattern = "/tmp/quarno-storage-XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable, null-terminated buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    check(::mkdtemp(buffer.data()) != nullptr, "mkdtemp");
    root_ = buffer.data();
    // mkdtemp creates the folder with mode 0700, which would keep other users out.
    check(::chmod(root_.c_str(), 0755) == 0, "chmod root");
}

FixtureTree::~FixtureTree() {
    std::error_code error;
    // Give back every permission a test took away, then remove everything.
    for (auto it = std::filesystem::recursive_directory_iterator(
             root_, std::filesystem::directory_options::skip_permission_denied, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // Links are skipped because chmod follows them and would change a target that may lie
        // outside the tree.
        if (it->is_directory(error) && !it->is_symlink(error)) ::chmod(it->path().c_str(), 0755);
    }
    ::chmod(root_.c_str(), 0755);
    std::filesystem::remove_all(root_, error);
}

std::string FixtureTree::path(std::string_view relative) const {
    return relative.empty() ? root_ : root_ + "/" + std::string(relative);
}

void FixtureTree::folder(std::string_view relative) const {
    check(::mkdir(path(relative).c_str(), 0755) == 0, "mkdir " + std::string(relative));
}

void FixtureTree::file(std::string_view relative, std::size_t bytes) const {
    int fd = ::open(path(relative).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    check(fd >= 0, "create " + std::string(relative));
    std::string data(bytes, 'x');
    // The result is kept so that the descriptor is closed before check can throw.
    bool written = ::write(fd, data.data(), data.size()) == static_cast<ssize_t>(data.size());
    ::close(fd);
    check(written, "write " + std::string(relative));
}

// The target is stored as given, not resolved against the root, and need not exist.
void FixtureTree::symlink(std::string_view relative, const std::string& target) const {
    check(::symlink(target.c_str(), path(relative).c_str()) == 0, "symlink " + std::string(relative));
}

void FixtureTree::hardLink(std::string_view relative, std::string_view existing) const {
    check(::link(path(existing).c_str(), path(relative).c_str()) == 0, "link " + std::string(relative));
}

} // namespace quarno::testing
