/*
 * Creates the app's one autostart service on the first call and returns that same object from then
 * on.
 */
#include "QuarnoPlatform/LoginItems.h"

#include "QuarnoPlatform/BundleInfo.h"
#include "QuarnoPlatform/Linux/AutostartLoginItems.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace quarno {

LoginItems& LoginItems::mainApp() {
    // The application object must exist by the first call, since the path and name fall back on
    // it. What the bundle says then stays fixed for the life of the process.
    static AutostartLoginItems service = [] {
        const BundleInfo& bundle = BundleInfo::main();
        QString program = bundle.executablePath();
        if (program.isEmpty()) program = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
        const QString name = bundle.string(BundleInfo::nameKey).value_or(QCoreApplication::applicationName());
        return AutostartLoginItems(bundle.identifier().value_or(QString()), program, name,
                                   AutostartLoginItems::userConfigHome(), AutostartLoginItems::systemConfigDirs());
    }();
    return service;
}

} // namespace quarno
