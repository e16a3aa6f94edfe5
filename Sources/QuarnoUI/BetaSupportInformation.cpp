#include "QuarnoUI/BetaSupportInformation.h"

#include "QuarnoPlatform/BundleInfo.h"

#include <QStringList>

namespace quarno::BetaSupportInformation {

QString text(const QString& appName, const BundleInfo& bundle, const MachineFacts& machine) {
    const QString unavailable = QStringLiteral("Unavailable");
    return QStringList{
        QStringLiteral("App: ") + appName,
        QStringLiteral("Version: ") + bundle.string(BundleInfo::shortVersionKey).value_or(unavailable),
        QStringLiteral("Build: ") + bundle.string(BundleInfo::versionKey).value_or(unavailable),
        machine.osName + QStringLiteral(": ") + machine.osVersion,
        QStringLiteral("App architecture: ") + machine.architecture,
    }
        .join(u'\n');
}

} // namespace quarno::BetaSupportInformation
