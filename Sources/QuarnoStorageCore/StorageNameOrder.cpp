/*
 * Compares names with an ICU collator that the constructor sets up once and `compare` then only
 * reads. Where no collator can be made, or a comparison fails, plain byte order takes its place,
 * so a caller gets an order in either case.
 */
#include "QuarnoStorageCore/StorageNameOrder.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

namespace quarno {

struct StorageNameOrder::Collation {
    std::unique_ptr<icu::Collator> collator;
};

StorageNameOrder::StorageNameOrder(const std::string& locale) : collation_(std::make_unique<Collation>()) {
    icu::Locale chosen = locale.empty() ? icu::Locale::getDefault() : icu::Locale(locale.c_str());
    if (std::string_view(chosen.getVariant()) == "POSIX" || chosen.isBogus()) chosen = icu::Locale::getRoot();
    UErrorCode status = U_ZERO_ERROR;
    collation_->collator.reset(icu::Collator::createInstance(chosen, status));
    // A failed status has to be cleared first, because ICU functions return at once when handed
    // one.
    if (U_FAILURE(status) || !collation_->collator) {
        status = U_ZERO_ERROR;
        collation_->collator.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    }
    if (collation_->collator) {
        status = U_ZERO_ERROR;
        collation_->collator->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
        // Secondary strength ignores case but not accents: "a" equals "A" and differs from "ä".
        collation_->collator->setAttribute(UCOL_STRENGTH, UCOL_SECONDARY, status);
    }
}

StorageNameOrder::~StorageNameOrder() = default;

int StorageNameOrder::compare(std::string_view a, std::string_view b) const {
    if (!collation_->collator) return a.compare(b);
    UErrorCode status = U_ZERO_ERROR;
    UCollationResult result =
        collation_->collator->compareUTF8(icu::StringPiece(a.data(), static_cast<std::int32_t>(a.size())),
                                          icu::StringPiece(b.data(), static_cast<std::int32_t>(b.size())), status);
    // Without this, a failed comparison would be taken as a valid order.
    if (U_FAILURE(status)) return a.compare(b);
    return static_cast<int>(result);
}

const StorageNameOrder& StorageNameOrder::standard() {
    // Never destroyed: a walk kept running on its detached thread may sort names during exit.
    static const StorageNameOrder* order = new StorageNameOrder;
    return *order;
}

} // namespace quarno
