#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace quarno {

// The order of names in the disk map: the locale's collation with embedded numbers
// compared by value ("file2" before "file10") and case ignored. Thread-safe.
class StorageNameOrder {
public:
    // The collation of a locale ("de", "en_US"); empty for the user's locale. The POSIX
    // locale, whose collation is byte order, gives the language-neutral root order.
    explicit StorageNameOrder(const std::string& locale = {});
    ~StorageNameOrder();
    StorageNameOrder(const StorageNameOrder&) = delete;
    StorageNameOrder& operator=(const StorageNameOrder&) = delete;

    // Negative, zero or positive as `a` comes before, with or after `b` (UTF-8).
    int compare(std::string_view a, std::string_view b) const;

    // The order for the user's locale, made once.
    static const StorageNameOrder& standard();

private:
    struct Collation;
    std::unique_ptr<Collation> collation_;
};

} // namespace quarno
