/*
 * Gives a test its own folder below the system's temporary directory, fills it with files, folders
 * and links by relative path, and deletes the whole tree when the object goes out of scope.
 */
#pragma once

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

namespace quarno::testing {

// A throw-away folder tree standing in for /sys or /proc.
class TemporaryTree {
public:
    TemporaryTree() {
        static std::atomic<int> counter{0};
        // The process id keeps test processes running side by side apart; the counter does so for
        // trees within one process.
        root_ = std::filesystem::temp_directory_path() /
                ("quarno-tree-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Clears what a killed run with the same process id may have left.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    ~TemporaryTree() { std::filesystem::remove_all(root_); }
    // A copy would delete the same folder a second time, under the other's feet.
    TemporaryTree(const TemporaryTree&) = delete;
    TemporaryTree& operator=(const TemporaryTree&) = delete;

    // Writes `content` to the file at `path` (relative), creating its folders.
    void file(const std::string& path, const std::string& content) {
        const auto full = root_ / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full) << content;
    }
    void folder(const std::string& path) { std::filesystem::create_directories(root_ / path); }
    void link(const std::string& path, const std::string& target) {
        const auto full = root_ / path;
        std::filesystem::create_directories(full.parent_path());
        std::filesystem::create_directory_symlink(target, full);
    }
    std::string path(const std::string& relative = "") const { return (root_ / relative).string(); }

private:
    std::filesystem::path root_;
};

} // namespace quarno::testing
