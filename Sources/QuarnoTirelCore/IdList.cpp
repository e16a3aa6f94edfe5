/*
 * Converts between an id list and its comma-joined text; split returns views into its argument,
 * which must outlive them.
 */
#include "QuarnoTirelCore/IdList.h"

namespace quarno::IdList {

std::vector<std::string_view> split(std::string_view stored) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= stored.size()) {
        std::size_t comma = stored.find(',', start);
        if (comma == std::string_view::npos) comma = stored.size();
        // Empty pieces are skipped, so "a,,b," gives "a" and "b" and empty text gives no ids.
        if (comma > start) pieces.push_back(stored.substr(start, comma - start));
        start = comma + 1;
    }
    return pieces;
}

std::string join(const std::vector<std::string>& ids) {
    std::string joined;
    for (const auto& id : ids) {
        if (!joined.empty()) joined += ',';
        joined += id;
    }
    return joined;
}

} // namespace quarno::IdList
