/*
 * Turns fuzz input into real files, so that code which reads a folder of attribute files can run
 * on it. The constructor makes one private base folder, build() empties and refills the tree
 * inside it, and the destructor removes both. The folder named by root() exists only once build()
 * has run.
 */
#include "AttributeTree.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace quarno::fuzz {
namespace {

bool isName(std::string_view text, bool upperCase) {
    if (text.empty() || text.size() > 32) return false;
    for (char c : text) {
        const bool allowed =
            (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || (upperCase && c >= 'A' && c <= 'Z');
        if (!allowed) return false;
    }
    return true;
}

} // namespace

AttributeTree& AttributeTree::shared() {
    static AttributeTree tree;
    return tree;
}

AttributeTree::AttributeTree() {
    const char* temporary = std::getenv("TMPDIR");
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable string, and
    // base_ is set only afterwards.
    std::string pattern = std::string(temporary && *temporary ? temporary : "/tmp") + "/quarno-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    base_ = pattern;
    root_ = base_ + "/tree";
}

AttributeTree::~AttributeTree() {
    std::error_code ignored;
    std::filesystem::remove_all(base_, ignored);
}

void AttributeTree::build(std::string_view description, std::size_t maximumFiles) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directory(root_);
    std::size_t files = 0;
    while (!description.empty() && files < maximumFiles) {
        const auto end = description.find('\n');
        const auto line = description.substr(0, end);
        description.remove_prefix(end == std::string_view::npos ? description.size() : end + 1);
        const auto slash = line.find('/');
        const auto equals = line.find('=');
        // The first "=" must follow the first "/": "a/b=c/d" gives folder a, attribute b and value
        // c/d, while "a=b/c" is skipped.
        if (slash == std::string_view::npos || equals == std::string_view::npos || equals < slash) continue;
        const auto folder = line.substr(0, slash);
        const auto attribute = line.substr(slash + 1, equals - slash - 1);
        if (!isName(folder, true) || !isName(attribute, false)) continue;
        const auto path = root_ + "/" + std::string(folder);
        std::filesystem::create_directory(path);
        std::ofstream(path + "/" + std::string(attribute), std::ios::binary) << line.substr(equals + 1) << '\n';
        // Skipped lines do not count toward the limit. A repeated folder and attribute does,
        // although it overwrites the earlier file.
        ++files;
    }
}

} // namespace quarno::fuzz
