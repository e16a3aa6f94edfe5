/*
 * Cuts the last component out of a path without copying: "/a/b//" gives "b", and "/" gives itself.
 */
#include "QuarnoStorageCore/StorageNode.h"

namespace quarno {

std::string_view StorageNode::nameOf(std::string_view url) {
    std::string_view path = url;
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    auto slash = path.rfind('/');
    std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return last.empty() ? url : last;
}

} // namespace quarno
