#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quarno::testing {

// A small directory tree under /tmp, made by a test and removed with it. Paths are
// relative to the root; the root is readable by every user.
class FixtureTree {
public:
    FixtureTree();
    ~FixtureTree();
    FixtureTree(const FixtureTree&) = delete;
    FixtureTree& operator=(const FixtureTree&) = delete;

    const std::string& root() const { return root_; }
    std::string path(std::string_view relative) const;

    void folder(std::string_view relative) const;
    void file(std::string_view relative, std::size_t bytes = 0) const;
    void symlink(std::string_view relative, const std::string& target) const;
    void hardLink(std::string_view relative, std::string_view existing) const;

private:
    std::string root_;
};

} // namespace quarno::testing
