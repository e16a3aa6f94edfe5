#pragma once

#include <string>
#include <string_view>

namespace quarno::fuzz {

// A sysfs-like folder tree described by fuzz input, one "folder/attribute=value" line per
// file. Folder names are letters, digits and "_", attribute names lower-case letters, digits
// and "_", so no line can reach outside the tree; other lines are ignored. The tree lives in
// a private temporary folder that each build() replaces.
class AttributeTree {
public:
    // The one tree of this fuzzing process.
    static AttributeTree& shared();

    // At most `maximumFiles` lines are written.
    void build(std::string_view description, std::size_t maximumFiles = 64);
    // The folder that holds the described folders.
    const std::string& root() const { return root_; }

private:
    AttributeTree();
    ~AttributeTree();

    std::string base_;
    std::string root_;
};

} // namespace quarno::fuzz
