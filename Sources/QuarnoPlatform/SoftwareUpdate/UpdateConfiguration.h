#pragma once

#include "QuarnoPlatform/BundleInfo.h"

#include <QByteArray>
#include <QUrl>

#include <optional>

namespace quarno {

// The two bundle settings an updater needs: where the feed lives and which key signs
// the archives. A build without either publishes no updates.
struct UpdateConfiguration {
    QUrl feedUrl;
    QByteArray publicKey; // raw 32-byte Ed25519 key

    // The feed: a string whose raw text has the scheme "https", parsing strictly as a
    // URL with a host.
    static std::optional<QUrl> feedUrlOf(const BundleInfo& bundle);
    // The key: a string of strict standard base64 decoding to exactly 32 bytes.
    static std::optional<QByteArray> publicKeyOf(const BundleInfo& bundle);
    static std::optional<UpdateConfiguration> of(const BundleInfo& bundle);
};

} // namespace quarno
