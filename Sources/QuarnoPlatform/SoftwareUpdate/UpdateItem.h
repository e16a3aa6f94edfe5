#pragma once

#include "QuarnoPlatform/SoftwareUpdate/BuildNumber.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace quarno {

// One offered update of the feed, already checked: an https archive URL, its exact length
// and the Ed25519 signature of the archive's bytes.
struct UpdateItem {
    BuildNumber version;
    QString shortVersion;
    QUrl url;
    qint64 length = 0;
    QByteArray signature; // 64 bytes
    QString notes;        // plain text

    // The item's build number as text, as recorded for the next launch.
    QString versionString() const { return version.text(); }
};

} // namespace quarno
