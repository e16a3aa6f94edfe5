/*
 * Reads the feed address and the signing key from the bundle's settings and gives a configuration
 * only when both are valid.
 */
#include "QuarnoPlatform/SoftwareUpdate/UpdateConfiguration.h"

#include "QuarnoPlatform/SoftwareUpdate/StrictBase64.h"
#include "QuarnoPlatform/SoftwareUpdate/UpdateFeed.h"

namespace quarno {

namespace {
constexpr qsizetype ed25519KeySize = 32;
}

std::optional<QUrl> UpdateConfiguration::feedUrlOf(const BundleInfo& bundle) {
    const auto text = bundle.string(BundleInfo::updateFeedKey);
    if (!text) return std::nullopt;
    return UpdateFeed::httpsUrl(*text);
}

std::optional<QByteArray> UpdateConfiguration::publicKeyOf(const BundleInfo& bundle) {
    const auto text = bundle.string(BundleInfo::updatePublicKeyKey);
    if (!text) return std::nullopt;
    auto key = decodeStrictBase64(*text);
    // Valid base64 is not enough: 44 characters ending in one = give 32 bytes and pass, while 44
    // without padding give 33 and are refused.
    if (!key || key->size() != ed25519KeySize) return std::nullopt;
    return key;
}

std::optional<UpdateConfiguration> UpdateConfiguration::of(const BundleInfo& bundle) {
    auto feed = feedUrlOf(bundle);
    auto key = publicKeyOf(bundle);
    if (!feed || !key) return std::nullopt;
    return UpdateConfiguration{*feed, *key};
}

} // namespace quarno
